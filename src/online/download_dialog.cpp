/*
 * Takes one pack from request to pictures on disk as a chain of steps recorded in `state`:
 * Waiting, Downloading, Unpacking, then Unpacked or Failed. Init either starts the transfer or
 * holds the background queue and waits for it to call StartDownload. From there the transfer's
 * handlers drive the chain: success leads to UnzipArchive and on to UnpackSingleItem, which
 * reschedules itself until the entries run out, while a failure moves on to the next server. Both
 * outcomes meet in Finish, which enables the button and gives the queue back.
 */
#include "online/download_dialog.h"

#include <algorithm>
#include <utility>

#include "data/config_loader.h"
#include "engine/base/log.h"
#include "engine/files/files.h"
#include "engine/files/zip_archive.h"
#include "engine/net/file_download.h"
#include "frontend/app/sound_manager.h"
#include "frontend/menu/main_menu.h"
#include "frontend/menu/pack_info_layer.h"
#include "frontend/menu/tabs/menu_main_layer.h"
#include "frontend/scene/main_scene.h"
#include "online/download_manager.h"
#include "ui/lang_manager.h"
#include "ui/layout/mox_layout.h"

using engine::format;
namespace files = engine::files;

namespace {

constexpr float kProgressInterval = 0.25f;  // seconds between two refreshes of the text
constexpr float kUnpackInterval = 0.1f;     // seconds between two files, so that the frames keep coming
constexpr float kMegabyte = 1 << 20;
constexpr float kTallestMessage = 100;  // design units between the title and the button

constexpr char kReadyRow[] = "551";
constexpr char kFailedRow[] = "552";

bool IsPicture(const std::string& name) {
  if (name.ends_with('/')) return false;  // a folder
  return name.find(".jpg") != std::string::npos || name.find(".png") != std::string::npos;
}

}  // namespace

DownloadDialog::DownloadDialog() = default;

DownloadDialog::~DownloadDialog() = default;

bool DownloadDialog::init() {
  if (!GenericDialog::init()) return false;
  BuildLayout("DownloadDialog");
  WidenContent();
  layout->SetButtonCallback("BUTTON_OK", this, &DownloadDialog::OkButtonClicked);
  return true;
}

void DownloadDialog::Init(int packUid) {
  pack = *ConfigLoader::GetInstance()->GetPuzzlePack(packUid);
  if (pack.uid == -1) {
    DownloadFailed(format("Puzzle pack doesn't exist (%d)", packUid));
    return;
  }
  layout->GetButton("BUTTON_OK")->SetAvailable(false);
  DownloadManager& queue = *DownloadManager::GetInstance();
  // A queue with items has a transfer under way, so the dialog only asks for the turn: when that
  // transfer ends, the queue calls StartDownload instead of starting its next item. With an empty
  // queue no such call would come, hence the direct start below.
  holdsQueue = queue.GetQueueSize() > 0;
  if (holdsQueue) {
    queue.hold = true;
  } else {
    StartDownload();
  }
  scheduleUpdate();
  Appear();
}

// The scene may remove the dialog before it has ended.
void DownloadDialog::onExit() {
  // The handlers capture `this`, so the transfer must not outlive the dialog.
  downloader.reset();
  ReleaseQueue();
}

void DownloadDialog::StartDownload() {
  if (state == State::Waiting) TryServer();
}

void DownloadDialog::TryServer() {
  const std::vector<std::string> addresses = pack.GetArchiveAddress();
  if (serverIndex >= addresses.size()) {
    DownloadFailed("No content server");
    return;
  }
  downloader.reset();
  const std::string path = pack.GetLocalArchivePath();
  // A file left by an earlier attempt must not be taken for this one's result, whether complete or
  // partial.
  files::removeFile(path);
  files::removeFile(path + ".tmp");

  engine::FileDownload::Handlers handlers;
  // Progress only notes the two counts; `update` turns them into text at its own pace, however
  // often reports come.
  handlers.progress = [this](int64_t received, int64_t expected) {
    receivedBytes = received;
    expectedBytes = expected;
  };
  handlers.succeeded = [this] { UnzipArchive(); };
  handlers.failed = [this](int, const std::string& error) { AttemptFailed(error); };
  downloader = std::make_unique<engine::FileDownload>(addresses[serverIndex], path, std::move(handlers));
  state = State::Downloading;
}

void DownloadDialog::AttemptFailed(const std::string& error) {
  // Moves on one server per failure, so only the last error reaches the player. With three
  // servers, failures at index 0 and 1 lead to 1 and 2, and the third failure makes the index 3
  // and ends the download.
  if (++serverIndex < ConfigLoader::GetInstance()->packServers.size()) {
    TryServer();
  } else {
    DownloadFailed(error);
  }
}

void DownloadDialog::update(float dt) {
  progressTimer += dt;
  if (progressTimer <= kProgressInterval) return;
  UpdateProgress();
  progressTimer = 0;
}

