/*
 * Plays through the shop tab: the order of its rows, the building of pack faces on demand, the
 * wish list, free and paid packs, and covers fetched from a server. A test launches the app,
 * through LaunchAfter where configuration or player data must be changed beforehand, and then taps
 * its way as a player would. Checks compare the player's data in Me() with what the rows and views
 * show. Purchases start from 50 coins, and a pack that is owned still has to be downloaded before
 * its pictures can be played.
 */
#include "frontend/menu/pack_info_layer.h"
#include "frontend/menu/rows/menu_row.h"
#include "frontend/menu/tabs/tab_list.h"
#include "frontend/menu/tiles/pack_face_node.h"
#include "frontend/menu/tiles/pack_info_item.h"
#include "menu_test.h"
#include "online/download_dialog.h"
#include "online/download_manager.h"
#include "player/layout_faults.h"

using testing::Contains;
using testing::ElementsAre;
using testing::IsSupersetOf;

namespace {

class Shop : public Menus {
 protected:
  // Needs a launched app, and leaves the pack's view open on top of the shop; CloseView leads back
  // to the rows.
  void Browse(int packUid) {
    player.OpenTab("BUTTON_SHOP");
    player.OpenPack(packUid);
  }

  void CloseView() {
    player.Tap("BUTTON_CLOSE");
    RunFor(1);
  }

  // Call it once a purchase or the download button has opened the dialog; the OK button appearing
  // is the sign that the download has ended.
  void FinishDownload() {
    ASSERT_NE(Scene().downloadDialog, nullptr);
    player.WaitUntil("the download", [this] { return player.Sees("BUTTON_OK"); });
    player.Tap("BUTTON_OK");
    RunFor(1);
  }

