// Everything that the build puts into the package and the content tree, read by the game's own readers.

#include <gmock/gmock.h>
#include <utf8.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "core/particles/eng_particle_emitter_ref.h"
#include "core/particles/eng_particle_manager.h"
#include "core/particles/particle_api.h"
#include "core/xml/eng_xml.h"
#include "core/xml/xml_values.h"
#include "data/config_loader.h"
#include "data/profile.h"
#include "data/puzzles_manager.h"
#include "engine/base/log.h"
#include "engine/files/files.h"
#include "engine/files/zip_archive.h"
#include "engine/render/shader.h"
#include "frontend/app/sound_manager.h"
#include "player/game.h"
#include "support/http_server.h"
#include "ui/lang_manager.h"
#include "ui/layout/mox_layout.h"
#include "ui/layout/mox_layout_manager.h"
#include "ui/layout/mox_resources_manager.h"
#include "ui/mox_helpers.h"
#include "ui/mox_shared_settings.h"
#include "ui/text/font_face.h"
#include "ui/text/mox_font_manager.h"

using engine::Size;
namespace files = engine::files;
namespace fs = std::filesystem;

namespace {

// Fonts that must be able to draw any text of the game. "big_digits" is left out and only has to
// know ASCII.
constexpr const char* kTextFonts[] = {"main", "main small", "gold", "main_black"};
constexpr size_t kLanguages = 15;

class ShippedFiles : public Game {
 protected:
  // Only starts the app. A test that needs the menu has to wait for it itself.
  void SetUp() override { player.StartApp(); }
};

std::string Package() { return Rig::PackageRoot() + "assets/"; }
std::string Content() { return Rig::PackageRoot() + "content/"; }

// Full paths. Finding none is a failure, so that a folder that has moved cannot pass for a sound one.
std::vector<fs::path> FilesBelow(const std::string& folder, const std::set<std::string>& extensions) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (extensions.contains(entry.path().extension())) found.push_back(entry);
  }
  EXPECT_FALSE(found.empty()) << folder;
  return found;
}

// A picture that could not be decoded gives the default Size, so a comparison with the declared
// size fails instead of reading an empty optional.
Size SizeOf(const std::optional<engine::Image>& picture) {
  return picture ? Size(static_cast<float>(picture->width), static_cast<float>(picture->height)) : Size();
}

// The characters of the text that the font cannot draw, even by the letter rules.
std::string Undrawable(const std::string& text, const std::string& font) {
  const MOXFontManager& fonts = *MOXFontManager::GetInstance();
  // Stepping through invalid UTF-8 would throw, so such a text is reported as a whole. The font
  // must have a face, which the language test asserts before it gets here.
  if (!utf8::is_valid(text.begin(), text.end())) return text;
  const std::string shown = fonts.CheckAndReplace(text);
  std::string missing;
  for (auto at = shown.begin(); at != shown.end();) {
    const uint32_t code = utf8::next(at, shown.end());
    // Find() takes 16 bits. Without the limit U+1F600 would be cut to U+F600 and might pass for
    // another character. A space needs no glyph.
    const bool drawn = code <= 0xFFFF && fonts.GetFace(font)->Find(static_cast<char16_t>(code));
    if (!drawn && code != ' ') utf8::append(code, std::back_inserter(missing));
  }
  return missing;
}

void ExpectReadable(const std::string& text) {
  EXPECT_NE(text, "");
  for (const char* font : kTextFonts) EXPECT_EQ(Undrawable(text, font), "") << font << ": " << text;
}

// Puts an element before its children and goes through the whole tree, so nested items are found
// as well.
void CollectElements(const engXmlNode& element, std::vector<engXmlNode>* found) {
  found->push_back(element);
  for (engXmlNode child = element.Child(); child.Valid(); child = child.Next()) CollectElements(child, found);
}

std::vector<engXmlNode> ElementsOf(const engXml& document) {
  std::vector<engXmlNode> found;
  CollectElements(document.Root(), &found);
  return found;
}

