/*
 * Follows single pictures through the menu: progress shown on packs, unfinished puzzles, the
 * player's photos and the daily puzzles. Each test writes a history into the profile before the
 * first tab is built, then checks which tiles appear and in what order. Deleting goes through
 * AnswerDelete, and the tests look at what has to change along with the tile: the row, the rows
 * below it, the files and the saved profile. The daily tests set the calendar first, because
 * months and ages are counted from it.
 */
#include "engine/base/calendar.h"
#include "engine/files/files.h"
#include "frontend/app/native_entries.h"
#include "frontend/menu/pack_info_layer.h"
#include "frontend/menu/rows/menu_row.h"
#include "frontend/menu/tabs/tab_list.h"
#include "frontend/menu/tiles/pack_face_node.h"
#include "frontend/menu/tiles/pack_info_item.h"
#include "frontend/menu/tiles/preview_line_item.h"
#include "menu_test.h"
#include "player/layout_faults.h"

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

namespace {

constexpr int64_t kDay = 24 * 60 * 60;
// Seconds, like kDay. It falls on noon UTC, so going back by whole days stays clear of midnight.
constexpr int64_t kMidJanuary2025 = 1736942400;

TEST_F(Menus, APackShowsWhatThePlayerHasDoneAndLeadsToThePreview) {
  LaunchAfter([] {
    LeaveUnfinished(kStillLife, 2, 0.416f, 1);
    // The same picture is completed twice, with 6 x 9 = 54 and 4 x 6 = 24 pieces. It counts once
    // in 1/4, and its tile keeps the 54 although the 24 came later.
    Me().AddCompletedPuzzle(kStillLife, 3, 6, 9, 1, 60, false, eGameMode::Jigsaw, false);
    Me().AddCompletedPuzzle(kStillLife, 3, 4, 6, 2, 60, false, eGameMode::Jigsaw, false);
  });
  EXPECT_THAT(TextsOn(player.ScrollToPack(kStillLife)), Contains("1/4"));
  player.OpenPack(kStillLife);
  EXPECT_EQ(player.Read("TEXT_TITLE"), "Still life");
  EXPECT_EQ(player.Read("TEXT_TITLE2"), "Pictures: 4");

  const std::vector<PackInfoItem*> items = Scene().packInfoLayer->GetItems();
  EXPECT_THAT(TextsOn(items[0]), IsEmpty());
  // 0.416 is rounded to 42%, and 4 x 6 gives the 24 pieces.
  EXPECT_THAT(TextsOn(items[1]), ElementsAre("42%", "24"));
  EXPECT_THAT(TextsOn(items[2]), ElementsAre("54"));

  // The first picture is narrower than the one below it, and stays centred over it. Everything fits.
  Drag(CenterOf(items[2]), CenterOf(items[2]) - engine::Vec2(300, 0));
  RunFor(1);
  EXPECT_EQ(Scene().previewDialog, nullptr);
  // Everything fits, so the drag of 300 ends with the pictures back at their margin of 15. It must
  // not count as a tap either.
  EXPECT_NEAR(BoxOf(items[1]).x, 15, 0.2);
  EXPECT_NEAR(CenterOf(items[0]).x, CenterOf(items[1]).x, 0.01);

  player.PickPicture(kStillLife, 4);
  player.Tap("BUTTON_CLOSE");
  RunFor(1);
  // The tiles have to be fully visible again after the preview closes, or the pack view would come
  // back with gaps.
  for (const PackInfoItem* item : items) EXPECT_TRUE(IsShown(item) && item->getOpacity() == 255);
  player.Tap("BUTTON_CLOSE");
  RunFor(1);
  EXPECT_EQ(player.TopScreen(), &Menu());
}

TEST_F(Menus, UnfinishedPuzzlesStandNewestFirstAndCanBeDeleted) {
  LaunchAfter([] {
    LeaveUnfinished(kFlowers, 1, 0.5f, 10);
    // The next two are the newest, but one names an unknown pack and the other an unknown picture,
    // so neither gets a tile. The two at 30 tie and keep the order in which they were added.
    LeaveUnfinished(999, 1, 0.5f, 40);
    LeaveUnfinished(kFlowers, 99, 0.5f, 40);
    LeaveUnfinished(kForest, 2, 0.25f, 30);
    LeaveUnfinished(kForest, 1, 0.75f, 30);
  });
  EXPECT_THAT(PicturesIn("Continue"), ElementsAre("2/2", "2/1", "1/1"));
  EXPECT_THAT(TextsOn(player.ScrollToPicture(kForest, 2)), ElementsAre("25%", "24"));

  AnswerDelete(kForest, 2, "BUTTON_NO");
  EXPECT_EQ(Me().progresses.size(), 5u);
  EXPECT_EQ(Scene().previewDialog, nullptr);

  AnswerDelete(kForest, 1, "BUTTON_OK");
  EXPECT_THAT(PicturesIn("Continue"), ElementsAre("2/2", "1/1"));
  EXPECT_EQ(sounds.Count("Trash"), 1);
  AnswerDelete(kForest, 2, "BUTTON_OK");
  // Only 1/1 is left, and it must move up to the first place, 15 to the right of the column that
  // is 240 wide.
  EXPECT_NEAR(BoxOf(NodesBelow<PreviewLineItem>(Row("Continue")).front()).x, 240 + 15, 0.2);

  AnswerDelete(kFlowers, 1, "BUTTON_OK");
  EXPECT_THAT(RowTitles(), Not(Contains("Continue")));
  // With its last tile the whole row goes, and the next one takes its place at the top.
  EXPECT_NEAR(BoxOf(Row("Nature")).maxY(), 668, 0.2);
  EXPECT_TRUE(IsShown(player.ScrollToPack(6)));

  // The two without a picture were never shown, and are still on record.
  Profile saved;
  // A second profile is read from storage, which shows that the three deletions were saved and not
  // just made in memory. Five less three leaves two.
  saved.Load(false);
  EXPECT_EQ(saved.progresses.size(), 2u);
}

TEST_F(Menus, AnUnfinishedPuzzleOfAPackThatIsNotThereGetsAMessage) {
  LaunchAfter([] {
    LeaveUnfinished(kWindAndRain, 1, 0.5f, 2);
    LeaveUnfinished(kMeadow, 1, 0.5f, 1);
    // Of the two packs only this one is owned, but its files are not there. Hence the two
    // messages: one pack has to be bought, the other downloaded.
    Me().AddPackToBought(kMeadow, 1, eBoughtType::Free);
  });
  Tap(player.ScrollToPicture(kWindAndRain, 1));
  EXPECT_NE(Scene().messageBoxDontBought, nullptr);
  player.Tap("BUTTON_CLOSE");
  Tap(player.ScrollToPicture(kMeadow, 1));
  EXPECT_NE(Scene().messageBoxDownload, nullptr);
  player.Tap("BUTTON_CLOSE");

  // It has no thumbnail to lay the question on, and can be deleted all the same.
  AnswerDelete(kWindAndRain, 1, "BUTTON_OK");
  EXPECT_THAT(PicturesIn("Continue"), ElementsAre("7/1"));
}

TEST_F(Menus, APhotoIsImportedAndDeletedWithItsUnfinishedPuzzle) {
  LaunchAfter([] {
    Config().ExportCustomPuzzle(StorePhoto(), 1536, 1024);
    LeaveUnfinished(CUSTOM_PACK_UID, 1, 0.5f, 1);
  });
  player.OpenTab("BUTTON_CUSTOM");
  Tap(NodesBelow<PreviewLineItem>(Row("My photos")).front());
  EXPECT_EQ(java.CallsOf("LaunchCustomPhotoImport").size(), 1u);
  // Stands in for the host, which reports the finished import. The photo becomes number 2, and the
  // tab has to show it without being reopened.
  native::CustomPhotoCompleted(StorePhoto(), 1536, 1024);
  RunFor(1);
  EXPECT_THAT(TextsOn(Row("My photos")), Contains("Pictures: 2"));

  // The path is taken while the picture still exists, since the pack no longer lists it after the
  // deletion.
  const std::string file = Config().GetPuzzlePack(CUSTOM_PACK_UID)->GetLocalPicPath(1);
  AnswerDelete(CUSTOM_PACK_UID, 1, "BUTTON_OK");
  EXPECT_THAT(PicturesIn("My photos"), ElementsAre("10000/2"));
  EXPECT_THAT(TextsOn(Row("My photos")), Contains("Pictures: 1"));
  EXPECT_FALSE(engine::files::fileExists(file));

  player.PickPicture(CUSTOM_PACK_UID, 2);
  player.Tap("BUTTON_CLOSE");
  player.OpenTab("BUTTON_MAIN");
  // The unfinished puzzle of photo 1 was deleted with the photo, so nothing is left to continue.
  EXPECT_THAT(RowTitles(), Not(Contains("Continue")));
}

TEST_F(Menus, DailyPuzzlesAreGroupedByMonthAcrossTheNewYear) {
  engine::setCalendar(kMidJanuary2025);
  LaunchAfter([] {
    // Oldest first, so the pictures are numbered 1 to 5 and 5 is the newest. The one from 170 days
    // ago gets no row, which is why deleting number 2 at the end leaves the tab empty.
    for (int daysAgo : {170, 60, 3, 2, 1}) ReceiveDaily(kMidJanuary2025 - daysAgo * kDay);
    engine::files::removeFile(Config().GetPuzzlePack(DAILY_PACK_UID)->GetLocalThumbPath(5));
    Me().hasNewDailyPuzzle = true;
  });
  EXPECT_TRUE(player.Sees("PIC_NEW"));
  player.OpenTab("BUTTON_DAILY");
  EXPECT_FALSE(player.Sees("PIC_NEW"));
  EXPECT_THAT(RowTitles(), ElementsAre("January 2025", "November 2024"));

  // The newest has lost its thumbnail, so it is dropped.
  EXPECT_EQ(CountLogged("Daily puzzle error"), 1);
  // Opening the tab again shows that the dropped picture stays away.
  player.OpenTab("BUTTON_DAILY");
  EXPECT_THAT(PicturesIn("January 2025"), ElementsAre("11000/4", "11000/3"));

  for (int pic : {4, 3}) AnswerDelete(DAILY_PACK_UID, pic, "BUTTON_OK");
  EXPECT_THAT(RowTitles(), ElementsAre("November 2024"));
  EXPECT_NEAR(BoxOf(Row("November 2024")).maxY(), 668, 0.2);
  AnswerDelete(DAILY_PACK_UID, 2, "BUTTON_OK");
  EXPECT_THAT(TextsOn(&player.OpenList()), ElementsAre(testing::StartsWith("A new puzzle arrives")));
}

TEST_F(Menus, AFingerKeepsItsDragWhileMonthsJoinTheDailyTab) {
  engine::setCalendar(kMidJanuary2025);
  LaunchAfter([] {
    // Three pictures in each of three months, so three rows are expected in the end.
    for (int daysAgo : {1, 2, 3, 35, 36, 37, 65, 66, 67}) ReceiveDaily(kMidJanuary2025 - daysAgo * kDay);
  });
  // A bare tap, so that the test gets hold of the list while it has only one row.
  Tap(player.Find("BUTTON_DAILY"));
  ASSERT_EQ(player.OpenList().GetListedRows().size(), 1u) << "the older months are still to come";
  Press({600, 300});
  // The other months arrive while the finger is down and still. The position is read after that,
  // so the slide of 100 must move the row by exactly 100, without a jump from the new rows.
  RunFor(1);
  const std::vector<MenuRow*> rows = player.OpenList().GetListedRows();
  ASSERT_EQ(rows.size(), 3u);
  const float top = rows.front()->getPositionY();
  Slide({600, 400});
  EXPECT_NEAR(rows.front()->getPositionY(), top + 100, 0.2);
  Release();
  RunFor(2);
  EXPECT_GT(rows.front()->getPositionY(), top + 100) << "it flings";
}

}  // namespace
