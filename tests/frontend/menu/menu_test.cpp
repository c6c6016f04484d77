/*
 * Sets up a player's past and reads the open tab back as plain lists that tests can compare. The
 * setup helpers write straight into the profile, the configuration and the picture files, so they
 * belong in the function given to LaunchAfter, or must be followed by whatever tells the menu of
 * the change. The readers go from the listed rows to their tiles and build waiting rows on the
 * way.
 */
#include "menu_test.h"

#include <stdexcept>

#include "engine/files/files.h"
#include "frontend/menu/rows/packs_row_node.h"
#include "frontend/menu/rows/preview_line_node.h"
#include "frontend/menu/tabs/tab_list.h"
#include "frontend/menu/tiles/pack_face_node.h"
#include "frontend/menu/tiles/preview_line_item.h"
#include "ui/layout/mox_layout.h"

namespace files = engine::files;

namespace {

constexpr int kPictureWidth = 1536;
constexpr int kPictureHeight = 1024;

void StorePicture(int packUid, int pic) {
  const ConfigLoader& config = *ConfigLoader::GetInstance();
  // Borrows the second picture of pack 1, 2 or 3, so neighbouring numbers look different: picture
  // 3 comes from pack 1 and picture 4 from pack 2.
  const PuzzlePack& source = *config.GetPuzzlePack(1 + pic % 3);
  const PuzzlePack& pack = *config.GetPuzzlePack(packUid);
  EXPECT_TRUE(files::write(pack.GetLocalPicPath(pic), files::read(source.GetLocalPicPath(2))));
  EXPECT_TRUE(files::write(pack.GetLocalThumbPath(pic), files::read(source.GetLocalThumbPath(2))));
}

std::string TitleOf(MenuRow* row) {
  row->BuildIfWaiting();
  for (const MOXLayout* layout : NodesBelow<MOXLayout>(row)) {
    // A row may hold several layouts, and the first with a title label decides. A row without one
    // gives an empty title.
    if (const MOXFont* title = layout->GetLabel("TEXT_TITLE")) return title->currentText;
  }
  return "";
}

}  // namespace

void Menus::LaunchAfter(const std::function<void()>& past, const Device& device) {
  player.StartApp(device);
  // The profile and the configuration exist once the app has started, but the tabs do not.
  // PostProfileCheck has to come after the changes and before the menu is built from them.
  past();
  Config().PostProfileCheck();
  player.WaitForMenu();
  RunFor(2);
}

Device Menus::Online() {
  // The fixture owns the server, because the returned device carries only its address. A missing
  // or empty file, or a path outside /packs/, is answered with 404.
  contentServer = std::make_unique<HttpServer>([](const HttpServer::Request& request) {
    const std::string body = files::read(PackageRoot() + "content" + request.path);
    const bool served = !body.empty() && request.path.starts_with("/packs/");
    return served ? HttpServer::Reply{.body = body} : HttpServer::Reply{.status = 404};
  });
  return {.contentServers = {contentServer->Url("/")}};
}

void Menus::LeaveUnfinished(int pack, int pic, float progress, int64_t ts) {
  Me().AddOrUpdateProgress(pack, pic, 4, 6, progress, ts, false, eGameMode::Jigsaw, false);
}

int Menus::StorePhoto() {
  // customUid is not advanced here. A second call returns the same number and overwrites the files
  // unless the photo has been registered in between.
  const int pic = static_cast<int>(Me().customUid);
  StorePicture(CUSTOM_PACK_UID, pic);
  return pic;
}

int Menus::ReceiveDaily(int64_t ts) {
  // Unlike a photo, a daily picture takes its number at once. The pack is reloaded last, so that
  // it sees the sorted list with the new entry.
  const int pic = static_cast<int>(Me().dailyUid++);
  StorePicture(DAILY_PACK_UID, pic);
  Me().AddDailyPuzzle(pic, kPictureWidth, kPictureHeight, ts, -1);
  Me().SortDailyPuzzles();
  Config().LoadDailyPack();
  return pic;
}

void Menus::AddShopPacks(int firstUid, int count, int category) {
  for (int uid = firstUid; uid < firstUid + count; ++uid) {
    PuzzlePack pack = *Config().GetPuzzlePack(kWindAndRain);
    pack.uid = uid;
    pack.sku = "pack" + std::to_string(uid);
    pack.category = category;
    Config().packs[uid] = pack;
  }
}

std::vector<std::string> Menus::RowTitles() const {
  std::vector<std::string> titles;
  for (MenuRow* row : player.OpenList().GetListedRows()) titles.push_back(TitleOf(row));
  return titles;
}

MenuRow* Menus::Row(const std::string& title) const {
  for (MenuRow* row : player.OpenList().GetListedRows()) {
    if (TitleOf(row) == title) return row;
  }
  // Throwing names the missing row in the test's output, where a null pointer would crash the
  // caller.
  throw std::runtime_error("the tab has no row " + title);
}

std::vector<int> Menus::PacksIn(const std::string& title) const {
  std::vector<int> uids;
  // The cast to a reference throws if the title belongs to another kind of row.
  for (const PackFaceNode* face : dynamic_cast<PacksRowNode&>(*Row(title)).GetFaces()) {
    if (!face->IsHeldBack()) uids.push_back(face->GetPackUid());
  }
  return uids;
}

std::vector<std::string> Menus::PicturesIn(const std::string& title) const {
  std::vector<std::string> pictures;
  for (const PreviewLineItem* item : dynamic_cast<PreviewLineNode&>(*Row(title)).GetItems()) {
    // Tiles such as the one that adds a photo stand for no picture.
    if (item->GetSpecial() != ePreviewLineSpecial::None) continue;
    pictures.push_back(std::to_string(item->GetPackUid()) + "/" + std::to_string(item->GetPicUid()));
  }
  return pictures;
}

std::vector<std::string> Menus::TextsOn(engine::Node* node) {
  std::vector<std::string> texts;
  for (const MOXFont* label : NodesBelow<MOXFont>(node)) {
    if (IsShown(label) && !label->currentText.empty()) texts.push_back(label->currentText);
  }
  return texts;
}

void Menus::AnswerDelete(int pack, int pic, const std::string& button) {
  const auto& item = dynamic_cast<PreviewLineItem&>(*player.ScrollToPicture(pack, pic));
  // The tile can be in view while its icon is still cut off, so the icon is scrolled to separately
  // before the tap.
  player.ScrollTo(item.GetDeleteIcon());
  Tap(item.GetDeleteIcon());
  player.Tap(button);
  RunFor(1);
}
