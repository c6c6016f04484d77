// What comes to the player from outside the catalogue: photos, daily puzzles, their picture and reminders.

#include "core/base/base64.h"
#include "data/data_test.h"
#include "support/http_server.h"
#include "ui/mox_shared_settings.h"

namespace {

namespace files = engine::files;
using testing::ElementsAre;
using testing::Field;
using testing::HasSubstr;

// JPEG has no alpha channel, hence the conversion to RGB. Equal sizes give equal bytes, which lets
// a test compare a stored file with a fresh call.
std::string Jpeg(int width, int height) { return engine::encodeJpeg(SolidImage(width, height, {}).toRgb()); }

std::string Base64(const std::string& bytes) {
  return base64_encode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

// The thumbnail is always a proper image, so a test can spoil the picture alone.
std::string DailyFile(const std::string& picture) {
  return "<daily adv='4'><thumb>" + Base64(Jpeg(8, 6)) + "</thumb><img>" + Base64(picture) + "</img></daily>";
}

auto Numbered(int n) { return Field(&PicInfo::n, n); }

using Photos = DataTest;

TEST_F(Photos, AreListedNewestFirstAndDeletedWithAllThatIsTheirs) {
  Launch();
  // This is a copy, used just for its paths, while the checks ask for the pack again to see its
  // current pictures.
  const PuzzlePack pack = Pack(CUSTOM_PACK_UID);
  for (int id : {1, 2}) {
    Write(pack.GetLocalPicPath(id), "picture");
    Write(pack.GetLocalThumbPath(id), "thumbnail");
    // Each photo gets its own second, which gives the newest-first order something to sort by.
    engine::setCalendar(kNow + id);
    config.ExportCustomPuzzle(id, 800, 600);
  }
  EXPECT_THAT(Pack(CUSTOM_PACK_UID).pics, ElementsAre(PicInfo{2, 800, 600, -1}, Numbered(1)));
  // The saved number is the next one to hand out, one above the highest photo so far.
  EXPECT_THAT(profile.GetSaveString(), HasSubstr(R"("customUid":3,)"));
  EXPECT_THAT(services.calls, ElementsAre("photo tab", "photo tab"));

  // They were imported in a large window, and are still there in a small one.
  MOXSharedSettings::hiRes = false;
  EXPECT_TRUE(Pack(CUSTOM_PACK_UID).CheckPicturesDownloaded());

  // Progress on a photo is kept in the profile and also in the pack's own file, under pack and
  // picture number. Deleting photo 2 has to clear both, or a trace of it would outlive the
  // picture.
  profile.AddOrUpdateProgress(CUSTOM_PACK_UID, 2, 3, 4, 0.5f, kNow, false, eGameMode::Jigsaw, true);
  Write(pack.GetPackProfilePath(), R"({"progresses":{"10000_2":{}}})");
  config.DeleteCustomPuzzle(2);
  EXPECT_THAT(Pack(CUSTOM_PACK_UID).pics, ElementsAre(Numbered(1)));
  EXPECT_THAT(files::listFiles(pack.GetLocalDir()), ElementsAre("1-thumb.jpg", "1.jpg", "profile.txt"));
  EXPECT_EQ(files::read(pack.GetPackProfilePath()), R"({"progresses":{}})");
  EXPECT_THAT(profile.GetSaveString(), testing::Not(HasSubstr("progresses")));
}

class Daily : public DataTest {
 protected:
  Daily() {
    // The base class has already added a configuration with other servers, so this one must
    // replace it before Launch reads it. The second address is dead, which leaves the live server
    // as the sole source of replies.
    SetContentServers({server.Url("/"), HttpServer::DeadUrl("/")});
    Launch();
  }

  void Fetch() {
    config.LoadDailyPuzzleFromServer();
    AwaitReplies();
  }

  // Declared before the server because the handler reads it at each request. A test may assign a
  // new reply between fetches, and on destruction the server goes first.
  HttpServer::Reply reply{.body = DailyFile(Jpeg(64, 48))};
  HttpServer server{[this](const HttpServer::Request&) { return reply; }};
};

TEST_F(Daily, OneDateGivesOnePuzzleHoweverOftenItIsAskedFor) {
  // The second request starts before the first reply has been handled, so both reach the server.
  // The second reply must then be recognised as the same day's puzzle and add nothing.
  config.LoadDailyPuzzleFromServer();
  Fetch();
  ASSERT_EQ(server.Requests().size(), 2u);
  EXPECT_EQ(server.Requests()[0].path, "/daily/05-03-2024.xml");
  // Width and height match the encoded picture, and the 4 comes from the adv attribute.
  EXPECT_THAT(profile.dailyPuzzles, ElementsAre(DailyPuzzle{1, 64, 48, kNow, 4}));
  EXPECT_EQ(files::read(Pack(DAILY_PACK_UID).GetLocalThumbPath(1)), Jpeg(8, 6));
  // The stored date is what holds back another request that day, even after the puzzle itself is
  // deleted.
  EXPECT_THAT(profile.GetSaveString(), HasSubstr(R"("dailyUid":2,"prevDailyPuzzleTime":"05-03-2024")"));
  EXPECT_TRUE(profile.hasNewDailyPuzzle);
  EXPECT_THAT(services.calls, ElementsAre("daily icon"));

  config.DeleteDailyPuzzle(1);
  Fetch();
  EXPECT_EQ(server.Requests().size(), 2u) << "a deleted puzzle does not come again";

  engine::setCalendar(kNow + kDay);
  config.dailyPuzzle = false;
  Fetch();
  EXPECT_EQ(server.Requests().size(), 2u);

  config.dailyPuzzle = true;
  MOXSharedSettings::hiRes = false;
  Fetch();
  EXPECT_EQ(server.Requests().back().path, "/daily/06-03-2024-sd.xml");
  // The deleted puzzle had number 1, and its number is not given out again.
  EXPECT_THAT(Pack(DAILY_PACK_UID).pics, ElementsAre(Numbered(2)));
  EXPECT_THAT(files::listFiles(Pack(DAILY_PACK_UID).GetLocalDir()),
              ElementsAre("2-sd.jpg", "2-thumb-sd.jpg"));
}

TEST_F(Daily, APuzzleIsAddedOnlyOnceItsFilesAreWhole) {
  const HttpServer::Reply good = reply;
  // In turn: a failed status, XML that is cut off, a document of another kind, and a whole
  // document whose picture does not decode.
  for (const HttpServer::Reply& bad : {HttpServer::Reply{.status = 404},
                                       {.body = "<daily"},
                                       {.body = "<html/>"},
                                       {.body = DailyFile("no picture")}}) {
    reply = bad;
    Fetch();
  }
  reply = good;
  const PuzzlePack pack = Pack(DAILY_PACK_UID);
  for (const std::string& path : {pack.GetLocalPicPath(1), pack.GetLocalThumbPath(1)}) {
    files::removeFile(path);
    files::createDirectory(path);  // in the file's way
    Fetch();
    files::removeDirectory(path);
  }
  // Four bad replies and two blocked files make six requests. A failure must not mark the day as
  // done, otherwise the later fetches would not ask.
  EXPECT_EQ(server.Requests().size(), 6u);
  EXPECT_TRUE(profile.dailyPuzzles.empty());

  Fetch();
  // None of the six failures used up a number, so the first success still gets 1.
  EXPECT_THAT(Pack(DAILY_PACK_UID).pics, ElementsAre(Numbered(1)));
}

TEST_F(Daily, OnceEveryNumberIsGivenNoPuzzleTakesTheLastOnesPlace) {
  // Set after Launch, since loading the profile would overwrite it.
  profile.dailyUid = Profile::kLastPictureNumber;
  Fetch();
  engine::setCalendar(kNow + kDay);
  // The first fetch has taken the last number. The next day's reply finds none left and must leave
  // these files and the puzzle as they are.
  const std::vector<std::string> stored = files::listFiles(Pack(DAILY_PACK_UID).GetLocalDir());
  Fetch();
  EXPECT_EQ(server.Requests().size(), 2u);
  EXPECT_THAT(Pack(DAILY_PACK_UID).pics, ElementsAre(Numbered(int{Profile::kLastPictureNumber})));
  EXPECT_EQ(files::listFiles(Pack(DAILY_PACK_UID).GetLocalDir()), stored);

  // Nor does a photo handed over under a number that no picture can have.
  config.ExportCustomPuzzle(Profile::kLastPictureNumber + 1, 8, 6);
  EXPECT_TRUE(profile.custom.empty());
}

using DailyAcrossARestart = DataTest;

// The file had kept the next number at the last one, so after a restart a daily puzzle took the number of
// one that was deleted. Each life has a server of its own, since a server's threads stay in its process.
TEST_F(DailyAcrossARestart, TheLastNumberIsNotGivenAgainOnceItsPuzzleIsGone) {
  constexpr int kLast = Profile::kLastPictureNumber;
  const HttpServer::Reply reply{.body = DailyFile(Jpeg(64, 48))};
  // The first life runs in a process of its own, so its loader and profile are gone afterwards and
  // only the files on disk reach the second life.
  InOwnProcess([&] {
    HttpServer server{[&](const HttpServer::Request&) { return reply; }};
    SetContentServers({server.Url("/")});
    Launch();
    profile.dailyUid = kLast;
    config.LoadDailyPuzzleFromServer();
    AwaitReplies();
    EXPECT_THAT(Pack(DAILY_PACK_UID).pics, ElementsAre(Numbered(kLast)));
    config.DeleteDailyPuzzle(kLast);
    return "";
  });

  // A new day is needed, because the saved date would otherwise hold back the request and the test
  // would prove nothing about the number.
  engine::setCalendar(kNow + kDay);
  HttpServer server{[&](const HttpServer::Request&) { return reply; }};
  SetContentServers({server.Url("/")});
  Launch();
  config.LoadDailyPuzzleFromServer();
  AwaitReplies();
  EXPECT_EQ(server.Requests().size(), 1u);
  EXPECT_THAT(profile.dailyPuzzles, testing::IsEmpty());
  EXPECT_THAT(files::listFiles(Pack(DAILY_PACK_UID).GetLocalDir()), testing::IsEmpty());
}

TEST_F(Daily, PuzzlesAreKeptFor180Days) {
  const int64_t limit = kNow - 180 * kDay;
  profile.AddDailyPuzzle(1, 8, 6, limit - 1, -1);
  profile.AddDailyPuzzle(2, 8, 6, limit, -1);
  // The smallest 64-bit time shows that the age must not be worked out by a plain subtraction from
  // now, which would overflow.
  profile.AddDailyPuzzle(3, 8, 6, INT64_MIN, -1);
  // Each call reports whether it removed something and takes one puzzle at a time: two true
  // results for puzzles 1 and 3, then false. Puzzle 2 is exactly 180 days old and stays.
  EXPECT_TRUE(config.DeleteOldDailyPuzzles());
  EXPECT_TRUE(config.DeleteOldDailyPuzzles());
  EXPECT_FALSE(config.DeleteOldDailyPuzzles());
  EXPECT_THAT(Pack(DAILY_PACK_UID).pics, ElementsAre(Numbered(2)));
}

using Player = DataTest;

TEST_F(Player, TheirPictureIsFetchedOnceADay) {
  // The address picks the outcome: /me gives a PNG, /gone a 404, and other paths bytes that are no
  // image.
  HttpServer server([](const HttpServer::Request& request) -> HttpServer::Reply {
    if (request.path == "/gone") return {.status = 404};
    return {.body = request.path == "/me" ? engine::encodePng(SolidImage(20, 10, {0, 200, 0, 255})) : "junk"};
  });
  const auto check = [&](int mode, const char* path) {
    profile.fbIcon = server.Url(path);
    config.CheckFBIcon(mode);
    AwaitReplies();
  };
  const std::string path = files::writablePath() + "avatar.jpg";

  check(2, "/me");  // logged out
  profile.fbUid = "f1";
  check(1, "/me");
  EXPECT_TRUE(server.Requests().empty());
  check(2, "/gone");
  // A failed download leaves the time at 0, so the next check may try again at once.
  EXPECT_EQ(profile.fbIconTime, 0);

  check(2, "/me");
  const std::string avatar = files::read(path);
  // FF D8 opens every JPEG, so the PNG that was served has been converted before it was stored.
  EXPECT_TRUE(avatar.starts_with("\xFF\xD8"));
  // The last pixel of the 20 by 10 picture is compared with a tolerance of 4, because JPEG is
  // lossy.
  EXPECT_TRUE(IsNear(engine::decodeImage(avatar).value().colorAt(19, 9), {0, 200, 0, 255}, 4));
  EXPECT_THAT(services.calls, ElementsAre("ask for address", "avatar"));

  engine::setCalendar(kNow + kDay);
  check(2, "/junk");
  // Exactly one day later is still too early, and the time does not move. One second more lets the
  // next request through.
  EXPECT_EQ(profile.fbIconTime, kNow);
  engine::setCalendar(kNow + kDay + 1);
  check(2, "/junk");
  // Bytes that are no image still count as the day's fetch, but the picture already stored is
  // kept.
  EXPECT_EQ(profile.fbIconTime, kNow + kDay + 1);
  EXPECT_EQ(files::read(path), avatar);
}

TEST_F(Player, TheyAreRemindedAtSixInTheEvening) {
  // The reminder's text is found by its row, so blank rows fill the table up to it.
  AddAsset("Lang/strings.csv", "en\n" + std::string(188, '\n') + "Come back");
  LangManager::GetInstance()->Load();
  config.RegisterNotifications();
  // From 10:00 to 18:00 is 28,800 seconds. One day more gives 115,200 and three days more give
  // 288,000, so the 30 seconds past the minute are not taken off. The cancel comes first so that
  // earlier reminders do not pile up.
  EXPECT_THAT(services.calls,
              ElementsAre("cancel", "remind 2 in 115200: Come back|", "remind 3 in 288000: Come back|"));
}

}  // namespace