// An attribute that is absent reads as empty text and passes. One that is present must lead to a
// texture, an effect, a font or a row of the language table that exists.
void ExpectItemComplete(const engXmlNode& item) {
  SCOPED_TRACE(xml::Text(item, "class") + " " + xml::Text(item, "var"));
  for (const char* attribute : {"image0", "image1", "image2", "image3", "anim"}) {
    const std::string name = xml::Text(item, attribute);
    EXPECT_TRUE(name.empty() || MOXResourcesManager::GetInstance()->GetTextureForName(name)) << name;
  }
  const std::string effect = xml::Text(item, "effect");
  EXPECT_TRUE(effect.empty() || CParticleAPI::g_manager->GetEmitter(effect.c_str())) << effect;
  if (xml::Text(item, "class") != "text") return;

  const std::string font = xml::Text(item, "font");
  EXPECT_TRUE(MOXFontManager::GetInstance()->GetFace(font)) << font;
  if (!item.Get("string")) return;
  // The layout holds the row as a number, while the table is asked by the key that RowKey() makes
  // of it.
  const std::string row = LangManager::RowKey(xml::Int(item, "string"));
  EXPECT_NE(LangManager::GetInstance()->GetWord(row), "") << "row " << row;
  EXPECT_NE(font, "big_digits") << "that font cannot write every language";
}

// Where the content tree has what the game would fetch from that address.
std::string OnServer(const std::vector<std::string>& addresses) {
  return Content() + addresses.at(0).substr(ConfigLoader::GetInstance()->packServers.at(0).size());
}

// For the screen size that is set.
void ExpectPackComplete(const PuzzlePack& pack) {
  const bool inShop = pack.type == ePackType::Download;
  // Sizes are declared for the high resolution, so a picture declared 1024 wide must be 512 wide
  // in the small set.
  const float scale = MOXSharedSettings::hiRes ? 1 : 0.5f;
  const auto archive = inShop ? engine::ZipArchive::open(OnServer(pack.GetArchiveAddress())) : nullptr;
  // Only shop packs have an archive. ASSERT leaves this function alone, so the caller goes on with
  // the next pack.
  ASSERT_EQ(archive != nullptr, inShop);

  // A built-in picture is measured where it lies in the package. A shop picture is measured as
  // served, and must also be in the archive under its local file name with the very same bytes, so
  // that both ways of getting it agree.
  const auto measure = [&](const std::string& local, const std::vector<std::string>& addresses) {
    if (!inShop) return SizeOf(engine::loadImage(local));
    const std::string served = files::read(OnServer(addresses));
    EXPECT_TRUE(archive->read(fs::path(local).filename()) == served) << local << " in the archive";
    return SizeOf(engine::decodeImage(served));
  };
  for (const PicInfo& pic : pack.pics) {
    SCOPED_TRACE(pack.GetLocalPicPath(pic.n));
    EXPECT_EQ(measure(pack.GetLocalPicPath(pic.n), pack.GetPicAddress(pic.n)),
              Size(static_cast<float>(pic.w), static_cast<float>(pic.h)) * scale);
    const Size thumbnail = measure(pack.GetLocalThumbPath(pic.n), pack.GetThumbAddress(pic.n));
    EXPECT_EQ(thumbnail.height, pic.CalculatePreviewSize().height);
    // The width may be one pixel off because of rounding, while the height has to match exactly.
    EXPECT_NEAR(thumbnail.width, pic.CalculatePreviewSize().width, 1);
  }

  const Size cover = ConfigLoader::GetInstance()->packFaceSize * scale;
  // The cover is part of the package for shop packs too. For those the server's copy is checked as
  // well.
  const engine::Sprite* packaged = pack.GetPreviewSprite();
  EXPECT_EQ(packaged ? packaged->getContentSize() : Size(), cover);
  if (inShop) {
    EXPECT_EQ(SizeOf(engine::loadImage(OnServer(pack.GetPreviewAddress()))), cover);
  }
}

