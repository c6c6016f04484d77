#include "hosts/desktop/photo_import.h"

#include <filesystem>

#include "data/profile.h"
#include "data/puzzle_pack.h"
#include "engine/base/game_thread.h"
#include "engine/files/files.h"
#include "frontend/app/native_entries.h"
#include "hosts/desktop/notice.h"
#include "ui/lang_manager.h"
#include "ui/mox_shared_settings.h"

using Message = Notice::Message;
namespace files = engine::files;

namespace {

constexpr char kChooserTitleRow[] = "610";

// The id is taken only now: another photo may have been dropped while the chooser was open.
Message Store(const Photo& photo) {
  const int64_t id = Profile::GetInstance()->customUid;
  if (!Profile::IsPictureNumber(id)) return Message::NoPhotoNumberLeft;
  PuzzlePack pack;
  pack.uid = CUSTOM_PACK_UID;
  pack.type = ePackType::Custom;
  pack.CreateLocalDir();

  const std::string picturePath = pack.GetLocalPicPath(static_cast<int>(id));
  if (!files::write(picturePath, photo.picture)) return Message::PhotoNotStored;
  if (!files::write(pack.GetLocalThumbPath(static_cast<int>(id)), photo.thumbnail)) {
    files::removeFile(picturePath);
    return Message::PhotoNotStored;
  }
  native::CustomPhotoCompleted(id, photo.width, photo.height);
  return Message::PhotoAdded;
}

}  // namespace

PhotoImport::PhotoImport()
    : chooser({.chosen = [this](const std::string& path) { Import(path); },
               .unavailable = [] { Notice::Show(Message::DropPhoto); }}) {}

void PhotoImport::Choose() { chooser.Open(LangManager::GetInstance()->GetWord(kChooserTitleRow)); }

void PhotoImport::Import(const std::string& path) {
  waiting.push_back(path);
  if (waiting.size() == 1) PrepareNext();
}

void PhotoImport::PrepareNext() {
  worker = std::jthread([this, path = waiting.front(), hiRes = MOXSharedSettings::hiRes] {
    engine::postToGameThread([this, photo = Photo::FromFile(path, hiRes)] { Finish(photo); });
  });
}

void PhotoImport::Finish(const std::optional<Photo>& photo) {
  const std::string name = std::filesystem::path(waiting.front()).filename();
  if (!photo) {
    Notice::Show(Message::NoPicture, name);
  } else {
    Notice::Show(Store(*photo), name);
  }
  waiting.pop_front();
  if (!waiting.empty()) PrepareNext();
}
