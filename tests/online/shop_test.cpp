// The whole game against content servers, good and bad.

#include <gmock/gmock.h>

#include <filesystem>

#include "data/config_loader.h"
#include "data/profile.h"
#include "engine/base/log.h"
#include "engine/files/files.h"
#include "engine/files/zip_archive.h"
#include "engine/net/http.h"
#include "frontend/dialogs/loading_sprite.h"
#include "frontend/menu/main_menu.h"
#include "frontend/menu/pack_info_layer.h"
#include "frontend/menu/tiles/pack_face_node.h"
#include "frontend/menu/tiles/pack_info_item.h"
#include "frontend/menu/tiles/preview_line_item.h"
#include "level/level_layer.h"
#include "online/download_dialog.h"
#include "online/download_manager.h"
#include "player/game.h"
#include "player/layout_faults.h"
#include "support/full_disk.h"
#include "support/http_server.h"
#include "support/nginx.h"
#include "support/zip_writer.h"
#include "ui/layout/mox_layout.h"

namespace {

namespace files = engine::files;
using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;
using Fault = HttpServer::Fault;

// The pack that the tests buy and download. Its number is also part of the published paths, as in
// pack9/pack9-sd.zip.
constexpr int kPaidPack = 9;

// Drives the whole game through buying, downloading and playing. Each test decides which content
// servers the game knows, by the device it launches or by changing packServers later, and the
// helpers then act as the player would, tapping and waiting for what appears on screen.
class Shop : public Game {
 protected:
  // The configuration must be loaded and know the pack, because the pointer is used unchecked.
  static const PuzzlePack& Pack(int uid = kPaidPack) {
    return *ConfigLoader::GetInstance()->GetPuzzlePack(uid);
  }

  static std::string PublishedArchive() {
    return files::read(PackageRoot() +
                       engine::format("content/packs/pack%d/pack%d-sd.zip", kPaidPack, kPaidPack));
  }

  // Waits for the download dialog to end and closes it. Returns what it said.
  std::string SeeDownloadThrough() {
    // The button is hidden while a download runs, so its appearance marks the end, good or bad.
    player.WaitUntil("the download", [this] { return player.Sees("BUTTON_OK"); });
    player.WaitFor("BUTTON_OK");
    EXPECT_THAT(FindLayoutFaults(player.TopScreen()), IsEmpty());
    // Title and message are read before the tap, as they go away with the dialog. Success reads
    // "Ready to play! 100%".
    const std::string said = player.Read("TEXT_TITLE") + " " + player.Read("TEXT_PROGRESS");
    SaveScreenshot(player.Sees("PIC_FAILED") ? "download-failed" : "download-done");
    player.Tap("BUTTON_OK");
    player.WaitUntil("the dialog to close", [this] { return !Scene().downloadDialog; });
    return said;
  }

  // Opens the dialog directly, without a purchase, so it works however often a test repeats it.
  std::string Download() {
    Scene().ShowDownloadDialog(kPaidPack);
    return SeeDownloadThrough();
  }

  // The topmost cover of a pack in the open tab.
  PackFaceNode* WaitForCover(int uid) {
    PackFaceNode* found = nullptr;
    player.WaitUntil("the cover", [&] {
      // Searched anew on each try, since covers can appear or be built while waiting. The first
      // match is kept, and the menu still owns it.
      for (PackFaceNode* face : NodesBelow<PackFaceNode>(Scene().mainMenu)) {
        if (!found && face->GetPackUid() == uid && face->IsBuilt() && IsShown(face)) found = face;
      }
      return found != nullptr;
    });
    return found;
  }

  void OpenPack(int uid) {
    PackFaceNode* cover = WaitForCover(uid);
    RunFor(1);
    Tap(cover);
    player.WaitFor("BUTTON_CLOSE");
    RunFor(1);
  }

  void Buy() {
    player.Tap("BUTTON_SHOP");
    OpenPack(kPaidPack);
    player.Tap("BUTTON_BUYCOINS");
  }

  // It follows the download of a pack that was paid for.
  void DeclineInvitation() {
    ASSERT_NE(Scene().messageBoxFB, nullptr);
    player.Tap("BUTTON_CLOSE");
    RunFor(1);
  }

  void PlayPicture(engine::Node* tile) {
    Tap(tile);
    player.Tap("BUTTON_PLAY");
    player.WaitForPuzzle();
    EXPECT_FALSE(Scene().levelLayer->regions.empty());
  }

  // Whatever is queued from now on waits behind a file that has failed once.
  static void HoldQueue() {
    DownloadManager& queue = *DownloadManager::GetInstance();
    // Set before the download is queued: this one still starts in an empty queue and fails, but
    // nothing may follow it until Resume().
    queue.hold = true;
    queue.StartDownload(eDownloadType::Cover, {HttpServer::DeadUrl("/")}, files::writablePath() + "never", -1,
                        -1);
  }