TEST_F(ShippedFiles, EveryPictureDecodesAndEverySideFileIsTaken) {
  for (const char* folder : {"gfx", "Fonts"}) {
    for (const fs::path& path : FilesBelow(Package() + folder, {".png", ".jpg"})) {
      EXPECT_TRUE(engine::loadImage(path)) << path;
    }
  }
  for (fs::path path : FilesBelow(Package() + "gfx", {".txt"})) {
    // The text files beside particle textures describe frames, not a stretchable centre; the
    // effects test looks at them.
    if (path.parent_path().filename() == "particles") continue;
    // A side file that is refused leaves a default in its place.
    engine::Rect center;
    int unused = 0;
    // The numbers stand in the order x, width, one that is not used here, y, height.
    std::istringstream(files::read(path)) >> center.x >> center.width >> unused >> center.y >> center.height;
    // Taking off the last extension turns a.png.txt into a.png, the picture that the side file
    // belongs to.
    const auto* sprite = ResizeableSprite::resizeableSpriteWithFile(path.replace_extension(), 300, 300,
                                                                    ResizeableSprite::kStretch);
    EXPECT_EQ(sprite->GetCenterRect(), center) << path;
  }
}

// Checks the layout twice: as XML, where each obj must name things that exist, and as built by the
// game, where the number of items must be the same. An obj that the game skipped would make the
// counts differ.
TEST_F(ShippedFiles, EveryLayoutIsLoadedAndHasAllThatItNames) {
  for (const fs::path& path : FilesBelow(Package() + "Layouts", {".xml"})) {
    SCOPED_TRACE(path.filename());
    const auto document = MOXLayoutManager::GetInstance()->GetXmlByName(path.stem());
    ASSERT_TRUE(document);
    size_t items = 0;
    for (const engXmlNode& element : ElementsOf(*document)) {
      if (std::string_view(element.Value()) != "obj") continue;
      ExpectItemComplete(element);
      ++items;
    }
    EXPECT_EQ(MOXLayout::Create(path.stem())->GetItems().size(), items) << "an item of no known class";
  }
}

TEST_F(ShippedFiles, EveryEffectEmitsAndEveryShaderCompiles) {
  for (const fs::path& path : FilesBelow(Package() + "gfx/particles", {".xml"})) {
    SCOPED_TRACE(path.filename());
    const auto effect = CParticleAPI::g_manager->GetEmitterRef(path.stem().c_str());
    ASSERT_TRUE(effect);
    effect->Start();
    // Lets the effect run for 150 frames before its layers are examined.
    for (int step = 0; step < 150; ++step) effect->NextFrame();
    EXPECT_FALSE(effect->GetLayers().empty());
    for (const auto& layer : effect->GetLayers()) {
      EXPECT_TRUE(layer.texture->GetHandle()) << layer.texture->GetPath();
      EXPECT_GT(layer.maxParticleCount, 0) << layer.texture->GetPath();
      // Works both ways: a side file that yields no frames is a failure, and so are frames without
      // a side file.
      EXPECT_EQ(files::fileExists(layer.texture->GetPath() + ".txt"), !layer.frames.empty());
    }
  }
  for (const fs::path& path : FilesBelow(Package() + "Shaders", {".fsh"})) {
    EXPECT_TRUE(engine::Shader::fromFile(path)) << path;
  }
}

TEST_F(ShippedFiles, EverySoundPlays) {
  // Has to be set before the device is opened, as SDL picks its driver then. The dummy driver
  // needs no sound hardware.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const auto device = engine::audio::openDevice();
  ASSERT_TRUE(device);
  // Walks the enumerators by number, so a new sound has to stand between these two to be covered.
  for (int sound = sndButtonClick; sound <= sndNewRecord; ++sound) {
    SoundManager::PlaySound(static_cast<eSoundsList>(sound));
  }
  // PlaySound() only leaves its paths in sounds.played; here the files are really read and played.
  // The count then has to match the folder, so a file that no sound uses shows up, and a file that
  // cannot be read shows up in the log.
  for (const std::string& path : sounds.played) device->play(path, 1);
  EXPECT_EQ(sounds.played.size(), FilesBelow(Package() + "sfxAndroid", {".ogg"}).size());
  EXPECT_EQ(CountLogged("Cannot read the sound"), 0);
}

