/*
 * Checks the player's profile and the granting of packs. A test fills the profile directly, or
 * calls Launch first where it needs the configured packs, and then compares returned values, the
 * bytes of a saved file or the calls that reached services. Both fixture names stand for the same
 * DataTest, so the two groups differ in subject and not in set-up.
 */
#include "data/data_test.h"
#include "data/grant_pack.h"

namespace {

namespace files = engine::files;
using testing::ElementsAre;
using testing::Field;
using ProfileRecords = DataTest;

constexpr eGameMode kJigsaw = eGameMode::Jigsaw;

TEST_F(ProfileRecords, ExperienceGivesTheLevelAndTheWayThroughIt) {
  EXPECT_EQ(profile.GetLevel(), 1) << "without a table";
  // The expected values fit just the rows 1;0, 2;100, 3;250 and 4;500. The first row, the blank
  // lines, the heading in the middle and the row without a level must therefore change nothing,
  // and both line endings and a third column must be accepted.
  AddAsset("data/player_level.csv", "9;9\r\n1;0\r\n\r\nLv;Exp\n2;100;more\n;7\n3;250\n\n4;500");
  profile.LoadLevelItems();

  struct Case {
    double exp;
    int level;
    float progress, span, into;
  };
  // Level 2 runs from 100 to 250, so 175 is 75 into a span of 150, or 0.5. The last level has no
  // next threshold: its progress is 1.
  for (const Case& expected : {Case{0, 1, 0, 100, 0}, Case{175, 2, 0.5f, 150, 75}, Case{250, 3, 0, 250, 0},
                               Case{500, 4, 1, 501, 501}}) {
    profile.exp = expected.exp;
    // No case expects -1, so an output left unwritten shows up.
    float progress = -1, span = -1, into = -1;
    EXPECT_EQ(profile.GetLevel(&progress, &span, &into), expected.level);
    EXPECT_EQ(std::tie(progress, span, into), std::tie(expected.progress, expected.span, expected.into));
  }
  EXPECT_EQ(profile.GetLevelForExp(249.5f), 2);
}

TEST_F(ProfileRecords, ProgressIsKeptByPictureAndSize) {
  profile.AddOrUpdateProgress(1, 2, 3, 4, 0.1f, 10, true, kJigsaw, true);
  profile.AddOrUpdateProgress(1, 2, 6, 8, 0.2f, 20, false, kJigsaw, true);
  profile.AddOrUpdateProgress(1, 2, 3, 4, 0.3f, 30, false, kJigsaw, true);
  // The third call replaced the 0.1 and the 10 of the first, yet the flag stays true although
  // false was passed.
  EXPECT_EQ(*profile.GetPuzzleProgress(1, 2), (PuzzleProgress{1, 2, 3, 4, 0.3f, 30, true, kJigsaw}));

  profile.DeleteProgress(1, 2);
  EXPECT_EQ(profile.GetPuzzleProgress(1, 2)->rows, 6);
  profile.DeleteProgress(1, 2);
  // One call deletes one size. With none left the result is still a record that can be read,
  // marked by pack -1.
  EXPECT_EQ(profile.GetPuzzleProgress(1, 2)->pack, -1);
}

TEST_F(ProfileRecords, DeletingABoardRewritesTheFileOnlyWhenItHoldsThatBoard) {
  Launch();
  const std::string path = Pack(1).GetPackProfilePath();
  // None of these holds an object under 1_2. A rewrite drops the spaces, as the last expectation
  // shows, so equal text means an untouched file.
  for (const char* text :
       {"{ broken", "[ ]", R"({ "progresses": 1 })", R"({ "progresses": { "1_7": {} } })"}) {
    Write(path, text);
    profile.DeleteProgressFromPack(1, 2);
    EXPECT_EQ(files::read(path), text);
  }
  Write(path, R"({ "other": 1, "progresses": { "1_2": {}, "1_7": { "x": [0.30000001192092898] } } })");
  profile.DeleteProgressFromPack(1, 2);
  EXPECT_EQ(files::read(path), R"({"other":1,"progresses":{"1_7":{"x":[0.30000001192092898]}}})");
}

TEST_F(ProfileRecords, AFinishedPuzzleKeepsItsFirstDateAndBestTime) {
  const auto finish = [&](int pic, int rows, bool rotate, int64_t ts, int64_t time) {
    return profile.AddCompletedPuzzle(12, pic, rows, 8, ts, time, rotate, kJigsaw, true);
  };
  // The return value is the best time so far, or -1 for a first finish. Another rotation or size
  // starts a record of its own.
  EXPECT_EQ(finish(3, 6, true, 1, 300), -1);
  EXPECT_EQ(finish(3, 6, true, 2, 95), 300);
  EXPECT_EQ(finish(3, 6, true, 3, 400), 95);
  EXPECT_EQ(profile.completedPuzzles[0].ts, 1);
  EXPECT_EQ(finish(3, 6, false, 4, 100'000), -1);
  EXPECT_EQ(finish(3, 9, false, 5, 7), -1);
  profile.AddCompletedPuzzle(DAILY_PACK_UID, 1, 6, 8, 6, 50, false, kJigsaw, true);

  const auto at = [](int64_t ts) { return Field(&CompletedPuzzle::ts, ts); };
  EXPECT_THAT(profile.GetCompletedPuzzle(12, 3, 0, 0), ElementsAre(at(1), at(4)));
  EXPECT_THAT(profile.GetCompletedPuzzle(12, 3, 9, 8), ElementsAre(at(5)));
  EXPECT_EQ(profile.GetCompletedPuzzlesFromPack(12), 1);
  // The first entry reads 0012 003 06 08 1 00095: pack, picture, rows, columns, rotation, time.
  // The time of 100'000, which would need a sixth digit, and the daily puzzle are absent.
  EXPECT_EQ(profile.GetCompletedLevelsString(), R"({"completed":["00120030608100095","00120030908000007"]})");
}

TEST_F(ProfileRecords, TheWishListHoldsEachPackOnce) {
  for (int uid : {4, 2, 4, 3}) profile.AddToWishList(uid);
  profile.RemoveFromWishList(2);
  profile.RemoveFromWishList(9);
  EXPECT_THAT(profile.wishList, ElementsAre(4, 3));
}

TEST_F(ProfileRecords, ReportsTellWhatThePlayerOwns) {
  profile.firstLaunchTime = 86'400.5;
  Launch();
  GrantPack("two", eBoughtType::Coins);
  GrantPack("three", eBoughtType::Free);
  profile.AddPackToBought(99, kNow, eBoughtType::Coins);
  Pack(3).CreateLocalDir();
  Write(Pack(3).GetLocalPicPath(1), "picture");
  profile.uid = 77;

  // The free pack 3 and the unlisted pack 99 are left out.
  EXPECT_EQ(profile.GetBoughtJson(), R"({"packs":[{"uid":2,"ts":1709632830,"type":2}]})");
  EXPECT_EQ(profile.GetFeedbackString(),
            "Android v.1.2\nTime: 05-03-2024, 10:00:30\tde\nUnique id:device-7\nAdv id : adv-9\n"
            "Config version: 3, file not exists\nCoins: 50.000000\t HiRes:yes\n"
            "FirstLaunch : 86400(02-01-1970, 00:00:00)\nUID: 77\n\n"
            "Pack\t\tStatus\tType\tTime\t\t\tDownl\tPrice\n"
            "Pack 1\tV\t0\t01-01-1970, 00:00:00\tV\t\n"
            "Pack 2\tV\t2\t05-03-2024, 10:00:30\tX\t1.99\n"
            "Pack 3\tV\t3\t05-03-2024, 10:00:30\tV\t0\n"
            "Pack 4\tX\t0\t01-01-1970, 00:00:00\tX\t\n"
            "Pack 10000\tX\t0\t01-01-1970, 00:00:00\tX\t\n"
            "Pack 11000\tX\t0\t01-01-1970, 00:00:00\tX\t\n");
}

using Grant = DataTest;

TEST_F(Grant, APackIsStillOwnedAfterARestart) {
  // The grant is made in InOwnProcess and checked after a second Launch, so ownership has to come
  // from what was saved.
  InOwnProcess([&] {
    Launch();
    GrantPack("two", eBoughtType::Coins);
    EXPECT_THAT(services.calls, ElementsAre("show 2", "stat { 2 }", "packBought sku=two type=2"));
    EXPECT_EQ(config.GetCategory(1)->shopCount, 1);
    return "";
  });
  Launch();
  EXPECT_TRUE(Pack(2).IsAvailable());
  EXPECT_EQ(Pack(2).boughtTime, kNow);
  EXPECT_EQ(Pack(2).accessTime, kNow);
  EXPECT_FALSE(Pack(3).IsAvailable());

  engine::setCalendar(kNow + 5);
  GrantPack("two", eBoughtType::Free);
  // A second grant, later and of another type, changes neither the type nor the time of the first.
  EXPECT_THAT(profile.boughtPacks, ElementsAre(BoughtPack{2, eBoughtType::Coins, kNow}));
}

TEST_F(Grant, OnlyADownloadablePackCanBeGranted) {
  Launch();
  // Product ids are matched by case: "two" is granted above, "Two" is not.
  for (const char* productId : {"", "one", "Two", "nothing"}) GrantPack(productId, eBoughtType::Free);
  EXPECT_TRUE(profile.boughtPacks.empty());
  EXPECT_TRUE(services.calls.empty());
  EXPECT_EQ(profile.GetSaveString(), "");
}

}  // namespace
