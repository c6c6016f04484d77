/*
 * Checks that a saved profile survives loading and saving, and that damaged or extreme content
 * costs as little as possible. Files are written before Launch or Load, and results are read from
 * the members or from the saved text. Damage to a whole file leads to the backup and then to a new
 * player's values, while damage to one value affects just that value or entry. Saving is held to
 * the same care: it writes nothing before a load and nothing that is not valid JSON.
 */
#include <cmath>

#include "data/data_test.h"

namespace {

namespace files = engine::files;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::Pair;
using ProfileFile = DataTest;

// Every key, each with a value of its own.
constexpr char kFullProfile[] =
    R"({"coins":50.0,"lang":"de","soundVol":0.25,"bgNum":2,"bgPic":3,"prevRouleteTime":4,"incomeVideo":5.5,)"
    R"("launchesNum":6,"advCounter":7,"pfLastTime":8,"pfCompleted":9,"pfDisabled":true,"ssAvailable":false,)"
    R"("interstNum":10,"cpAvailable":false,"firstLaunchTime":11.0,"customUid":12,"dailyUid":13,)"
    R"("prevDailyPuzzleTime":"04-03-2024","fbUid":"f1","fbName":"Zoë \"Z\"","fbIcon":"http://x/y","fbIconTime":14,)"
    R"("exp":15.5,"statLevels":16.0,"statPieces":17.0,"statTime":18.25,"configTime":19,"uid":9007199254740993,)"
    R"("fbRedeemed":true,"hintsPic":20,"hintsSquare":21,"hintsRandom":22,"t1":1,"t2":2,"t3":3,"t4":4,"t5":5,)"
    R"("t6":6,"t7":7,"t8":8,"fbMessageTime":23,"wishList":[4,3],"boughtPacks":[{"uid":2,"ts":5000000000,"type":3}],)"
    R"("progresses":[{"pack":1,"pic":2,"rows":3,"cols":4,"progress":0.5,"ts":1709632831,"rotate":true,"mode":1}],)"
    R"("completedPuzzles":[{"pack":1,"pic":7,"rows":6,"cols":8,"rotate":true,"mode":1,"ts":24,"time":95}],)"
    R"("custom":[{"uid":11,"w":800,"h":600,"ts":25}],"dailyPuzzles":[{"uid":12,"w":640,"h":480,"ts":26,"adv":4}],)"
    R"("accessTime":[{"uid":1,"ts":27},{"uid":2,"ts":28}],"downloads":[{"uid":1,"d":0},{"uid":2,"d":29},)"
    R"({"uid":3,"d":0},{"uid":4,"d":30},{"uid":10000,"d":0},{"uid":11000,"d":0}]})";

