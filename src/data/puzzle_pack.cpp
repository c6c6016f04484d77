/*
 * Works out where a pack's pictures, thumbnails, cover and archive lie on the disk and on the
 * server, and whether the pack is owned, free or due to be listed. Local picture paths go through
 * PicturePath and server ones through Addresses; both build on the pack's uid and pick the file
 * name for the screen's resolution. The sprite getters load from those local paths and give null
 * when the file is absent.
 */
#include "data/puzzle_pack.h"

#include <algorithm>
#include <cmath>

#include "data/config_loader.h"
#include "engine/base/log.h"
#include "engine/files/files.h"
#include "engine/scene/sprite.h"
#include "ui/lang_manager.h"
#include "ui/mox_helpers.h"
#include "ui/mox_shared_settings.h"

using engine::format;
using engine::Sprite;
namespace files = engine::files;

namespace {

constexpr float kPreviewHeight = 512;
constexpr char kCoverName[] = "prev.png";

std::string PicName(int n) { return format("%d.jpg", n); }
std::string ThumbName(int n) { return format("%d-thumb.jpg", n); }
std::string ArchiveName(int uid) { return format("pack%d.zip", uid); }

Sprite* SpriteIfPresent(const std::string& path) {
  return files::fileExists(path) ? Sprite::fromFile(path) : nullptr;
}

}  // namespace

std::string SizedForScreen(const std::string& name) {
  return MOXSharedSettings::hiRes ? name : MOXHelpers::GetSDPicName(name);
}

// The underscore keeps pack 1, picture 23 apart from pack 12, picture 3.
std::string SavedBoardKey(int pack, int pic) { return format("%d_%d", pack, pic); }

// Fixes the height and derives the width, cut to whole pixels: 1500 by 1000 gives 768 by 512, or
// 384 by 256 without hiRes. A picture with no height counts as square, which avoids dividing by
// zero.
engine::Size PicInfo::CalculatePreviewSize() const {
  const float aspect = h > 0 ? static_cast<float>(w) / static_cast<float>(h) : 1;
  const float width = std::trunc(aspect * kPreviewHeight);
  if (MOXSharedSettings::hiRes) return {width, kPreviewHeight};
  return {std::trunc(width / 2), kPreviewHeight / 2};
}

std::string PuzzlePack::GetName() const {
  auto name = names.find(LangManager::currentLang);
  if (name == names.end()) name = names.find("en");
  return name == names.end() ? "" : name->second;
}

// Never null: an unknown number gives the sentinel. A pointer to a real picture lasts only until
// `pics` changes.
const PicInfo* PuzzlePack::GetPic(int n) const {
  const auto pic = std::ranges::find(pics, n, &PicInfo::n);
  return pic == pics.end() ? &sentinelPic : &*pic;
}

// Follows the order of the list, not the numbers, and wraps at the end: with 3, 9, 5 the next
// after 9 is 5, and after 5 it is 3. A lone picture is its own successor.
int PuzzlePack::GetNextUid(int n) const {
  if (pics.empty()) return -1;
  const auto pic = std::ranges::find(pics, n, &PicInfo::n);
  const size_t index = pic == pics.end() ? 0 : pic - pics.begin();
  return pics[(index + 1) % pics.size()].n;
}

bool PuzzlePack::GetIsBought() const { return type == ePackType::Builtin || bought; }

bool PuzzlePack::IsAvailable() const {
  return type == ePackType::Builtin || (type == ePackType::Download && bought);
}

bool PuzzlePack::IsPseudoPack() const { return uid == CUSTOM_PACK_UID || uid == DAILY_PACK_UID; }

bool PuzzlePack::IsFree() const { return type == ePackType::Builtin || price == "0" || coinsprice == 0; }

bool PuzzlePack::NeedShowInShop() const { return !IsAvailable() && !IsPseudoPack(); }

bool PuzzlePack::NeedShowInLates() const {
  return type == ePackType::Download || (type == ePackType::Builtin && accessTime > 0);
}

