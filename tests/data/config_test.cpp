/*
 * Checks how the catalogue and settings are read from XML, fetched from a server and turned into
 * counts, orders and paths. Tests first add assets under the names the loader reads, then call
 * Init or the fixture's Launch, and look at the loader's public tables. Assets added again under
 * the same name take the place of the fixture's, so a test states just the part it is about.
 * Lookups that find nothing are expected to give an entry whose number is -1, not null, which is
 * why results are dereferenced without a check.
 */
#include <filesystem>
#include <set>

#include "data/data_test.h"
#include "data/puzzles_manager.h"
#include "data/server_settings.h"
#include "engine/scene/sprite.h"
#include "support/http_server.h"
#include "ui/mox_shared_settings.h"

namespace {

namespace files = engine::files;
using engine::Size;
using testing::ElementsAre;
using testing::Key;
using Config = DataTest;

// Each group mixes entries that lack an attribute with whole ones, and the whole ones must come
// through. The root element is called "any" here and "config" or "c" elsewhere, so its name does
// not decide whether the file is accepted.
TEST_F(Config, TheMainFileFillsTheTablesAndSkipsWhatIsIncomplete) {
  AddAsset("data/config.xml", R"(<any>
    <settings dailyPuzzle="2" adTJ="0" ts="5000000000" faceSize="300.5x260"/>
    <promos><promo uid="0"/><promo/><promo uid="3" pic="p.png" desc_en="Try" desc_de="Probier"/></promos>
    <badges><badge pack="2"/><badge type="3" pack="2" toTs="9"/><badge type="1" pack="2"/></badges>
    <packServers><server/><server path="http://a/"/></packServers>
    <packServers><server path="http://b/"/></packServers>
    <sortings><catsorting order="2, 1"/><catsorting/><incatsorting order="9"/>
      <incatsorting category="1" order="3,2"/><incatsorting category="1" order="1,"/></sortings>
    <customrows><customrow packs="1"/><customrow position="2" packs="4,2" name_en="Picks"/></customrows>
  </any>)");
  AddAsset("data/Backgrounds.xml", R"(<bgs><bg id="11"/><bg/><bg id="4"/></bgs>)");
  config.Init();
  LangManager::currentLang = "de";

  // A switch that is not in the file, like adVideo, stays on.
  EXPECT_EQ(std::tie(config.dailyPuzzle, config.adTJ, config.adVideo), std::tuple(false, false, true));
  // Five billion does not fit in 32 bits, so the time stamp has to be read as a 64-bit number.
  EXPECT_EQ(config.settingsTs, 5'000'000'000);
  EXPECT_EQ(config.packFaceSize, Size(300.5f, 260));
  ASSERT_EQ(config.promos.size(), 1u);
  EXPECT_EQ(config.promos[0].GetDescriptionForLang(), "Probier");
  // Servers from both packServers blocks end up in one list in file order, and the one without a
  // path adds no address.
  EXPECT_THAT(config.promos[0].GetPictureAddress(),
              ElementsAre("http://a/promos/p.png", "http://b/promos/p.png"));
  EXPECT_EQ(config.GetBadgeItemForPack(2)->type, eBadgeTypes::Best);
  EXPECT_EQ(config.GetBadgeItemForPack(1)->pack, -1);
  EXPECT_THAT(config.categoryOrder, ElementsAre(2, 1));
  // The two rows for category 1 are joined: "3,2" and "1," give 3, 2, 1, and the trailing comma
  // adds no number. The row with order 9 names no category and must not land in category 0.
  EXPECT_THAT(config.GetInCategorySorting(1), ElementsAre(3, 2, 1));
  EXPECT_THAT(config.GetInCategorySorting(0), ElementsAre());
  ASSERT_EQ(config.customRows.size(), 1u);
  // The language is German but the row has just an English name, so GetName falls back to that.
  EXPECT_EQ(config.customRows[0].GetName(), "Picks");
  EXPECT_THAT(config.customRows[0].packs, ElementsAre(4, 2));
  EXPECT_EQ(config.GetCategory(1)->GetNameForLang(), "Meer");
  EXPECT_EQ(config.GetCategory(5)->uid, -1);
  EXPECT_EQ(config.backgrounds.size(), 2u);
  EXPECT_EQ(config.GetBackground(4)->id, 4);
  EXPECT_EQ(config.GetBackground(0)->id, -1);
}

TEST_F(Config, MalformedPacksAndPicturesAreSkipped) {
  AddAsset("data/config.xml", R"(<config><settings faceSize="300"/></config>)");
  // The raw string needs the xml delimiter because a picture list ends in a bracket and a quote,
  // which would close a plain raw string.
  AddAsset("data/PacksConfig.xml", R"xml(<config><packs>
    <pack pics="1(8x6)"/><pack uid="4"/><pack uid="5" sku="old" pics="1(8x6)"/>
    <pack uid="5" pics="1(8x6), 2(8x6x15),3(8x6x),4,5(8),6(8x0),7(8x66,(8x6),,9(),10(4x3)"/>
  </packs></config>)xml");
  config.Init();

  EXPECT_EQ(config.packFaceSize, Size(450, 392));
  // Pack 4 has no pictures and the first pack has no uid, so neither is kept. Of the two packs
  // with uid 5 the later one wins, and the sku of the earlier one finds nothing any more.
  ASSERT_THAT(config.packs, ElementsAre(Key(5)));
  EXPECT_EQ(Pack(5).type, ePackType::Builtin);
  // An entry reads number(width x height), with an optional third value that is -1 when absent or
  // empty, as in 3(8x6x). Dropped are 4 and 5(8) for want of a size, 6(8x0) for its zero height,
  // 7(8x66 for its open bracket, and (8x6) for having no number. The space before 2 does no harm.
  EXPECT_THAT(Pack(5).pics, ElementsAre(PicInfo{1, 8, 6, -1}, PicInfo{2, 8, 6, 15}, PicInfo{3, 8, 6, -1},
                                        PicInfo{10, 4, 3, -1}));
  EXPECT_EQ(config.GetPuzzlePackForSku("old")->uid, -1);
}

TEST_F(Config, ACoverSizeThatIsNoSizeTakesTheDefault) {
  // A size needs two positive, finite numbers of sensible magnitude. "0x300" is zero by 300, yet a
  // number parser that accepts hexadecimal could take it as one value.
  for (const char* size : {"300", "0x300", "nanx300", "300x-1", "5e9x300"}) {
    AddAsset("data/config.xml", engine::format(R"(<config><settings faceSize="%s"/></config>)", size));
    config.Init();
    EXPECT_EQ(config.packFaceSize, Size(450, 392)) << size;
  }
}

TEST_F(Config, OnlyARealConfigurationFromTheServerIsStoredAndItCountsFromTheNextStart) {
  const std::string newer = "<c><packServers><server path='http://new/'/></packServers></c>";
  const std::vector<HttpServer::Reply> replies = {{.body = newer},
                                                  {.body = "<html><body>Please log in</body></html>"},
                                                  {.body = "<c><settings"},
                                                  {.status = 500, .body = "<c><settings/></c>"}};
  // The counter lives inside the mutable lambda, so every request takes the next reply, and at()
  // throws if there are more requests than replies.
  HttpServer server([&, next = size_t{0}](const HttpServer::Request&) mutable { return replies.at(next++); });

  config.Init();
  AwaitReplies();
  EXPECT_TRUE(server.Requests().empty()) << "no server is set";

  ServerSettings::Get().address = server.Url("/");
  for (size_t start = 0; start < replies.size(); ++start) {
    ConfigLoader launched;
    launched.Init();
    AwaitReplies();
    EXPECT_EQ(launched.packServers[0], start == 0 ? "http://a/" : "http://new/");
    EXPECT_EQ(launched.packFaceSize, Size(450, 392));
    // The last three replies are a login page, a cut-off document and a well-formed configuration
    // with status 500. None may replace the copy stored by the first.
    EXPECT_EQ(files::read(files::writablePath() + "configs/config_and_3.xml"), newer);
  }
  const HttpServer::Request request = server.Requests().at(0);
  EXPECT_EQ(request.method + " " + request.path + request.body, "POST /jigsaw/configs/config_and_3.xml");
}

TEST_F(Config, AStoredCopyThatIsNoConfigurationIsDeleted) {
  // One copy does not parse and the other parses but is a web page. In both cases Load must fall
  // back to the packaged file and delete the copy, or it would be tried again at the next start.
  for (const char* stored : {"<c><settings", "<html><body/></html>"}) {
    Write(ConfigLoader::GetLocalConfigPath(), stored);
    config.Load();
    EXPECT_THAT(config.packServers, ElementsAre("http://a/", "http://b/"));
    EXPECT_FALSE(ConfigLoader::IsLocalConfigPathExists());
  }
}

TEST_F(Config, AFolderOfCopiesThatIsALinkGoesButWhatItPointsToStays) {
  const std::string kept = AddAsset("elsewhere/keep.txt", "kept");
  const std::string folder = files::writablePath() + "configs";
  // The link sits exactly where the loader keeps its copies. Clearing that folder must remove the
  // link itself, since following it would delete files elsewhere.
  std::filesystem::create_directory_symlink(std::filesystem::path(kept).parent_path(), folder);
  config.Load();
  EXPECT_EQ(files::read(kept), "kept");
  EXPECT_FALSE(std::filesystem::is_symlink(folder));
  EXPECT_TRUE(files::directoryExists(folder));
}

TEST_F(Config, CountsAndOrdersFollowWhatThePlayerOwnsAndOpens) {
  Launch();
  // PostBuyCheck runs before each reading so that the counts take in what was bought or opened
  // since the last one.
  const auto counts = [&](int category) {
    config.PostBuyCheck();
    return std::pair(config.GetCategory(category)->shopCount, config.GetCategory(category)->availableCount);
  };
  // Category 0 counts the shop packs 2, 3 and 4 whatever their own category. The built-in pack 1
  // is available in category 1 but does not yet count in category 0.
  EXPECT_EQ(counts(0), std::pair(3, 0));
  EXPECT_EQ(counts(1), std::pair(2, 1));

  for (const auto& [uid, count] : {std::pair(2, 5), {3, 9}, {4, 5}, {99, 7}})
    config.SetPackDownloads(uid, count);
  config.SortByDownloads();
  // Pack 3 leads with 9, packs 2 and 4 tie at 5 and keep their order, and the unknown pack 99 does
  // not appear.
  EXPECT_THAT(config.shopOrder, ElementsAre(3, 2, 4));

  std::set<int> offered;
  // If both candidates are equally likely, fifty draws miss one of them about once in 2^49 runs,
  // so the test is steady in spite of the random choice.
  for (int i = 0; i < 50; ++i) offered.insert(config.GetRandomRelatedPuzzlePack(1)->uid);
  EXPECT_THAT(offered, ElementsAre(2, 3));

  // The time used for sorting moves from the catalogue's ts of 20 to the purchase at 30 and then
  // to the last opening at 40. The pack of photos stays at 0 even when opened.
  EXPECT_EQ(Pack(2).GetSortingTS(), 20);
  config.SetPackBought(2, 30);
  EXPECT_EQ(Pack(2).GetSortingTS(), 30);
  for (int uid : {1, 2, CUSTOM_PACK_UID}) profile.UpdatePackAccessTime(uid, 40);
  EXPECT_EQ(Pack(2).GetSortingTS(), 40);
  EXPECT_EQ(Pack(CUSTOM_PACK_UID).GetSortingTS(), 0);
  EXPECT_EQ(counts(0), std::pair(2, 2));
  EXPECT_EQ(counts(1), std::pair(1, 2));
  // Pack 3 shares its category with the built-in pack 1 and with pack 2, which is now bought, so
  // nothing is left to offer.
  EXPECT_EQ(config.GetRandomRelatedPuzzlePack(3)->uid, -1);
}

TEST_F(Config, TheShopStartsInTheOrderOfTheSavedDownloadCounts) {
  // The profile has to be on disk before Launch, which loads it and sets the order.
  Write(Profile::GetProfilePath(), R"({"downloads":[{"uid":3,"d":5},{"uid":4,"d":9}]})");
  Launch();
  EXPECT_THAT(config.shopOrder, ElementsAre(4, 3, 2));
}

using Packs = DataTest;

TEST_F(Packs, PathsAndAddressesSuitTheScreen) {
  Launch();
  const std::string folder = files::writablePath() + "packs/pack2/";
  for (const std::string sd : {"", "-sd"}) {
    MOXSharedSettings::hiRes = sd.empty();
    // The built-in pack reads pictures from the package but keeps its progress in the writable
    // folder.
    EXPECT_EQ(Pack(1).GetLocalPicPath(7), "Packs/pack1/7" + sd + ".jpg");
    EXPECT_EQ(Pack(1).GetPackProfilePath(), files::writablePath() + "packs/pack1/profile.txt");
    EXPECT_EQ(Pack(2).GetLocalThumbPath(1), folder + "1-thumb" + sd + ".jpg");
    EXPECT_EQ(Pack(2).GetLocalPreviewPath(), folder + "prev" + sd + ".png");
    // The local archive has one name for both resolutions, whereas its address on the server
    // carries the suffix.
    EXPECT_EQ(Pack(2).GetLocalArchivePath(), folder + "pack2.zip");
    EXPECT_THAT(Pack(2).GetArchiveAddress(), ElementsAre("http://a/packs/pack2/pack2" + sd + ".zip",
                                                         "http://b/packs/pack2/pack2" + sd + ".zip"));
    EXPECT_EQ(Pack(2).GetThumbAddress(1)[1], "http://b/packs/pack2/1-thumb" + sd + ".jpg");
    // The preview is 512 or 256 high and its width is cut, not rounded: 1001 * 256 / 768 is 333.67
    // and gives 333.
    EXPECT_EQ(Pack(1).GetPic(1)->CalculatePreviewSize(), sd.empty() ? Size(667, 512) : Size(333, 256));
  }
}

TEST_F(Packs, TheNextPictureWrapsAround) {
  Launch();
  // An unknown number is treated like the first picture: 99 gives 2 here, and 1 in a pack with a
  // single picture.
  for (const auto& [n, next] : {std::pair(1, 2), {2, 7}, {7, 1}, {99, 2}})
    EXPECT_EQ(Pack(1).GetNextUid(n), next);
  EXPECT_EQ(Pack(2).GetNextUid(99), 1);
  EXPECT_EQ(Pack(1).GetPic(99)->n, -1);
}

TEST_F(Packs, ACoverInThePackageComesBeforeADownloadedOne) {
  Launch();
  StartScene();
  PuzzlePack pack = Pack(2);
  // The copy gets a number of its own so that no cover exists for it yet. The 4 and 8 pixel images
  // then show by their size which file was used.
  pack.uid = 902;
  EXPECT_EQ(pack.GetPreviewSprite(), nullptr);

  pack.CreateLocalDir();
  ASSERT_TRUE(engine::saveImage(SolidImage(4, 4, {}), pack.GetLocalPreviewPath()));
  EXPECT_EQ(pack.GetPreviewSprite()->getContentSize(), Size(4, 4));
  AddAsset("Packs/shop/prev902.png", SolidImage(8, 8, {}));
  EXPECT_EQ(pack.GetPreviewSprite()->getContentSize(), Size(8, 8));

  pack.DeletePackContent();
  EXPECT_TRUE(files::directoryExists(pack.GetLocalDir()));
  EXPECT_FALSE(files::fileExists(pack.GetLocalPreviewPath()));
}

TEST_F(Packs, ThePuzzleTableGroupsPuzzlesUnderTheirPacks) {
  AddAsset("data/Puzzles.csv",
           "id;;name;;;;;;;EN;De\n5;early\n1001;;Shore;;;;;;;Shore;Ufer\n1000;x\n;x\n7\n1002;;ab\n3;x");
  // In the table 1001 opens pack 1 and 1002 pack 2, while 1000 is still a puzzle and belongs to
  // the pack above it. The row for 5 comes before any pack and is dropped, as are the row without
  // an id and the row with nothing but an id.
  PuzzlesManager& manager = *PuzzlesManager::GetInstance();
  manager.Load();

  ASSERT_EQ(manager.packs.size(), 2u);
  EXPECT_EQ(manager.packs[0].id, 1);
  EXPECT_EQ(manager.packs[0].name, "Shore");
  // The header says "De", but the languages are stored under lower-case keys.
  EXPECT_EQ(manager.packs[0].names.at("de"), "Ufer");
  EXPECT_THAT(manager.packs[0].puzzles, ElementsAre(Key(1000)));
  EXPECT_TRUE(manager.packs[1].noName);
  EXPECT_EQ(manager.packs[1].names.at("en"), "");
  EXPECT_THAT(manager.packs[1].puzzles, ElementsAre(Key(3)));
}

}  // namespace