TEST_F(ProfileFile, EveryKeyIsLoadedIntoItsMemberAndSavedAsItWas) {
  Write(Profile::GetProfilePath(), kFullProfile);
  Launch();
  // The two file names in this test are spelled out and not taken from Profile, so a changed name,
  // which would cut players off from their saves, makes it fail.
  EXPECT_EQ(files::read(files::writablePath() + "com.quenlor.tumbleharvst_bak.txt"), kFullProfile);

  EXPECT_EQ(LangManager::currentLang, "de");
  // This is 2^53 + 1, which a double cannot hold, so the uid must not pass through one on the way
  // in or out.
  EXPECT_EQ(profile.uid, 9007199254740993);
  EXPECT_EQ(profile.fbName, "Zoë \"Z\"");
  EXPECT_EQ(std::tie(profile.hintsPic, profile.hintsSquare, profile.hintsRandom), std::tuple(20, 21, 22));
  EXPECT_THAT(profile.boughtPacks, ElementsAre(BoughtPack{2, eBoughtType::Free, 5'000'000'000}));
  EXPECT_THAT(profile.progresses,
              ElementsAre(PuzzleProgress{1, 2, 3, 4, 0.5f, 1709632831, true, eGameMode::Jigsaw}));
  EXPECT_THAT(profile.completedPuzzles,
              ElementsAre(CompletedPuzzle{1, 7, 6, 8, true, eGameMode::Jigsaw, 24, 95}));
  EXPECT_THAT(profile.custom, ElementsAre(CustomPuzzle{11, 800, 600, 25}));
  EXPECT_THAT(profile.dailyPuzzles, ElementsAre(DailyPuzzle{12, 640, 480, 26, 4}));

  // With the file gone, the text read below can come only from Save.
  files::removeFile(Profile::GetProfilePath());
  profile.Save();
  EXPECT_EQ(files::read(files::writablePath() + "com.quenlor.tumbleharvest.txt"), kFullProfile);
}

TEST_F(ProfileFile, ANewPlayerHasFiftyCoinsAndNoEmptyLists) {
  // Saving before loading must write nothing, or default values would replace the player's
  // progress.
  profile.Save();
  EXPECT_FALSE(files::fileExists(Profile::GetProfilePath())) << "saved before it was loaded";

  profile.Load(false);
  profile.launchesNum = 3.9;
  profile.Save();
  const std::string saved = profile.GetSaveString();
  // The volume is a float, and 0.8f written as a double has these digits.
  EXPECT_THAT(saved, testing::StartsWith(
                         R"({"coins":50.0,"lang":"en","soundVol":0.800000011920929,"bgNum":1,"bgPic":11,)"));
  // The count is set to 3.9 above and is saved as a whole number, with the fraction cut off.
  EXPECT_THAT(saved, HasSubstr(R"("launchesNum":3,)"));
  // The text ends with the last plain number because lists without entries are left out
  // altogether.
  EXPECT_THAT(saved, testing::EndsWith(R"("t8":0,"fbMessageTime":0})"));
  EXPECT_FALSE(files::fileExists(Profile::GetBackupPath()));
}

TEST_F(ProfileFile, AnUnreadableFileGivesWayToTheBackupAndNeverOverwritesIt) {
  const std::string backup = R"({"coins":7})";
  // The cases are an empty file, one cut off after 200 characters, two valid JSON values that are
  // not objects, and a million open brackets to strain a recursive parser.
  for (const std::string& broken : {std::string(), std::string(kFullProfile, 200), std::string("[1]"),
                                    std::string("12"), std::string(1'000'000, '[')}) {
    // Just the start is shown, as the longest case has a million characters.
    SCOPED_TRACE(broken.substr(0, 20));
    Write(Profile::GetProfilePath(), broken);
    Write(Profile::GetBackupPath(), backup);
    Profile restored;
    restored.Load(false);
    EXPECT_EQ(restored.coins, 7);
    // The broken file must not be copied over the backup, which at this point is the last good
    // save.
    EXPECT_EQ(files::read(Profile::GetBackupPath()), backup);

    Write(Profile::GetBackupPath(), broken);
    Profile fresh;
    fresh.Load(false);
    EXPECT_EQ(fresh.coins, 50);
    // With both files broken the profile still counts as loaded, so the new player's progress can
    // be saved.
    EXPECT_TRUE(fresh.isLoaded);
  }

  // A profile file that is absent is handled like a broken one.
  files::removeFile(Profile::GetProfilePath());
  Write(Profile::GetBackupPath(), backup);
  profile.Load(false);
  EXPECT_EQ(profile.coins, 7);
}

TEST_F(ProfileFile, MistypedAndRepeatedEntriesDoNotSpoilTheRest) {
  Write(Profile::GetProfilePath(),
        R"({"coins":"9","lang":4,"soundVol":1e99,"bgPic":2.5,"exp":30,"hintsPic":1e12,
      "t2":1,"surplus":1,"wishList":[3,"4",3],"progresses":{"pack":1},"completedPuzzles":[null,{"pack":"1","pic":2}],
      "boughtPacks":[{"uid":2},{"uid":2,"type":3}],"custom":[{"uid":1,"ts":5},{"uid":2,"ts":9},{"uid":1,"ts":20}],
      "accessTime":[{"uid":1,"ts":5},{"uid":1,"ts":6}]})");
  Launch();

  EXPECT_EQ(profile.exp, 30);
  // A mistyped coin count becomes 0 and not the 50 of a new player, while the other three get
  // their usual starting values.
  EXPECT_EQ(std::tie(profile.coins, profile.soundVol, profile.bgPic, profile.hintsPic),
            std::tuple(0.0, 0.8f, 11, 10));
  EXPECT_EQ(LangManager::currentLang, "en");
  EXPECT_EQ(profile.t2, 0);
  EXPECT_EQ(profile.firstLaunchTime, kNow);
  EXPECT_THAT(profile.wishList, ElementsAre(3, 3));
  EXPECT_TRUE(profile.progresses.empty());
  // The null entry is dropped, but the entry with a text for its pack stays with that one field at
  // its default.
  EXPECT_THAT(profile.completedPuzzles, ElementsAre(CompletedPuzzle{.pic = 2}));
  // For packs bought twice the first entry wins, so the later type 3 is ignored.
  EXPECT_THAT(profile.boughtPacks, ElementsAre(BoughtPack{2, eBoughtType::Unknown, 0}));
  // Of the two photos numbered 1 the first is kept, with time 5, and photo 2 with time 9 then
  // sorts ahead of it.
  EXPECT_THAT(profile.custom, ElementsAre(CustomPuzzle{.uid = 2, .ts = 9}, CustomPuzzle{.uid = 1, .ts = 5}));
  // Access times work the other way round: the later entry replaces the earlier.
  EXPECT_THAT(profile.accessTime, ElementsAre(Pair(1, 6)));

  profile.Save();
  // Keys the profile does not know are not carried over into the next save.
  EXPECT_THAT(profile.GetSaveString(), Not(HasSubstr("surplus")));
}

// The level and the menus do their sums with these in whole numbers.
TEST_F(ProfileFile, NumbersBeyondWhatTheScreensSumInWholeNumbersCountAsAbsent) {
  Write(Profile::GetProfilePath(),
        R"({"exp":-1e308,"coins":1e300,"statLevels":7,"customUid":9223372036854775807,"dailyUid":0,
      "hintsPic":-1,"hintsSquare":100000001,"hintsRandom":100000000,"bgPic":-1,
      "progresses":[{"pack":1,"pic":2,"rows":-2147483648,"cols":6}],"completedPuzzles":[{"pack":1,"rows":4,"cols":1e6}],
      "custom":[{"uid":1,"w":-2147483648,"h":297,"ts":1}],"dailyPuzzles":[{"uid":2,"w":8192,"h":8193,"ts":1,"adv":-1}]})");
  Launch();
  EXPECT_EQ(std::tie(profile.exp, profile.coins, profile.statLevels),
            std::tuple(1.0, 0.0, 7.0));  // a new player's experience
  // The upper limit of 100,000,000 hints is itself allowed. One more, or a negative count, gives
  // the starting value for that kind of hint.
  EXPECT_EQ(std::tie(profile.hintsPic, profile.hintsSquare, profile.hintsRandom),
            std::tuple(10, 5, 100000000));
  EXPECT_EQ(profile.bgPic, 11) << "the board would have no background";
  // A new photo or daily puzzle must not take the number of one that is kept.
  EXPECT_EQ(std::tie(profile.customUid, profile.dailyUid), std::tuple(2, 3));
  ASSERT_EQ(profile.progresses.size(), 1u);
  // Only the number out of range becomes 0, and the entry keeps its other fields.
  EXPECT_EQ(std::tie(profile.progresses[0].rows, profile.progresses[0].cols), std::tuple(0, 6));
  ASSERT_EQ(profile.completedPuzzles.size(), 1u);
  EXPECT_EQ(std::tie(profile.completedPuzzles[0].rows, profile.completedPuzzles[0].cols), std::tuple(4, 0));
  // A picture is no larger than the game can show, and its tile is in proportion.
  EXPECT_THAT(profile.custom, ElementsAre(CustomPuzzle{.uid = 1, .h = 297, .ts = 1}));
  // A side of 8192 is accepted and 8193 is not, so the height falls back to its default while the
  // width stays.
  EXPECT_THAT(profile.dailyPuzzles, ElementsAre(DailyPuzzle{.uid = 2, .w = 8192, .ts = 1, .adv = -1}));
}

TEST_F(ProfileFile, NumbersThatPlayRaisedPastTheirBoundsAreSavedAtTheBound) {
  Launch();
  profile.exp = 3e9;
  profile.customUid = int64_t{1} << 40;
  profile.Save();
  // The experience stops at 2^31 - 1. The photo number may be one higher, since it is the next to
  // be given and not one in use.
  EXPECT_THAT(profile.GetSaveString(),
              AllOf(HasSubstr(R"("exp":2147483647.0)"), HasSubstr(R"("customUid":2147483648)")));
}

TEST_F(ProfileFile, AProfileWithANaNLeavesTheLastSaveAlone) {
  Launch();
  profile.Save();
  const std::string saved = profile.GetSaveString();
  // JSON has no way to write NaN, so Save has to give up as a whole and leave the earlier text in
  // place.
  profile.statTime = NAN;
  profile.Save();
  EXPECT_EQ(profile.GetSaveString(), saved);
}

}  // namespace