// The last opening outranks the purchase, and the purchase outranks the pack's own stamp: bought
// at 500 and opened at 900 sorts as 900.
int64_t PuzzlePack::GetSortingTS() const {
  if (IsPseudoPack()) return 0;
  if (accessTime > 0) return accessTime;
  return type == ePackType::Download && bought ? boughtTime : ts;
}

// For ordinary packs the path comes back unchecked, so the file may not exist.
std::string PuzzlePack::PicturePath(const std::string& name) const {
  const std::string folder = type == ePackType::Builtin ? format("Packs/pack%d/", uid) : GetLocalDir() + "/";
  const std::string path = folder + SizedForScreen(name);
  if (!IsPseudoPack() || files::fileExists(path)) return path;

  // A photo or a daily puzzle is stored once, for the screen of that day, and cannot be fetched again. It
  // must not count as lost because the window has another size today.
  const std::string other = folder + (MOXSharedSettings::hiRes ? MOXHelpers::GetSDPicName(name) : name);
  return files::fileExists(other) ? other : path;
}

std::string PuzzlePack::GetLocalPicPath(int n) const { return PicturePath(PicName(n)); }

std::string PuzzlePack::GetLocalThumbPath(int n) const { return PicturePath(ThumbName(n)); }

std::string PuzzlePack::GetLocalPreviewPath() const { return PicturePath(kCoverName); }

std::string PuzzlePack::GetLocalDir() const { return files::writablePath() + format("packs/pack%d", uid); }

// The local name is the same at either resolution, though the address it is fetched from differs.
std::string PuzzlePack::GetLocalArchivePath() const { return GetLocalDir() + "/" + ArchiveName(uid); }

// Creates the folder first, so that the file can be written even for a built-in pack, whose
// pictures lie elsewhere.
std::string PuzzlePack::GetPackProfilePath() const {
  CreateLocalDir();
  return GetLocalDir() + "/profile.txt";
}

void PuzzlePack::CreateLocalDir() const { files::createDirectory(GetLocalDir()); }

// Takes the pack's profile.txt along with the pictures, then leaves an empty folder for later
// writes.
void PuzzlePack::DeletePackContent() const {
  if (!files::directoryExists(GetLocalDir())) return;
  files::removeDirectory(GetLocalDir());
  CreateLocalDir();
}

std::vector<std::string> PuzzlePack::Addresses(const std::string& name) const {
  return ConfigLoader::GetInstance()->GetContentAddresses(format("packs/pack%d/", uid) +
                                                          SizedForScreen(name));
}

std::vector<std::string> PuzzlePack::GetPicAddress(int n) const { return Addresses(PicName(n)); }

std::vector<std::string> PuzzlePack::GetThumbAddress(int n) const { return Addresses(ThumbName(n)); }

std::vector<std::string> PuzzlePack::GetArchiveAddress() const { return Addresses(ArchiveName(uid)); }

std::vector<std::string> PuzzlePack::GetPreviewAddress() const { return Addresses(kCoverName); }

// Looks only for full pictures at the present resolution, not thumbnails or the cover. A pack
// without pictures passes.
bool PuzzlePack::CheckPicturesDownloaded() const {
  return std::ranges::all_of(
      pics, [this](const PicInfo& pic) { return files::fileExists(GetLocalPicPath(pic.n)); });
}

Sprite* PuzzlePack::GetPuzzleSprite(int n) const { return SpriteIfPresent(GetLocalPicPath(n)); }

Sprite* PuzzlePack::GetPuzzleThumbSprite(int n) const { return SpriteIfPresent(GetLocalThumbPath(n)); }

// The cover under Packs/shop comes first, so a download pack can show one before its own has been
// fetched.
Sprite* PuzzlePack::GetPreviewSprite() const {
  if (type == ePackType::Download) {
    if (Sprite* cover = SpriteIfPresent(SizedForScreen(format("Packs/shop/prev%d.png", uid)))) return cover;
  }
  return SpriteIfPresent(GetLocalPreviewPath());
}