void DownloadDialog::UpdateProgress() {
  // The expected size stays 0 until a report gives one, and it is the divisor below.
  if (state != State::Downloading || expectedBytes == 0) return;
  const auto received = static_cast<float>(receivedBytes);
  const auto expected = static_cast<float>(expectedBytes);
  const float fraction = received / expected;
  // With 1572864 of 6291456 bytes received, the bar stands at 0.25 and the text reads "25.0%
  // (1.50Mb/6.00Mb)".
  ShowProgress(fraction,
               format("%.1f%% (%.2fMb/%.2fMb)", fraction * 100, received / kMegabyte, expected / kMegabyte));
}

void DownloadDialog::UnzipArchive() {
  state = State::Unpacking;
  archive = engine::ZipArchive::open(pack.GetLocalArchivePath());
  engine::log("after zip");
  if (archive) std::ranges::copy_if(archive->entryNames(), std::back_inserter(entries), IsPicture);
  const auto isSafe = [this](const std::string& name) {
    return engine::staysInside(pack.GetLocalDir(), name);
  };
  // An archive that did not open leaves `entries` empty, so it ends here too, and UnpackSingleItem
  // can count on a first entry. The names are all checked before the first write, so one bad name
  // refuses the whole archive with nothing unpacked.
  if (entries.empty() || !std::ranges::all_of(entries, isSafe)) {
    ArchiveCorrupted();
    return;
  }
  UnpackSingleItem();
}

// Writes the entry at `entryIndex`, then books its own next call. Any failure ends the chain, and
// pictures written before it stay on disk. Forty entries need 39 pauses, so about four seconds at
// least.
void DownloadDialog::UnpackSingleItem() {
  const std::string& name = entries[entryIndex];
  if (!archive->contains(name)) {
    engine::log("File not exist in zip folder %s", name.c_str());
    DownloadFailed(format("File not exist in archive (%s)", name.c_str()));
    return;
  }
  const std::optional<std::string> bytes = archive->read(name);
  if (!bytes) {
    ArchiveCorrupted();
    return;
  }
  const std::string path = pack.GetLocalDir() + "/" + name;
  // Entries may lie in subfolders: for "a/1.jpg" the cut at the last slash gives the pack's folder
  // plus "/a", which has to exist before the write.
  if (!files::createDirectory(path.substr(0, path.rfind('/'))) || !files::write(path, *bytes)) {
    DownloadFailed(format("Can't write file (%s)", name.c_str()));
    return;
  }

  // Counted before the progress is shown, so the third of four files shows 75% and the last one
  // 100%.
  ++entryIndex;
  const auto count = static_cast<float>(entries.size());
  ShowProgress(static_cast<float>(entryIndex) / count,
               format("%.0f%%", static_cast<float>(entryIndex) * 100 / count));
  if (entryIndex == entries.size()) {
    UnpackCompleted();
  } else {
    runAfter(kUnpackInterval, [this] { UnpackSingleItem(); });
  }
}

void DownloadDialog::UnpackCompleted() {
  engine::log("Unpack completed");
  Finish(State::Unpacked);
}

void DownloadDialog::ArchiveCorrupted() {
  DownloadFailed(format("Zip archive corrupted (%s)", pack.GetLocalArchivePath().c_str()));
}

void DownloadDialog::DownloadFailed(const std::string& message) {
  engine::log("Download failed with code %s", message.c_str());
  MOXFont* label = layout->SetString("TEXT_PROGRESS", message);
  label->ShrinkUntil([label] { return label->realSize.height <= kTallestMessage; });
  label->ScaleToWrapWidth();  // a path has no space to break at
  Finish(State::Failed);
}

// The single way out for success and failure. It is also reached from Init when the pack is
// unknown, before any queue is held, and ReleaseQueue then does nothing.
void DownloadDialog::Finish(State outcome) {
  state = outcome;
  archive.reset();
  const bool failed = outcome == State::Failed;
  layout->SetString("TEXT_TITLE", LangManager::GetInstance()->GetWord(failed ? kFailedRow : kReadyRow))
      ->ShrinkToOneLine();
  layout->SetItemVisible("PIC_DOWNLOAD", !failed);
  layout->SetItemVisible("PIC_FAILED", failed);
  layout->SetItemVisible("BAR_PROGRESS", false);
  layout->GetButton("BUTTON_OK")->SetAvailable(true);
  ReleaseQueue();
}

void DownloadDialog::ReleaseQueue() {
  // The exchange makes the release happen once, though both Finish and onExit ask for it. A second
  // Resume could end a hold that is no longer this dialog's.
  if (std::exchange(holdsQueue, false)) DownloadManager::GetInstance()->Resume();
}

void DownloadDialog::ShowProgress(float fraction, const std::string& text) {
  layout->SetBarValue("BAR_PROGRESS", fraction, false);
  layout->SetString("TEXT_PROGRESS", text);
}

void DownloadDialog::OkButtonClicked() {
  MainScene& scene = *MainScene::instance;
  scene.CloseDownloadDialog();
  // The button is enabled only by Finish, so the state here is Unpacked or Failed; the menus are
  // told only of a pack that arrived.
  if (state == State::Unpacked) {
    if (scene.mainMenu && scene.mainMenu->mainLayer) scene.mainMenu->mainLayer->MakeNewEffect(pack.uid);
    if (scene.packInfoLayer) scene.packInfoLayer->DisableButton();
  }
  SoundManager::PlaySound(sndButtonClick);
  if (showMessageFB) scene.ShowMessageFB();
}