TEST_F(ShippedFiles, EveryTextAndNameCanBeReadInFifteenLanguages) {
  // Asserted first because the checks below dereference these faces.
  for (const char* font : kTextFonts) ASSERT_TRUE(MOXFontManager::GetInstance()->GetFace(font)) << font;
  ASSERT_TRUE(MOXFontManager::GetInstance()->GetFace("big_digits"));
  for (char ascii = '!'; ascii <= '~'; ++ascii) EXPECT_EQ(Undrawable({ascii}, "big_digits"), "");

  LangManager& table = *LangManager::GetInstance();
  ASSERT_EQ(table.languages.size(), kLanguages);
  const auto lines = MOXHelpers::SplitString(files::read("Lang/strings.csv"), '\n');
  ASSERT_GT(lines.size(), 1u);
  for (size_t column = 1; column <= kLanguages; ++column) {
    // The first line holds the language codes, and column 0 holds the keys. The cell above a
    // column thus says which language to load for it.
    table.SetLangByCode(MOXHelpers::SplitString(lines[0], ';').at(column));
    table.Load();
    for (size_t line = 1; line < lines.size(); ++line) {
      // Splitting at line ends may leave an empty line, such as the one after a final line end.
      if (lines[line].empty()) continue;
      SCOPED_TRACE(LangManager::currentLang + ": " + lines[line]);
      const auto cells = MOXHelpers::SplitString(lines[line], ';');
      // One key and fifteen texts make 16 cells. A stray semicolon in a text would shift the
      // columns, so the count is asserted before a cell is read by its index.
      ASSERT_EQ(cells.size(), kLanguages + 1);
      EXPECT_EQ(table.GetWord(cells[0]), cells[column]);
      ExpectReadable(cells[column]);
    }
  }

  // From the files, since the loader lets English stand in for a missing name.
  for (const char* path : {"data/PacksConfig.xml", "data/config.xml"}) {
    engXml document;
    ASSERT_TRUE(document.Parse(files::read(path)));
    for (const engXmlNode& element : ElementsOf(document)) {
      if (!std::set<std::string>{"pack", "category", "customrow"}.contains(element.Value())) continue;
      SCOPED_TRACE(xml::Text(element, "name_en"));
      for (const std::string& code : table.languages) ExpectReadable(xml::Text(element, "name_" + code));
    }
  }
}

// Collects the pack uids that badges, rows and pictures refer to, and checks at the end that the
// loaded configuration has them. In between, each real pack is compared with its category, its
// place in the sorting and its definition.
TEST_F(ShippedFiles, TheTablesAgreeWithEachOther) {
  const ConfigLoader& config = *ConfigLoader::GetInstance();
  std::vector<int> named;
  for (const BadgeItem& badge : config.badges) named.push_back(badge.pack);
  for (const CustomRow& row : config.customRows)
    named.insert(named.end(), row.packs.begin(), row.packs.end());
  EXPECT_FALSE(config.badges.empty() || config.customRows.empty());

  PuzzlesManager definitions;
  definitions.Load();
  // Counts the real packs in step with the definitions, so both must list them in the same order.
  // Pseudo packs have no definition and do not advance it.
  size_t next = 0;
  for (const auto& [uid, pack] : config.packs) {
    if (pack.IsPseudoPack()) continue;
    SCOPED_TRACE(pack.GetName());
    EXPECT_THAT(config.categoryOrder, ::testing::Contains(config.GetCategory(pack.category)->uid));
    EXPECT_THAT(config.GetInCategorySorting(pack.category), ::testing::Contains(uid));
    // Outside the built-in packs both prices are set or neither is: "0" with 0 coins passes,
    // "0.99" with 300 coins passes, and "0" with 300 coins fails.
    EXPECT_TRUE(pack.type == ePackType::Builtin || (pack.price == "0") != (pack.coinsprice > 0));
    EXPECT_EQ(definitions.packs.at(next++).puzzles.size(), pack.pics.size());
    for (const PicInfo& pic : pack.pics) {
      // -1 stands for no related pack.
      if (pic.relatedPack != -1) named.push_back(pic.relatedPack);
    }
  }
  EXPECT_EQ(next, FilesBelow(Package() + "Packs", {".png"}).size() / 2) << "a cover in each size";
  for (const int uid : named) EXPECT_TRUE(config.packs.contains(uid)) << uid;

  const Profile& profile = *Profile::GetInstance();
  ASSERT_GT(profile.levelItems.size(), 1u);
  // Experience equal to a row's threshold must already give that row's level, not the one before.
  for (const LevelItem& row : profile.levelItems) EXPECT_EQ(profile.GetLevelForExp(row.exp), row.level);

  // The background chosen in the profile must be found itself and not be replaced by another.
  EXPECT_EQ(config.GetBackground(profile.bgPic)->id, profile.bgPic);
  for (const bool hiRes : {false, true}) {
    MOXSharedSettings::hiRes = hiRes;
    for (const BackgroundItem& item : config.backgrounds)
      EXPECT_TRUE(item.GetSprite() && item.GetThumb()) << item.id;
  }
}

