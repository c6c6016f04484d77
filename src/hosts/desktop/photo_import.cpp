/*
 * Works through a queue of photo paths, one at a time. PrepareNext gives the front path to a
 * worker thread, which posts its outcome to the game thread; there Finish stores the photo, tells
 * the player, takes the path off and starts the next. The queue has no lock, since the worker has
 * its own copy of the path and never touches it. A path stays at the front until its outcome is
 * told, and so a filled queue means that work is going on.
 */
#include "hosts/desktop/photo_import.h"

#include <filesystem>

#include "data/profile.h"
#include "data/puzzle_pack.h"
#include "engine/base/game_thread.h"
#include "engine/files/files.h"
#include "engine/render/image.h"
#include "frontend/app/native_entries.h"
#include "hosts/desktop/notice.h"
#include "ui/lang_manager.h"
#include "ui/mox_shared_settings.h"

using Message = Notice::Message;
using Refusal = Photo::Refusal;
namespace files = engine::files;

namespace {

constexpr char kChooserTitleRow[] = "610";
constexpr uintmax_t kMegabyte = 1 << 20;
// The notices give these limits in whole megabytes, and the division would otherwise round them
// down.
static_assert(engine::kMostJpegMemory % kMegabyte == 0 && Photo::kLargestFile % kMegabyte == 0);

void Refuse(Refusal refusal, const std::string& name) {
  switch (refusal) {
    case Refusal::Missing:
      return Notice::Show(Message::PhotoMissing, name);
    case Refusal::Folder:
      return Notice::Show(Message::PhotoIsAFolder, name);
    case Refusal::Unreadable:
      return Notice::Show(Message::PhotoUnreadable, name);
    case Refusal::Empty:
      return Notice::Show(Message::PhotoEmpty, name);
    case Refusal::TooLargeAFile:
      return Notice::Show(Message::PhotoFileTooLarge, name, std::to_string(Photo::kLargestFile / kMegabyte));
    case Refusal::NoPicture:
      return Notice::Show(Message::NoPicture, name);
    case Refusal::CutShort:
      return Notice::Show(Message::PhotoCutShort, name);
    case Refusal::TooLong:
      return Notice::Show(Message::PhotoTooLong, name, std::to_string(engine::kLongestImageSide));
    case Refusal::TooManyPixels:
      return Notice::Show(Message::PhotoTooManyPixels, name,
                          std::to_string(engine::kMostJpegMemory / kMegabyte));
  }
}

// The id is taken only now: another photo may have been dropped while the chooser was open.
Message Store(const Photo& photo, files::WriteFailure& failure) {
  const int64_t id = Profile::GetInstance()->customUid;
  // Checked before any folder or file is made.
  if (!Profile::IsPictureNumber(id)) return Message::NoPhotoNumberLeft;
  PuzzlePack pack;
  pack.uid = CUSTOM_PACK_UID;
  pack.type = ePackType::Custom;
  pack.CreateLocalDir();

  const std::string picturePath = pack.GetLocalPicPath(static_cast<int>(id));
  if (!files::write(picturePath, photo.picture, &failure)) return Message::PhotoNotStored;
  if (!files::write(pack.GetLocalThumbPath(static_cast<int>(id)), photo.thumbnail, &failure)) {
    // No picture is left behind without its thumbnail.
    files::removeFile(picturePath);
    return Message::PhotoNotStored;
  }
  // Comes last, so that the game hears of a photo only when both its files are written.
  native::CustomPhotoCompleted(id, photo.width, photo.height);
  return Message::PhotoAdded;
}

// Also of a folder, whose path may end in a slash.
std::string NameOf(const std::string& path) {
  std::filesystem::path file(path);
  // "photos/trip/" has no file name, but its parent path "photos/trip" has "trip".
  if (!file.has_filename()) file = file.parent_path();
  return file.filename();
}

}  // namespace

// The first callback holds `this`, so the object must stay where it is for as long as the chooser
// may call.
PhotoImport::PhotoImport()
    : chooser({.chosen = [this](const std::string& path) { Import(path); },
               .unavailable = [] { Notice::Show(Message::DropPhoto); }}) {}

void PhotoImport::Choose() { chooser.Open(LangManager::GetInstance()->GetWord(kChooserTitleRow)); }

void PhotoImport::Import(const std::string& path) {
  waiting.push_back(path);
  // A size of 1 means that the queue was empty and nobody is at work. Otherwise the path waits
  // until Finish comes to it.
  if (waiting.size() == 1) PrepareNext(true);
}

// The last photo's outcome is told before the next one's work.
void PhotoImport::PrepareNext(bool first) {
  const std::string& path = waiting.front();
  Notice::ShowWhileWorking(Message::MakingPuzzle, NameOf(path), first);
  // The assignment joins the previous worker. That one has already posted its outcome, since
  // Finish runs from that post, so the game hardly waits. `path` is captured as a copy, and hiRes
  // is read here rather than on the worker.
  worker = std::jthread([this, path, hiRes = MOXSharedSettings::hiRes] {
    engine::postToGameThread([this, outcome = Photo::FromFile(path, hiRes)] { Finish(outcome); });
  });
}

void PhotoImport::Finish(const std::variant<Photo, Refusal>& outcome) {
  // Ends the working notice first, or it would come back after the outcome's.
  Notice::EndWork();
  const std::string name = NameOf(waiting.front());
  if (const Photo* photo = std::get_if<Photo>(&outcome)) {
    files::WriteFailure failure;
    const Message told = Store(*photo, failure);
    // Only this message comes with a `failure` that a write has filled in.
    if (told == Message::PhotoNotStored) {
      Notice::ShowWriteFailure(told, failure);
    } else {
      Notice::Show(told, name);
    }
  } else {
    Refuse(std::get<Refusal>(outcome), name);
  }
  waiting.pop_front();
  if (!waiting.empty()) PrepareNext(false);
}