  static bool Owns(int packUid) { return Config().GetPuzzlePack(packUid)->GetIsBought(); }
};

TEST_F(Shop, RowsStandInTheConfiguredOrderAndOfferOnlyWhatIsForSale) {
  LaunchAfter([] {
    const auto row = [](const char* name, std::vector<int> packs, int position) {
      return CustomRow{{{"en", name}}, std::move(packs), position};
    };
    // Rows are sorted by position, not by their place here: -100, -50, -10, 0. "First" loses
    // kFlowers and 999 and keeps 12 and 8, while "Owned" has nothing left to sell and gets no row.
    Config().customRows = {row("Small", {9}, 0),     row("Third", {9}, -10),
                           row("Second", {10}, -50), row("First", {12, kFlowers, 999, 8}, -100),
                           row("Nowhere", {9}, -1),  row("Owned", {kFlowers, 11}, -100)};
    Config().categoryOrder = {77, 3, 0, 1};
    AddShopPacks(100, 10, 1);
    // Of these twelve, 11 is owned, which leaves eleven for sale; "Most popular" stops at ten.
    Config().shopOrder = {11, 109, 108, 107, 106, 105, 104, 103, 102, 101, 100, 7};
    Me().wishList = {10, 11, 7};
    Me().AddPackToBought(11, 1, eBoughtType::Free);
  });
  player.OpenTab("BUTTON_SHOP");

  EXPECT_THAT(RowTitles(),
              ElementsAre("First", "Wish list", "Second", "Most popular", "Third", "Small", "Art", "Nature"));
  EXPECT_THAT(PacksIn("First"), ElementsAre(12, 8));
  EXPECT_THAT(PacksIn("Wish list"), ElementsAre(10, 7));
  EXPECT_EQ(PacksIn("Most popular").size(), 10u);
  EXPECT_THAT(PacksIn("Art"), ElementsAre(kCrystals));
  EXPECT_THAT(TextsOn(Row("First")), Contains("Packs: 2"));
  EXPECT_THAT(TextsOn(player.ScrollToPack(kCrystals)), IsSupersetOf({"Crystals", "5", "60"}));
  EXPECT_THAT(TextsOn(player.ScrollToPack(kMeadow)), Contains("Free"));
}

TEST_F(Shop, OnlyWhatIsInViewIsBuiltAndDrawn) {
  LaunchAfter([] {
    for (int category = 1; category <= 3; ++category) AddShopPacks(category * 1000, 160, category);
  });
  player.OpenTab("BUTTON_SHOP");
  RunFor(5);
  // The test may be a member function or a free one, as count_if invokes either. The faces are
  // gathered anew on each call, so the counts follow the list as it scrolls.
  const auto count = [this](auto test) {
    return std::ranges::count_if(NodesBelow<PackFaceNode>(&player.OpenList()), test);
  };
  EXPECT_LE(count(&PackFaceNode::IsBuilt), 20);

  player.ScrollToPack(3030);
  // Faces passed on the way may stay built, hence the wider limit, but no more may be shown than
  // before the scroll.
  EXPECT_LE(count(&PackFaceNode::IsBuilt), 70);
  EXPECT_LE(count(IsShown), 20);
  for (PackFaceNode* face : NodesBelow<PackFaceNode>(&player.OpenList())) {
    const bool inView = BoxOf(face).intersects(BoxOf(&player.OpenList()));
    // A face out of view passes in whatever state it is; one that even touches the view must be
    // both shown and built.
    EXPECT_TRUE(!inView || (IsShown(face) && face->IsBuilt())) << face->GetPackUid();
  }
}

TEST_F(Shop, TheWishListRowComesAndGoesWithItsOnlyPack) {
  player.Launch();
  Browse(kWindAndRain);
  EXPECT_EQ(player.Find("PIC_WISHADD")->getOpacity(), 255);
  player.Tap("BUTTON_WISH");
  RunFor(0.3f);
  EXPECT_EQ(player.Find("PIC_WISHADD")->getOpacity(), 0);
  CloseView();
  EXPECT_THAT(Me().wishList, ElementsAre(kWindAndRain));
  EXPECT_THAT(PacksIn("Wish list"), ElementsAre(kWindAndRain));
  // With y growing upwards, the new row's top lies 50 below the bottom of "Our picks".
  EXPECT_NEAR(BoxOf(Row("Wish list")).maxY(), BoxOf(Row("Our picks")).y - 50, 0.2);

  player.OpenPack(kWindAndRain);
  EXPECT_EQ(player.Find("PIC_WISHREMOVE")->getOpacity(), 255);
  player.Tap("BUTTON_WISH");
  CloseView();
  EXPECT_TRUE(Me().wishList.empty());
  EXPECT_THAT(RowTitles(), testing::Not(Contains("Wish list")));
}

TEST_F(Shop, AFreePackIsTakenDownloadedAndRevealed) {
  player.Launch(Online());
  Browse(kMeadow);
  EXPECT_FALSE(player.Sees("BUTTON_BUYCOINS"));
  const engine::Node* picture = player.ScrollToPicture(kMeadow, 1);
  player.WaitUntil("the thumbnails", [] { return DownloadManager::GetInstance()->GetQueueSize() == 0; });
  EXPECT_TRUE(Scene().packInfoLayer->GetItems().front()->HasThumbnail());
  Tap(picture);
  // Tapping a picture of a pack not yet owned must leave the pack's own view on top.
  EXPECT_EQ(player.TopScreen(), Scene().packInfoLayer);

  player.Tap("BUTTON_TAKEFREE");
  EXPECT_TRUE(Owns(kMeadow));
  EXPECT_EQ(Me().coins, 50);
  // Owned already, but not listed as recent until its download is finished, so this check has to
  // come before FinishDownload.
  EXPECT_THAT(PacksIn("Recent"), ElementsAre());
  FinishDownload();
  EXPECT_THAT(PacksIn("Recent"), ElementsAre(kMeadow));

  player.OpenPack(kMeadow);
  EXPECT_FALSE(player.Sees("BUTTON_DOWNLOAD"));
  EXPECT_FALSE(player.Sees("BUTTON_WISH"));
  player.PickPicture(kMeadow, 6);
}

TEST_F(Shop, ABoughtPackAndItsPaymentAreSavedAtOnce) {
  // The purchase runs in a process of its own, so nothing held in memory reaches the launch below;
  // the 30 coins and the pack must come from what was saved. The price of 20 is taken from 50.
  InOwnProcess([this] {
    player.Launch();
    Browse(kWindAndRain);
    EXPECT_EQ(player.Read("TEXT_COINSPRICE"), "20");
    player.Tap("BUTTON_BUYCOINS");
    EXPECT_TRUE(Scene().downloadDialog && Scene().downloadDialog->showMessageFB);
    EXPECT_THAT(TextsOn(&Menu()), Contains("30"));
    return "";
  });

  player.Launch(Online());
  EXPECT_EQ(Me().coins, 30);
  player.OpenPack(kWindAndRain);
  // The pack is owned but not downloaded, so its picture brings up a message instead of the
  // preview.
  Tap(player.ScrollToPicture(kWindAndRain, 1));
  EXPECT_NE(Scene().messageBoxDownload, nullptr);
  player.Tap("BUTTON_CLOSE");

  player.Tap("BUTTON_DOWNLOAD");
  FinishDownload();
  EXPECT_FALSE(player.Sees("BUTTON_DOWNLOAD"));
  player.PickPicture(kWindAndRain, 1);
}

TEST_F(Shop, CoinsGoOnlyWhenThePackComes) {
  // Without its sku this pack must not be sold, although 50 coins would cover its price of 20: the
  // balance has to stay at 50 rather than drop to 30.
  LaunchAfter([] { Config().packs[kWindAndRain].sku.clear(); });
  Browse(kCrystals);
  // The button still exists but is parked beyond the right edge, so its position is checked.
  EXPECT_GT(BoxOf(player.Find("BUTTON_TAKEFREE")).x, engine::windowSize().width);
  player.Tap("BUTTON_BUYCOINS");
  EXPECT_NE(Scene().moneyDialog, nullptr);
  player.Tap("BUTTON_CLOSE");
  CloseView();

  player.OpenPack(kWindAndRain);
  player.Tap("BUTTON_BUYCOINS");
  EXPECT_FALSE(Owns(kCrystals));
  EXPECT_FALSE(Owns(kWindAndRain));
  EXPECT_EQ(Me().coins, 50);
}

TEST_F(Shop, ACoverThatThePackageLacksIsFetched) {
  // The package has a cover for each pack of its own catalogue.
  const std::string cover = engine::encodePng(SolidImage(225, 196, {200, 0, 0, 255}));
  // The handler holds the cover by reference, so the cover is declared first and outlives the
  // server. Every other path gets a 404, which leaves this picture as the one source of red.
  const HttpServer server([&](const HttpServer::Request& request) {
    return request.path == "/packs/pack100/prev-sd.png" ? HttpServer::Reply{.body = cover}
                                                        : HttpServer::Reply{.status = 404};
  });
  LaunchAfter([] { AddShopPacks(100, 1, 1); }, {.contentServers = {server.Url("/")}});
  player.OpenTab("BUTTON_SHOP");
  const engine::Node* face = player.ScrollToPack(100);
  player.WaitUntil("the cover", [] { return DownloadManager::GetInstance()->GetQueueSize() == 0; });
  // An empty queue tells that the file has arrived; the extra second lets the face put it on
  // screen before its colour is read.
  RunFor(1);
  EXPECT_TRUE(IsNear(ColorAt(CenterOf(face) + engine::Vec2(0, 10)), {200, 0, 0, 255}));
}

}  // namespace