TEST_F(ShippedFiles, EveryPackHasItsFilesAtTheDeclaredSizes) {
  // The resolution is a global that paths and sprites depend on, so the packs are gone through
  // once for each value.
  for (const bool hiRes : {false, true}) {
    MOXSharedSettings::hiRes = hiRes;
    for (const auto& [uid, pack] : ConfigLoader::GetInstance()->packs) {
      SCOPED_TRACE(pack.GetName());
      if (!pack.IsPseudoPack()) ExpectPackComplete(pack);
    }
  }
}

TEST_F(ShippedFiles, ADailyPuzzleFromTheToolArrivesInBothSizes) {
  // The tool gets a folder of its own in the player's space, with a link to the real packs, so the
  // content tree is not used as its output.
  const std::string tree = files::writablePath() + "tree/";
  fs::create_directory(tree);
  fs::create_directory_symlink(Content() + "packs", tree + "packs");
  const std::string command =
      "/usr/bin/python3 '" TH_TOOLS "make_daily.py' '" + tree + "' --date 2031-02-28 --days 2";
  ASSERT_EQ(std::system(command.c_str()), 0);

  const HttpServer server([&](const HttpServer::Request& request) {
    return HttpServer::Reply{.body = files::read(tree + request.path)};
  });
  ConfigLoader& config = *ConfigLoader::GetInstance();
  const Profile& profile = *Profile::GetInstance();
  player.WaitForMenu();
  config.packServers = {server.Url("/")};

  // The two days span the end of February, so the second checks that the tool moves on to the next
  // month. The tool takes year-month-day, while the game asks for day-month-year. The second day
  // comes in high resolution, with twice the height: 768 and 1536.
  const std::tuple<const char*, bool, int> days[] = {{"28-02-2031", false, 768}, {"01-03-2031", true, 1536}};
  for (const auto& [date, hiRes, height] : days) {
    MOXSharedSettings::hiRes = hiRes;
    // Read before the download, since the counter gives the new puzzle its present value and then
    // moves on. A higher counter therefore shows that a puzzle with this uid has arrived.
    const int64_t uid = profile.dailyUid;
    config.LoadDailyXml(date, true);
    ASSERT_TRUE(RunUntil([&] { return profile.dailyUid > uid; })) << date;
    const DailyPuzzle& puzzle = *std::ranges::find(profile.dailyPuzzles, uid, &DailyPuzzle::uid);
    EXPECT_EQ(puzzle.h, height);
    // The pack that the puzzle advertises has to be one that the shop offers.
    EXPECT_TRUE(config.GetPuzzlePack(puzzle.adv)->type == ePackType::Download);
    EXPECT_TRUE(config.GetPuzzlePack(DAILY_PACK_UID)->GetPuzzleThumbSprite(static_cast<int>(uid)));
  }
}

}  // namespace