  static bool HasSpinner(engine::Node* node) { return !NodesBelow<LoadingSprite>(node).empty(); }
};

TEST_F(Shop, APlayerBuysAPackSeesItDownloadAndPlaysIt) {
  const Nginx nginx;
  player.Launch({.contentServers = {nginx.Url()}});
  Buy();
  // The price is taken at once, while the download is still running.
  EXPECT_EQ(Profile::GetInstance()->coins, 50 - Pack().coinsprice);
  ASSERT_NE(Scene().downloadDialog, nullptr);
  EXPECT_FALSE(player.Sees("BUTTON_OK"));

  EXPECT_EQ(SeeDownloadThrough(), "Ready to play! 100%");
  EXPECT_TRUE(Pack().CheckPicturesDownloaded());
  // Compared inside EXPECT_TRUE so that a mismatch doesn't print two whole archives.
  EXPECT_TRUE(files::read(Pack().GetLocalArchivePath()) == PublishedArchive());
  DeclineInvitation();

  OpenPack(kPaidPack);
  // A pack whose pictures are all there offers no download any more.
  EXPECT_FALSE(player.Sees("BUTTON_DOWNLOAD"));
  PlayPicture(Scene().packInfoLayer->GetItems().at(0));
  EXPECT_EQ(Scene().levelLayer->packUid, kPaidPack);
}

TEST_F(Shop, CoversAndThumbnailsReplaceTheirSpinners) {
  AddAsset("Packs/shop/prev9-sd.png", "");  // as if the package had no cover for it
  const Nginx nginx;
  // The first server is dead, so the pictures can only come from the second.
  player.Launch({.contentServers = {HttpServer::DeadUrl("/"), nginx.Url()}});
  // Held, so that the spinners can be seen first.
  DownloadManager& queue = *DownloadManager::GetInstance();
  // Held before the shop opens, or the cover could arrive before its spinner is looked at.
  HoldQueue();
  player.Tap("BUTTON_SHOP");
  PackFaceNode* cover = WaitForCover(kPaidPack);
  EXPECT_TRUE(HasSpinner(cover));
  queue.Resume();
  player.WaitUntil("the cover's picture", [&] { return !HasSpinner(cover); });

  // The queue went on after Resume(), so it is held once more for the thumbnails.
  HoldQueue();
  OpenPack(kPaidPack);
  PackInfoItem* tile = Scene().packInfoLayer->GetItems().at(0);
  EXPECT_TRUE(HasSpinner(tile));
  queue.Resume();
  player.WaitUntil("the thumbnails", [&] { return !HasSpinner(Scene().packInfoLayer); });
  EXPECT_TRUE(tile->HasThumbnail());
}

TEST_F(Shop, TheDailyPuzzleArrivesAndIsPlayed) {
  // Which daily puzzle is due depends on the local day. In UTC the clock set below stands at
  // 10:00:30 on the day whose puzzle the server publishes. Both have to be set before the game
  // starts.
  setenv("TZ", "UTC", 1);
  engine::setCalendar(1'709'632'830);
  const Nginx nginx;
  nginx.AddDailyPuzzle("2024-03-05");
  player.Launch({.contentServers = {nginx.Url()}});
  player.WaitUntil("the daily puzzle's badge", [this] { return player.Sees("PIC_NEW"); });

  player.Tap("BUTTON_DAILY");
  RunFor(1);
  std::vector<PreviewLineItem*> tiles = NodesBelow<PreviewLineItem>(Scene().mainMenu);
  ASSERT_EQ(tiles.size(), 1u);
  PlayPicture(tiles[0]);
  EXPECT_EQ(Scene().levelLayer->packUid, DAILY_PACK_UID);
}

TEST_F(Shop, AServerThatFailsGivesWayToTheNext) {
  // Shortens the wait for the server that goes silent, which otherwise lasts as long as the
  // default limit.
  engine::http::setLimits({.stall = 1s});
  const Nginx nginx;
  // The archive itself is good both times. Only the path decides whether the transfer goes silent
  // or ends early.
  const HttpServer faulty([archive = PublishedArchive()](const HttpServer::Request& request) {
    return HttpServer::Reply{.body = archive,
                             .fault = request.path.starts_with("/stall") ? Fault::Stall : Fault::CutShort};
  });
  player.Launch();
  // The first server is in turn unreachable, without the file, silent midway and cut off midway.
  // Each time the second has to deliver the whole pack.
  for (const std::string& first :
       {HttpServer::DeadUrl("/"), nginx.Url() + "missing/", faulty.Url("/stall/"), faulty.Url("/cut/")}) {
    SCOPED_TRACE(first);
    // Without this, the pictures of the round before would satisfy the check below even if nothing
    // had been downloaded.
    Pack().DeletePackContent();
    ConfigLoader::GetInstance()->packServers = {first, nginx.Url()};
    EXPECT_EQ(Download(), "Ready to play! 100%");
    EXPECT_TRUE(Pack().CheckPicturesDownloaded());
  }
  // One request for each of its two rounds: after a fault the game moves on and doesn't ask the
  // same server again.
  EXPECT_EQ(faulty.Requests().size(), 2u);
}

TEST_F(Shop, WithEveryServerDownTheDialogSaysSoAndALaterTryWorks) {
  player.Launch({.contentServers = {HttpServer::DeadUrl("/"), HttpServer::DeadUrl("/")}});
  // The purchase stands although the download fails, so further down the pack can be fetched
  // without paying again.
  Buy();
  EXPECT_THAT(SeeDownloadThrough(), StartsWith("Download failed "));
  DeclineInvitation();

  // A reference to the list the game uses, so each change counts for the next download.
  std::vector<std::string>& servers = ConfigLoader::GetInstance()->packServers;
  servers.clear();
  EXPECT_EQ(Download(), "Download failed No content server");
  // Here 404 is the number of a pack that doesn't exist, not an HTTP status.
  Scene().ShowDownloadDialog(404);
  EXPECT_EQ(SeeDownloadThrough(), "Download failed Puzzle pack doesn't exist (404)");
  // The menu's own downloads wait while a dialog is at work. They have to fail and leave the queue
  // before a working server is set.
  player.WaitUntil("the queue to go on", [] { return DownloadManager::GetInstance()->GetQueueSize() == 0; });

  const Nginx nginx;
  servers = {nginx.Url()};
  OpenPack(kPaidPack);
  player.Tap("BUTTON_DOWNLOAD");
  EXPECT_EQ(SeeDownloadThrough(), "Ready to play! 100%");
  EXPECT_FALSE(player.Sees("BUTTON_DOWNLOAD"));
}

TEST_F(Shop, TheDialogWaitsForTheQueueAndIsHandedTheTurnOnce) {
  const HttpServer server([archive = PublishedArchive()](const HttpServer::Request& request) {
    return HttpServer::Reply{.body = request.path.ends_with(".zip") ? archive : "a cover"};
  });
  player.Launch();
  ConfigLoader::GetInstance()->packServers = {server.Url("/")};
  DownloadManager& queue = *DownloadManager::GetInstance();
  const auto add = [&](const std::string& name) {
    queue.StartDownload(eDownloadType::Cover, {server.Url("/" + name)}, files::writablePath() + name, -1, -1);
  };

  // Keeps the queue busy, so the dialog has to wait for its turn.
  add("first");
  Scene().ShowDownloadDialog(kPaidPack);
  player.WaitUntil("the unpacking", [this] { return CountLogged("after zip") == 1; });
  // Into an empty queue, so it starts at once and its end hands over again.
  add("second");
  // Waits behind "second". When that one ends, the dialog is given the turn again in the middle of
  // unpacking and must not begin a second time.
  add("third");
  ASSERT_TRUE(engine::http::waitUntilIdle(30s));
  Step();
  // Only "third" is left: it stays in the queue until the dialog is done.
  EXPECT_EQ(queue.GetQueueSize(), 1);
  EXPECT_EQ(SeeDownloadThrough(), "Ready to play! 100%");
  player.WaitUntil("the queue to go on", [&] { return queue.GetQueueSize() == 0; });

  std::vector<std::string> paths;
  for (const auto& request : server.Requests()) paths.push_back(request.path);
  // The archive is asked for once, in its turn after "first", and "third" comes last.
  EXPECT_THAT(paths, ElementsAre("/first", "/packs/pack9/pack9-sd.zip", "/second", "/third"));
}

TEST_F(Shop, TheDialogShowsHowFarItIsAndCannotBeClosedMeanwhile) {
  const HttpServer slow([](const HttpServer::Request& request) -> HttpServer::Reply {
    if (!request.path.ends_with(".zip")) return {.status = 404};
    // The body is 3 MiB, and the transfer goes silent halfway, so the progress stands still at
    // 1.50 of 3.00 and can be compared exactly.
    return {.body = std::string(3 << 20, 'x'), .fault = Fault::Stall};
  });
  player.Launch({.width = 1920, .height = 1080, .language = "de", .contentServers = {slow.Url("/")}});
  Scene().ShowDownloadDialog(kPaidPack);
  player.WaitUntil("half of it", [this] { return player.Read("TEXT_PROGRESS") == "50.0% (1.50Mb/3.00Mb)"; });
  RunFor(1);
  SaveScreenshot("download-running");

  // Aimed at the place of the button, which isn't shown during a download. The dialog must still
  // be open two frames later.
  Tap(Scene().downloadDialog->GetLayout()->GetLayoutItem("BUTTON_OK"));
  Step(2);
  EXPECT_NE(Scene().downloadDialog, nullptr);
}

// Feeds archives made by hand through the same download dialog and looks at what is left in the
// pack's folder. The game is launched in the constructor because Pack() needs the loaded
// configuration.
class Archive : public Shop {
 protected:
  Archive() { player.Launch(); }

  std::string DownloadOf(const std::string& archive) {
    // The handler refers to the parameter, which outlives the server. Download() returns only
    // after the dialog has closed, so the server is there for the whole transfer.
    const HttpServer server([&](const HttpServer::Request&) { return HttpServer::Reply{.body = archive}; });
    ConfigLoader::GetInstance()->packServers = {server.Url("/")};
    return Download();
  }

  static std::vector<std::string> Unpacked() {
    std::vector<std::string> names = files::listFiles(Pack().GetLocalDir());
    // The downloaded archive lies in the same folder under this name and is no unpacked picture.
    std::erase(names, "pack9.zip");
    return names;
  }
};

TEST_F(Archive, OnlyItsPicturesAreUnpackedAndNoneThroughALink) {
  const std::string outside = files::writablePath() + "outside.jpg";
  ASSERT_TRUE(files::write(outside, "mine"));
  Pack().CreateLocalDir();
  // One link has the picture's own name, the other that name with ".tmp" added. Writing through
  // either would overwrite the file outside.
  for (const char* name : {"/1.jpg", "/1.jpg.tmp"})
    std::filesystem::create_symlink(outside, Pack().GetLocalDir() + name);

  // The text file and the GIF are left out, while "2.png.bak" is unpacked. "more.jpg/" is a folder
  // despite its name, and the two dots in "3..jpg" are part of a file name, not a step up.
  EXPECT_EQ(DownloadOf(MakeZip({{"1.jpg", "one"},
                                {"profile.txt", "{}"},
                                {"a.gif", "a"},
                                {"2.png.bak", "two"},
                                {"more.jpg/", ""},
                                {"more/3..jpg", "three"}})),
            "Ready to play! 100%");
  EXPECT_THAT(Unpacked(), ElementsAre("1.jpg", "2.png.bak"));
  EXPECT_EQ(files::read(Pack().GetLocalDir() + "/1.jpg"), "one");
  EXPECT_EQ(files::read(Pack().GetLocalDir() + "/more/3..jpg"), "three");
  EXPECT_EQ(files::read(outside), "mine");
}

TEST_F(Archive, ABrokenOrHostileOneWritesNothing) {
  const std::string outside = files::writablePath() + "outside.jpg";
  Pack().CreateLocalDir();
  // Leads from the pack's folder to the one above that holds outside.jpg, so a path can escape
  // without any "..".
  std::filesystem::create_directory_symlink(files::writablePath(), Pack().GetLocalDir() + "/link");
  std::string damaged = MakeZip({{"1.jpg", "a picture"}});
  // Changes one byte of the content. Names and sizes still fit, so only the checksum can tell.
  damaged[damaged.find("a picture")] = 'A';

  // In turn: no archive, one without pictures, a wrong checksum, then names that lead outside by
  // "..", by an absolute path, through the link, and by ".." behind a harmless folder. The last
  // picture is one byte over the largest size allowed. In the fourth a good picture comes first,
  // and it must not stay behind either.
  for (const std::string& archive :
       {std::string("no archive"), MakeZip({{"notes.txt", "x"}}), damaged,
        MakeZip({{"1.jpg", "x"}, {"../../outside.jpg", "x"}}), MakeZip({{outside, "x"}}),
        MakeZip({{"link/outside.jpg", "x"}}), MakeZip({{"./link/./outside.jpg", "x"}}),
        MakeZip({{"more/../../../outside.jpg", "x"}}),
        MakeZip({{"1.jpg", std::string(engine::ZipArchive::kLargestEntry + 1, 0)}})}) {
    EXPECT_THAT(DownloadOf(archive), StartsWith("Download failed Zip archive corrupted ("));
    EXPECT_THAT(Unpacked(), IsEmpty());
    EXPECT_FALSE(files::fileExists(outside));
  }
}

TEST_F(Archive, AFullDiskIsAFailureAndLeavesNoHalfPicture) {
  const std::string archive = MakeZip({{"1.jpg", "small"}, {"2.jpg", std::string(8 << 20, 'x')}});
  // Room enough for the first picture, but 2.jpg is twice as large as the limit. The finished
  // picture stays, and nothing of the other may remain under any name.
  const FullDisk disk(4 << 20);
  EXPECT_EQ(DownloadOf(archive), "Download failed Can't write file (2.jpg)");
  EXPECT_THAT(Unpacked(), ElementsAre("1.jpg"));
}

}  // namespace
