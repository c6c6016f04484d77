/*
 * Runs queued files one after another, each item owning its transfer and the queue deciding whose
 * turn is next. An item reports the end of an attempt through CompleteHandler; the queue erases it
 * or keeps it for another try, and TransferEnded picks the successor. That one is started at once,
 * or remembered in `resumeId` while the dialog holds the queue.
 */
#include "online/download_manager.h"

#include <functional>
#include <utility>

#include "data/config_loader.h"
#include "engine/base/log.h"
#include "engine/net/file_download.h"
#include "frontend/menu/main_menu.h"
#include "frontend/menu/pack_info_layer.h"
#include "frontend/scene/main_scene.h"
#include "online/download_dialog.h"

namespace {

constexpr size_t kRoundsOfServers = 2;  // and then one last attempt

void TellScreens(eDownloadType kind, int packUid, int picture) {
  const MainScene* scene = MainScene::instance;
  if (!scene) return;
  constexpr auto kStatus = eDownloadStatus::Finished;
  if (scene->mainMenu) scene->mainMenu->DownloadComplete(kStatus, kind, packUid, picture);
  if (scene->packInfoLayer) scene->packInfoLayer->DownloadComplete(kStatus, kind, packUid, picture);
}

}  // namespace

DownloadItem::DownloadItem(int64_t id, eDownloadType kind, std::vector<std::string> addresses,
                           std::string localPath, int packUid, int picture)
    : id(id),
      localPath(std::move(localPath)),
      kind(kind),
      addresses(std::move(addresses)),
      packUid(packUid),
      picture(picture) {}

DownloadItem::~DownloadItem() = default;

// Goes round the addresses by attempt number, which needs at least one address; StartDownload sees
// to that.
void DownloadItem::Start() {
  const std::string& address = addresses[attempts % addresses.size()];
  engine::log("Start download %s (attempt %d)", address.c_str(), attempts);
  ++attempts;
  engine::log("Load %s", address.c_str());
  downloader.reset();
  downloader = std::make_unique<engine::FileDownload>(
      address, localPath,
      engine::FileDownload::Handlers{
          .succeeded = [this] { CompleteHandler(eDownloadStatus::Finished); },
          .failed = [this](int status, const std::string& error) { AttemptFailed(status, error); }});
}

void DownloadItem::AttemptFailed(int status, const std::string& error) {
  engine::log("Error %d %s", status, error.c_str());
  // Start has already counted this attempt. With three addresses the limit is 6, so the items at
  // 0, 1, 2, 0, 1, 2 and 0 again are tried, and the seventh failure drops the file.
  const bool hopeless = std::cmp_greater(attempts, kRoundsOfServers * addresses.size());
  CompleteHandler(hopeless ? eDownloadStatus::Dropped : eDownloadStatus::Failed);
}

void DownloadItem::CompleteHandler(eDownloadStatus status) {
  DownloadManager& queue = *DownloadManager::GetInstance();
  if (status != eDownloadStatus::Finished) {
    queue.DownloadFailed(id, status == eDownloadStatus::Dropped);
    return;
  }
  // The queue deletes this item, so what the screens need is copied first.
  const auto tellScreens = std::bind_front(TellScreens, kind, packUid, picture);
  // Erases this item, so no member may be used from here on. Unless the queue is held, the next
  // transfer has started before the screens hear of this one.
  queue.DownloadCompleted(id);
  tellScreens();
}

DownloadManager* DownloadManager::GetInstance() {
  if (!m_instance) m_instance = new DownloadManager;
  return m_instance;
}

DownloadItem* DownloadManager::StartDownload(eDownloadType kind, const std::vector<std::string>& addresses,
                                             const std::string& localPath, int packUid, int picture) {
  // The local path identifies a file: a second request for it gets the item already queued, even
  // if its addresses differ.
  for (const auto& [id, item] : items) {
    if (item->localPath == localPath) return item.get();
  }
  if (addresses.empty()) return nullptr;
  if (const PuzzlePack* pack = ConfigLoader::GetInstance()->GetPuzzlePack(packUid); pack->uid >= 0) {
    pack->CreateLocalDir();
  }

  const int64_t id = nextId++;
  items[id] = std::make_unique<DownloadItem>(id, kind, addresses, localPath, packUid, picture);
  // A lone item has no running transfer whose end would reach it, so it starts here. Later ones
  // wait for TransferEnded.
  if (items.size() == 1) items[id]->Start();
  return items[id].get();
}

void DownloadManager::Resume() {
  hold = false;
  // `resumeId` is cleared before the start, so a further Resume cannot start the same item again.
  if (resumeId != kNoItem) items.at(std::exchange(resumeId, kNoItem))->Start();
}

void DownloadManager::DownloadCompleted(int64_t id) {
  items.erase(id);
  TransferEnded(id);
}

void DownloadManager::DownloadFailed(int64_t id, bool drop) {
  if (drop) {
    engine::log("Delete download task because of errors (attempts %d)", items.at(id)->attempts);
    items.erase(id);
  }
  TransferEnded(id);
}

// The turn goes round, so an item that failed waits for all the others.
void DownloadManager::TransferEnded(int64_t id) {
  // Ids only grow, so the map's order is the order of queueing, and the search works even when
  // `id` was just erased. With items 3, 5 and 8, the end of 5 gives 8 and the end of 8 gives 3. A
  // failed item that is alone gets the turn again at once.
  auto next = items.upper_bound(id);
  if (next == items.end()) next = items.begin();
  resumeId = next == items.end() ? kNoItem : next->first;

  if (!hold) {
    Resume();
  } else if (MainScene::instance && MainScene::instance->downloadDialog) {
    MainScene::instance->downloadDialog->StartDownload();
  }
}
