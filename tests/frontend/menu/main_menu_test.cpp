/*
 * Plays through the main menu as a player would: switching tabs, dragging rows and lists, signing
 * in, changing the language and touching things while the menu is still starting. Most tests
 * launch the game, act through the player object and then read the result from the node tree, the
 * fake host's calls or the count of sounds. Positions are in window units with y growing upwards,
 * and a list at rest has the top of its first row at 668. Tests about the start call StartApp
 * instead of Launch, to act before the first tab is there.
 */
#include <regex>

#include "engine/files/files.h"
#include "frontend/app/native_entries.h"
#include "frontend/dialogs/lang_button.h"
#include "frontend/dialogs/settings_dialog.h"
#include "frontend/menu/rows/menu_row.h"
#include "frontend/menu/rows/packs_row_node.h"
#include "frontend/menu/tabs/menu_main_layer.h"
#include "frontend/menu/tabs/menu_shop_layer.h"
#include "frontend/menu/tiles/pack_face_node.h"
#include "menu_test.h"
#include "player/layout_faults.h"
#include "ui/layout/mox_layout.h"

using engine::Vec2;
using testing::ElementsAre;

namespace {

// The pack number that the tile at the end of a category reports in place of a real one.
constexpr int kMorePuzzles = -1;

// Joins the names of all buttons that show their pressed sprite. Equality with one name therefore
// proves that exactly one tab is selected, as two would run together, and an empty result means
// none.
std::string SelectedTabs(const MainMenu& menu) {
  std::string selected;
  for (const MOXLayoutButton* button : NodesBelow<MOXLayoutButton>(menu.GetLayout())) {
    if (button->pressedSprite->isVisible()) selected += button->item.var;
  }
  return selected;
}

TEST_F(Menus, ANewPlayerVisitsEveryTab) {
  player.Launch();
  EXPECT_EQ(sounds.Count("button_click"), 0);
  EXPECT_EQ(player.Read("TEXT_COINS"), "50");
  EXPECT_EQ(player.Read("TEXT_LEVEL"), "1");
  EXPECT_EQ(SelectedTabs(Menu()), "BUTTON_MAIN");
  EXPECT_THAT(RowTitles(), ElementsAre("Nature", "Places and things", "Art"));

  // The main tab comes last, so the tour returns to it by a tap and the drag below starts on a
  // selected button. Four taps make the four clicks; the selection at launch made none.
  const std::pair<const char*, const char*> tabs[] = {{"BUTTON_SHOP", "Shop"},
                                                      {"BUTTON_DAILY", "Daily puzzle"},
                                                      {"BUTTON_CUSTOM", "My photos"},
                                                      {"BUTTON_MAIN", "Puzzles"}};
  for (const auto& [button, title] : tabs) {
    player.OpenTab(button);
    EXPECT_EQ(Menu().GetLayout()->GetLabel("TEXT_TITLE")->currentText, title);
    EXPECT_EQ(SelectedTabs(Menu()), button);
    EXPECT_EQ(std::ranges::count_if(NodesBelow<TabList>(&Menu()), IsShown), 1);
  }
  EXPECT_EQ(sounds.Count("button_click"), 4);

  // A finger that slides off the selected tab leaves it selected.
  Drag(CenterOf(player.Find("BUTTON_MAIN")), {120, 240});
  EXPECT_EQ(SelectedTabs(Menu()), "BUTTON_MAIN");

  // The progress button puts the tab away and shows none, silently.
  player.Tap("BUTTON_PROGRESS");
  EXPECT_EQ(SelectedTabs(Menu()), "");
  EXPECT_EQ(std::ranges::count_if(NodesBelow<TabList>(&Menu()), IsShown), 0);
  EXPECT_EQ(sounds.Count("button_click"), 4);
}

TEST_F(Menus, ADragGoesToTheRowOrToTheListAndOpensNothing) {
  LaunchAfter([] {
    AddShopPacks(100, 12, 1);
    for (int uid = 100; uid < 112; ++uid) Me().AddPackToBought(uid, uid, eBoughtType::Free);
  });
  // The second argument rises with the number, and the row lists the highest first. It stops at
  // ten, so 101 and 100 are left out.
  EXPECT_THAT(PacksIn("Recent"), ElementsAre(111, 110, 109, 108, 107, 106, 105, 104, 103, 102));
  const engine::Node* face = player.ScrollToPack(111);
  const auto* row = static_cast<const PacksRowNode*>(Row("Recent"));
  const Vec2 start = CenterOf(face);
  const Vec2 grip = start + Vec2(500, 0);
  EXPECT_FALSE(row->IsLeftArrowShown());
  EXPECT_TRUE(row->IsRightArrowShown());

  Press(grip);
  // The finger moves mostly sideways, so the row takes the drag and drops the 40 upwards. The face
  // follows by exactly -200.
  Slide(grip + Vec2(-200, 40));
  EXPECT_TRUE(IsNear(CenterOf(face), start + Vec2(-200, 0)));
  Release();
  // Four drags of 400 with their flings are enough to reach the row's end, where the last face
  // stops 20 short of the window's edge at 1024.
  for (int i = 0; i < 4; ++i) Drag(grip, grip - Vec2(400, 0), 5);
  RunFor(2);
  EXPECT_NEAR(BoxOf(NodesBelow<PackFaceNode>(Row("Recent")).back()).maxX(), 1024 - 20, 0.2);
  EXPECT_TRUE(row->IsLeftArrowShown());
  EXPECT_FALSE(row->IsRightArrowShown());

  const Vec2 scrolled = CenterOf(face);
  Press({600, 300});
  // Now the upward part is the larger one, so the list moves by 100 and the 20 sideways are
  // ignored.
  Slide({620, 400});
  EXPECT_TRUE(IsNear(CenterOf(face), scrolled + Vec2(0, 100), 0.2f));
  Release();
  RunFor(2);
  EXPECT_EQ(Scene().packInfoLayer, nullptr);

  // The list sleeps behind another tab, deaf to touches, and wakes as it was.
  const Vec2 left = CenterOf(face);
  player.OpenTab("BUTTON_DAILY");
  Drag({600, 500}, {600, 200});
  player.OpenTab("BUTTON_MAIN");
  EXPECT_TRUE(IsNear(CenterOf(face), left));
}

TEST_F(Menus, AListEndsAtItsMarginAndOneThatFitsComesBackToTheTop) {
  player.Launch();
  Drag({600, 200}, {600, 600});
  RunFor(2);
  EXPECT_NEAR(BoxOf(Row("Nature")).maxY(), 668, 0.2);

  player.OpenTab("BUTTON_SHOP");
  // The shop is longer than the window, so it does not come back to the top. Its last row comes to
  // rest 30 above the lower edge.
  for (int i = 0; i < 3; ++i) Drag({600, 100}, {600, 600});
  RunFor(2);
  EXPECT_NEAR(BoxOf(player.OpenList().GetListedRows().back()).y, 30, 0.2);
}

TEST_F(Menus, TheLastTileOfACategoryLeadsToThatCategoryInTheShop) {
  // 999 belongs to no pack. It has to vanish from the row without taking the rest of the category
  // with it.
  LaunchAfter([] { Config().inCategoryOrder[1] = {999, kForest, kFlowers}; });
  EXPECT_THAT(PacksIn("Nature"), ElementsAre(kForest, kFlowers, kMorePuzzles));

  Tap(player.ScrollToPack(kMorePuzzles));
  RunFor(1);
  EXPECT_EQ(SelectedTabs(Menu()), "BUTTON_SHOP");
  // The shop opens scrolled to the category, with its row at the top. The two packs that the
  // player owns are not offered there.
  EXPECT_NEAR(BoxOf(Row("Nature")).maxY(), 668, 0.2);
  EXPECT_THAT(PacksIn("Nature"), testing::UnorderedElementsAre(kMeadow, kWindAndRain));
}

TEST_F(Menus, TheAccountButtonsSignInAndOut) {
  player.Launch();
  EXPECT_THAT(TextsOn(player.Find("BUTTON_AVATAR")), ElementsAre("Connect", "+100"));
  player.Tap("BUTTON_FRIENDS");
  player.Tap("BUTTON_AVATAR");
  // While signed out, the friends button asks for a login just as the avatar does, hence two calls
  // and no dialog.
  EXPECT_EQ(java.CallsOf("FacebookLogin").size(), 2u);
  EXPECT_EQ(Scene().friendsDialog, nullptr);

  // These two calls play the host's part: first the login succeeds, then the player's name
  // arrives.
  native::FacebookLogined("42");
  native::UpdatedFacebookData("Ada", "");
  RunFor(3);
  EXPECT_THAT(TextsOn(player.Find("BUTTON_AVATAR")), ElementsAre("Ada"));
  player.Tap("BUTTON_FRIENDS");
  EXPECT_NE(Scene().friendsDialog, nullptr);
  player.Tap("BUTTON_OK");

  player.Tap("BUTTON_AVATAR");
  Step();
  EXPECT_EQ(Me().fbUid, "");
  // The +100 is gone after the first login, so signing out and in again does not offer it a second
  // time.
  EXPECT_THAT(TextsOn(player.Find("BUTTON_AVATAR")), ElementsAre("Connect"));
}

TEST_F(Menus, ANewLanguageRebuildsTheMainTab) {
  player.Launch();
  player.OpenTab("BUTTON_SHOP");
  player.Tap("BUTTON_SETTINGS");
  player.WaitFor("BUTTON_OK");
  RunFor(1);
  for (const LangButton* button : NodesBelow<LangButton>(Scene().settingsDialog)) {
    if (button->GetCode() == "de") Tap(button);
  }
  player.Tap("BUTTON_OK");
  EXPECT_EQ(SelectedTabs(Menu()), "BUTTON_MAIN");
  // The shop tab, built in the old language, is discarded and not just hidden. The row titles and
  // the pack opened below must then come in the new one.
  EXPECT_EQ(Menu().shopLayer, nullptr);
  EXPECT_EQ(player.Read("TEXT_COINS"), "50");
  EXPECT_EQ(RowTitles().front(), "Natur");
  player.OpenPack(kFlowers);
  EXPECT_EQ(player.Read("TEXT_TITLE2"), "Bilder: 4");
}

TEST_F(Menus, TheMainTabComesOnTimeAfterATabThatWasQuicker) {
  player.StartApp();
  // Stops short of the moment when the main tab is built, which the null mainLayer confirms below.
  RunFor(1.4f);
  player.Tap("BUTTON_SHOP");
  EXPECT_NE(Menu().shopLayer, nullptr);
  EXPECT_EQ(Menu().mainLayer, nullptr);
  player.WaitForMenu();
  EXPECT_EQ(SelectedTabs(Menu()), "BUTTON_MAIN");
  EXPECT_FALSE(IsShown(Menu().shopLayer));
  EXPECT_EQ(sounds.Count("button_click"), 1) << "the timer's choice is silent";
}

TEST_F(Menus, TheFirstTabTakesNoTouchesUnderADialogThatWasQuicker) {
  player.StartApp();
  RunFor(0.5f);
  player.Tap("BUTTON_LEVEL");
  player.WaitForMenu();
  // The face is tapped where it stands, beneath the dialog. The tab was built after the dialog
  // opened and must still not react.
  Tap(NodesBelow<PackFaceNode>(Menu().mainLayer).front());
  EXPECT_EQ(Scene().packInfoLayer, nullptr);
}

TEST_F(Menus, AMenuLayoutWithoutOneOfItsLogosStillTellsWhatToLeaveInView) {
  const std::string packaged = engine::files::read(PackageRoot() + "/assets/Layouts/MainMenu.xml");
  // The pattern cannot run past a closing bracket, so it removes one element and not its
  // neighbours. The assertion after it catches a layout in which nothing matched, which would make
  // the test pass for no reason.
  const std::string layout = std::regex_replace(packaged, std::regex(R"(<obj[^>]*"PIC_LOGO1"[^>]*/>)"), "");
  ASSERT_NE(layout, packaged);
  AddAsset("Layouts/MainMenu.xml", layout);
  player.Launch();
  EXPECT_THAT(Menu().KeepInView(), testing::Contains(BoxOf(Menu().GetLayout()->GetLayoutItem("PIC_LOGO2"))));
}

}  // namespace
