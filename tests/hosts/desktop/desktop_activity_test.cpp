/*
 * Runs the whole game with the desktop host's activity behind it and checks what the host adds:
 * notices, photo import, wording for a mouse, and what is said when a save fails. Each test calls
 * Launch once, then acts as a player through taps, wheel turns and time run forward, and reads the
 * result from the scene's nodes, the profile, the files or a screenshot. Programs that the host
 * starts are shell scripts put in a folder that is the entire PATH, so a test decides what a file
 * chooser answers. The parameterised fixtures repeat the layout tests over window sizes and
 * languages, and compare boxes or measured pixels. Order matters throughout: files, calendar and
 * profile changes that the start must see have to be in place before the menu is built.
 */
#include "hosts/desktop/desktop_activity.h"

#include <gmock/gmock.h>
#include <sys/stat.h>
#include <zlib.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>

#include "data/config_loader.h"
#include "data/profile.h"
#include "engine/base/calendar.h"
#include "engine/base/game_thread.h"
#include "engine/base/log.h"
#include "engine/files/files.h"
#include "engine/input/input_dispatcher.h"
#include "frontend/app/platform_wrapper.h"
#include "frontend/dialogs/lang_button.h"
#include "frontend/dialogs/message_boxes.h"
#include "frontend/dialogs/settings_dialog.h"
#include "frontend/menu/main_menu.h"
#include "frontend/menu/rows/preview_line_node.h"
#include "frontend/menu/tabs/menu_custom_layer.h"
#include "frontend/menu/tabs/tab_list.h"
#include "frontend/menu/tiles/menu_tile.h"
#include "frontend/menu/tiles/pack_face_node.h"
#include "frontend/menu/tiles/preview_line_item.h"
#include "hosts/desktop/desktop_words.h"
#include "hosts/desktop/notice.h"
#include "hosts/desktop/photo.h"
#include "level/level_layer.h"
#include "level/puzzle_region.h"
#include "level/tutorial_layer.h"
#include "online/th_analytics.h"
#include "player/game.h"
#include "player/layout_faults.h"
#include "support/full_disk.h"
#include "ui/lang_manager.h"
#include "ui/layout/mox_layout.h"
#include "ui/layout/mox_layout_button.h"
#include "ui/layout/shown_boxes.h"
#include "ui/mox_helpers.h"
#include "ui/text/mox_font.h"

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::Field;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;
using Message = Notice::Message;
using namespace std::string_literals;
namespace files = engine::files;

namespace {

// Shared by all the fixtures below. The activity belongs to the test object and is handed to the
// engine as a plain pointer in Launch, so it stays alive for the whole test body.
class Desktop : public Game {
 protected:
  // `before` changes the profile and the configuration before the first tab is built.
  void Launch(const Device& device = {}, const std::function<void()>& before = {}) {
    // Registered before the app starts, so that what the start itself asks of the platform reaches
    // this activity.
    engine::java::setActivity(&activity);
    // The folder replaces the PATH rather than being added to it, so a zenity or kdialog on the
    // machine that runs the tests is not found. Scripts installed here must therefore keep to
    // shell builtins or name programs by their full path.
    setenv("PATH", tools.c_str(), 1);
    // The desktop session in which the tests are started must not influence the run.
    unsetenv("XDG_CURRENT_DESKTOP");
    player.StartApp(device);
    if (before) {
      before();
      ConfigLoader::GetInstance()->PostProfileCheck();
    }
    player.WaitForMenu();
  }

  // Puts a shell script on the PATH, which is otherwise empty.
  void Install(const std::string& program, const std::string& script) {
    files::createDirectory(tools);
    // A failed assertion leaves this helper but not the test that called it, which goes on without
    // the program.
    ASSERT_TRUE(files::write(tools + program, "#!/bin/sh\n" + script + "\n"));
    // Without the execute bit the script could not be started as a program.
    chmod((tools + program).c_str(), 0700);
  }

  // Encodes a picture of one colour as a JPEG. The path that comes back is what tests pass to an
  // import, and one plain colour lets a later screenshot be compared with it.
  std::string AddPhoto(const std::string& name, int width, int height,
                       engine::Color4 color = {200, 90, 40, 255}) {
    return AddAsset(name, encodeJpeg(SolidImage(width, height, color)));
  }

  // The import finishes through work posted back to the game thread, so this alternates between
  // waiting for such work, for at most a second at a time, and running a frame. The last step
  // gives the scene one more frame after the import has ended, before a test reads its notice or
  // rows.
  void WaitForImport() {
    while (activity.photos.IsBusy()) {
      engine::waitForPostedWork(std::chrono::seconds(1));
      Step();
    }
    Step();
  }

  // Goes through the platform wrapper, as the game's own button would, not straight to the import.
  // With no chooser on the PATH nothing is imported and a notice asks for the photo to be dragged
  // in.
  void ChoosePhoto() {
    platform.LaunchCustomPhotoImport();
    WaitForImport();
  }

  // Joins the labels of the notices in the scene, each followed by a newline. A notice whose
  // second label is empty thus ends in two newlines, and an empty result means that no notice is
  // up. Long text also carries the line breaks that the label put in, which is why callers erase
  // newlines before they compare paths.
  std::string NoticeText() const {
    std::string text;
    for (Notice* notice : NodesBelow<Notice>(&Scene())) {
      for (const MOXFont* label : NodesBelow<MOXFont>(notice)) text += label->currentText + "\n";
    }
    return text;
  }

  // Looked up anew at each call, so a test sees the pack as it is after an import or a restart.
  static const PuzzlePack& Photos() { return *ConfigLoader::GetInstance()->GetPuzzlePack(CUSTOM_PACK_UID); }

  // Keep the slash at the end: program names are appended directly.
  const std::string tools = files::writablePath() + "tools/";
  DesktopActivity activity{"0123abcd"};
  PlatformWrapper& platform = *PlatformWrapper::GetInstance();
};

// Features that a computer lacks have to answer with a notice and leave coins and the login
// untouched. The feedback report, which does work here, is checked both when it is written and
// when it cannot be.
TEST_F(Desktop, SaysWhatItCannotDoAndFakesNothing) {
  Launch();
  EXPECT_EQ(THAnalytics::GetInstance()->uid, "0123abcd");
  EXPECT_EQ(platform.GetVersion(), TH_VERSION);
  // A call that the activity does not serve must report false, so that the game does not take it
  // for done.
  EXPECT_FALSE(engine::java::callVoid("AppiraterRateClicked"));

  platform.FacebookLogin();
  EXPECT_THAT(NoticeText(), HasSubstr("Signing in is not available"));
  platform.ShowRewardedVideo();
  // The whole text is compared: the second newline comes from the empty label under the words.
  EXPECT_EQ(NoticeText(), "Videos are not available on a computer.\n\n");
  // Ten seconds outlast a notice, so the next text read cannot be left over from this one.
  RunFor(10);
  EXPECT_EQ(NoticeText(), "");
  EXPECT_EQ(Profile::GetInstance()->coins, 50);
  EXPECT_EQ(Profile::GetInstance()->fbUid, "");

  player.Tap("BUTTON_SETTINGS");
  player.Tap("BUTTON_FEEDBACK");
  RunFor(10);
  std::string told = NoticeText();
  std::erase(told, '\n');  // a path may break after a slash
  EXPECT_THAT(told, HasSubstr(files::writablePath() + "Jigsaw_Feedback.txt"));
  SaveScreenshot("notice_feedback");

  const std::string report = files::writablePath() + "Jigsaw_Feedback.txt";
  // Removing the file also proves that the first report was written. A folder of the same name
  // then takes its place, so opening it for writing fails with the system's “Is a directory”.
  ASSERT_TRUE(files::removeFile(report) && files::createDirectory(report));
  player.Tap("BUTTON_FEEDBACK");
  told = NoticeText();
  std::erase(told, '\n');
  EXPECT_THAT(told, AllOf(HasSubstr("The feedback report could not be written. The system reported “Is a "
                                    "directory” for this file:"),
                          EndsWith(report)));
}

// Shows the notice directly from an error number and a path, with no disk involved. The cause
// decides both the sentence and which path is named.
TEST_F(Desktop, AFailedWriteIsToldByItsCauseAndWhatCouldNotBeWritten) {
  Launch();
  const std::string folder = files::writablePath() + "packs/pack1/";
  const std::string file = folder + "profile.txt";
  // The failure holds the path that could not be written, while `path` is the one the player
  // should read. For a profile.txt in packs/pack1/, a full disk names the whole writable folder, a
  // read-only disk names packs/pack1/, and a forbidden change names the file itself. EFBIG reads
  // as a full disk too, and EIO, which has no sentence of its own, quotes the system's words.
  const struct {
    Message message;
    files::WriteFailure failure;
    std::string words;
    std::string path;  // the last line
  } cases[] = {
      {Message::SaveFailed,
       {ENOSPC, file},
       "may be lost. The disk is full. Free some space on it.",
       files::writablePath()},
      {Message::SaveFailed, {EFBIG, file}, "The disk is full.", files::writablePath()},
      {Message::SaveFailedAtClose,
       {EACCES, folder},
       "leave anyway. The game is not allowed to write in this folder:",
       folder},
      {Message::SaveFailed, {EPERM, file}, "The game is not allowed to change this file:", file},
      {Message::PhotoNotStored,
       {EROFS, file},
       "The photo could not be saved. This folder is on a disk that can only be read:",
       folder},
      {Message::FeedbackNotWritten,
       {EIO, file},
       "The system reported “Input/output error” for this file:",
       file},
  };
  for (const auto& one : cases) {
    Notice::ShowWriteFailure(one.message, one.failure);
    std::string told = NoticeText();
    std::erase(told, '\n');
    EXPECT_THAT(told, AllOf(HasSubstr(one.words), EndsWith(one.path))) << one.failure.error;
  }
}

// Covers three ways in which a press could go astray: held down while the notice leaves, repeated
// quickly as it slides away, and made by a second finger while the first holds a button.
TEST_F(Desktop, PressesOnANoticeAndOnItsPlaceAsItLeavesOnlyDismissItAndTakeNothingFromAnotherFinger) {
  Launch();
  player.Tap("BUTTON_SETTINGS");
  RunFor(1);  // the button slides in
  const engine::Node* settings = Scene().settingsDialog;
  const engine::Vec2 ok = CenterOf(player.Find("BUTTON_OK"));
  // Over the button, as where a screen leaves a notice no room.
  const auto showOverOk = [&] {
    Notice::Show(Message::NoVideo);
    RunFor(1);
    Notice* notice = NodesBelow<Notice>(&Scene()).at(0);
    // The content size is unscaled, so it is multiplied by the scale before it is halved. A card
    // 80 units high at scale 0.5 is drawn 40 high and is set 20 below the button's middle.
    notice->setPosition(ok.x, ok.y - notice->getContentSize().height * notice->getScale() / 2);
    EXPECT_TRUE(notice->contains(ok));
    return notice;
  };

  showOverOk();
  // The press is held for a second, long enough for the card to leave, so the release happens over
  // the bare OK button. It must not count as a click there.
  Press(ok);
  RunFor(1);
  Release();
  RunFor(1);
  EXPECT_EQ(NoticeText(), "");
  EXPECT_EQ(player.TopScreen(), settings) << "the press on the notice went through";

  // A quick second click, as the card slides away from a button that the player has not seen yet.
  for (const float pause : {0.1f, 0.2f, 0.3f}) {
    showOverOk();
    Tap(ok);
    RunFor(pause);
    Tap(ok);
    // Gives a click that wrongly reached OK the time to close Settings before the top screen is
    // looked at.
    RunFor(1);
    EXPECT_EQ(player.TopScreen(), settings) << "a click " << pause << " s after the first pressed OK";
  }

  const engine::Vec2 onNotice = CenterOf(showOverOk());
  const engine::Vec2 feedback = CenterOf(player.Find("BUTTON_FEEDBACK"));
  // Finger 0 goes down on the feedback button, finger 1 then goes down on the notice, and finger 0
  // is lifted while finger 1 is still down. The notice may take finger 1, but the button must
  // still get its click from finger 0.
  Press(feedback);
  engine::InputDispatcher& input = engine::stage().input();
  input.touchDown(1, onNotice);
  input.touchUp(0, feedback);
  Step();
  input.touchUp(1, onNotice);
  RunFor(1);
  EXPECT_THAT(NoticeText(), HasSubstr("Jigsaw_Feedback.txt")) << "the other finger's press was lost";
}

constexpr int64_t kDay = 24 * 60 * 60;
// Noon UTC on 15 January, in seconds since 1970. With the calendar pinned to it, the newest daily
// puzzle below is dated today.
constexpr int64_t kMidJanuary2025 = 1736942400;

// What the menus show beyond a new game's: a puzzle to continue, shop rows full of packs, and daily puzzles
// of four months.
void FillTheMenus() {
  // Meant to be passed to Launch as `before`: it changes the profile and the packs directly, which
  // the tabs would not show if they had been built already.
  Profile& me = *Profile::GetInstance();
  ConfigLoader& config = *ConfigLoader::GetInstance();
  me.AddOrUpdateProgress(1, 1, 4, 6, 0.5f, 1, false, eGameMode::Jigsaw, false);
  constexpr int kShopPack = 8;
  for (int uid = 100; uid < 120; ++uid) {
    // A copy, so the pack that serves as the pattern keeps its own uid, sku and category.
    PuzzlePack pack = *config.GetPuzzlePack(kShopPack);
    pack.uid = uid;
    pack.sku = "pack" + std::to_string(uid);
    // Spreads the twenty packs evenly, four to each category from 1 to 5: uid 100 gives 1, 104
    // gives 5, and 105 gives 1 again.
    pack.category = 1 + uid % 5;
    config.packs[uid] = pack;
  }
  const PuzzlePack& daily = *config.GetPuzzlePack(DAILY_PACK_UID);
  const PuzzlePack& flowers = *config.GetPuzzlePack(1);
  for (int day = 0; day < 12; ++day) {
    // Takes the number from the profile's own counter, so a daily puzzle added later in the game
    // cannot get the same one.
    const int pic = static_cast<int>(me.dailyUid++);
    // The picture and its thumbnail are borrowed from pack 1, so that the tiles have something to
    // draw and nothing has to be downloaded.
    ASSERT_TRUE(files::write(daily.GetLocalPicPath(pic), files::read(flowers.GetLocalPicPath(2))));
    ASSERT_TRUE(files::write(daily.GetLocalThumbPath(pic), files::read(flowers.GetLocalThumbPath(2))));
    // Each puzzle is ten days older than the one before it: the first is dated mid-January and the
    // twelfth 110 days earlier.
    me.AddDailyPuzzle(pic, 1536, 1024, kMidJanuary2025 - day * 10 * kDay, -1);
  }
  me.SortDailyPuzzles();
  config.LoadDailyPack();
}

// Rows that the wheel turns, or a screen that comes in, under a notice move it on once they rest. A click
// aimed at where it was a moment ago, and the quick clicks after it, find the tiles that it uncovers.
TEST_F(Desktop, ClicksAimedAtANoticeThatMovesOnOpenNothingUnderIt) {
  // The daily tab depends on the date, so the calendar is set before the launch to agree with the
  // puzzles that FillTheMenus adds.
  engine::setCalendar(kMidJanuary2025);
  Launch({.width = 1280, .height = 720}, FillTheMenus);
  const engine::Vec2 middle = CenterOf(&player.OpenList());
  // The second between showing the notice and turning the wheel lets the card come to rest, so
  // that the move which follows is caused by the rows.
  const auto turnTheWheel = [&](const char* tab) {
    player.OpenTab(tab);
    Notice::Show(Message::NoVideo);
    RunFor(1);
    Roll(middle, 1);
  };
  // Each entry pairs a name for the failure message with an action that shows a notice and then
  // brings tiles under it. The last one shows the notice just after the pack is tapped, while the
  // pack's pictures are still coming in.
  const std::pair<const char*, std::function<void()>> screens[] = {
      {"the main tab's pack rows", [&] { turnTheWheel("BUTTON_MAIN"); }},
      {"the shop's pack rows", [&] { turnTheWheel("BUTTON_SHOP"); }},
      {"the daily puzzles' picture rows", [&] { turnTheWheel("BUTTON_DAILY"); }},
      {"a pack view's pictures as they come",
       [&] {
         player.OpenTab("BUTTON_MAIN");
         Tap(player.ScrollToPack(2));
         Notice::Show(Message::NoVideo);
       }},
  };
  // Every screen is tried with one, two and three clicks, since a first click that is caught says
  // nothing about the ones that follow it.
  for (const auto& [name, comeUnder] : screens) {
    for (const int clicks : {1, 2, 3}) {
      SCOPED_TRACE(engine::format("%s, %d clicks", name, clicks));
      comeUnder();
      const Notice& notice = *NodesBelow<Notice>(&Scene()).at(0);
      // Where it rested, once it rests again somewhere else.
      engine::Rect was;
      // `still` counts frames without movement. A move counts as the move away if at least three
      // still frames came before it, so the slide into view is passed over. For example, three
      // still frames and then a moving one store the last resting box in `was`, and the wait ends
      // once two more still frames have passed. The lambda is mutable because both counters live
      // in its captures.
      player.WaitUntil("the notice to move on", [&, still = 0, moved = false]() mutable {
        const engine::Rect before = BoxOf(&notice);
        Step();
        const bool moving = BoxOf(&notice) != before;
        if (!moved && moving && still >= 3) {
          was = before;
          moved = true;
        }
        still = moving ? 0 : still + 1;
        return moved && still >= 2;
      });

      // Over a tile that it has left, within the view.
      const engine::Rect view = player.TopScreen() == Scene().mainMenu
                                    ? BoxOf(&player.OpenList())
                                    : engine::Rect({}, engine::windowSize());
      // Looks for the spot where a misdirected click would do harm: the largest part of a tile
      // that lies in the card's old place and can be seen.
      std::optional<engine::Vec2> uncovered;
      float largest = 0;
      for (const MenuTile* tile : NodesBelow<MenuTile>(player.TopScreen())) {
        const engine::Rect part = BoxOf(tile).intersection(was).intersection(view);
        // Skips hidden tiles, parts no larger than the best so far, and parts whose centre the
        // card still covers in its new place, where a click would hit the notice itself. As
        // `largest` starts at 0, a part without area is not taken.
        if (!IsShown(tile) || part.width * part.height <= largest || BoxOf(&notice).contains(part.center()))
          continue;
        largest = part.width * part.height;
        uncovered = part.center();
      }
      ASSERT_TRUE(uncovered) << "no tile came under the notice";

      // Remembered before the clicks, to show afterwards that neither another screen nor another
      // tab was opened.
      const engine::Node* screen = player.TopScreen();
      const TabList* list = &player.OpenList();
      RunFor(0.3f);  // a click that was on its way
      for (int click = 0; click < clicks; ++click) {
        // A tenth of a second apart, as in a double or triple click.
        if (click > 0) RunFor(0.1f);
        Tap(*uncovered);
      }
      RunFor(1);
      // Even a single click aimed at the old place must have dismissed the notice, although it
      // landed beside the card.
      EXPECT_EQ(NoticeText(), "");
      EXPECT_EQ(player.TopScreen(), screen) << "a click opened what the notice had covered";
      EXPECT_EQ(&player.OpenList(), list) << "a click turned to another tab";

      // A pack view has to be closed before the next round, which starts from a tab of the main
      // menu.
      while (player.TopScreen() != Scene().mainMenu) {
        player.Tap("BUTTON_CLOSE");
        RunFor(1);
      }
      // Turns the wheel back and lets everything settle, so that the next round does not start
      // with rows already moved.
      Roll(middle, -1, 0, 20);
      RunFor(3);
    }
  }
}

// The player may be reading it, or about to click it.
TEST_F(Desktop, ANoticeStaysUnderAMousePointerThatRestsOnIt) {
  Launch({.width = 1280, .height = 720}, FillTheMenus);
  Notice::Show(Message::NoVideo);
  RunFor(1);
  // Looks the notice up at each call, and at(0) throws when there is none, so callers must know
  // that one is up.
  const auto box = [this] { return BoxOf(NodesBelow<Notice>(&Scene()).at(0)); };
  const engine::Rect rested = box();
  engine::InputDispatcher& input = engine::stage().input();
  // Moves the pointer without pressing. Resting there is what has to hold the card, both against
  // moving on and against running out of time.
  input.pointerAt(rested.center());
  Roll(rested.center(), 1);  // which turns the rows under it
  RunFor(12);                // longer than it waits for the rows to rest, and than its time to be read
  // Asserted rather than expected, because box() on the next line would throw if the notice had
  // gone.
  ASSERT_THAT(NoticeText(), HasSubstr("Videos")) << "it left from under the pointer";
  EXPECT_EQ(box(), rested) << "it moved from under the pointer";

  // The pointer leaves for a place outside the card. From here on the notice is treated as usual:
  // first it makes way for the rows, then its time runs out.
  input.pointerAt(CenterOf(player.Find("BUTTON_SETTINGS")));
  RunFor(1);
  EXPECT_NE(box(), rested) << "it moves on for the rows once the pointer has left it";
  RunFor(7.5f);
  EXPECT_EQ(NoticeText(), "") << "it stays for no longer than its time once the pointer has left";
}

// A working card differs from the other notices: it has no time limit, it gives way to other
// notices and returns after them, and presses go through it.
TEST_F(Desktop, WorkThatGoesOnIsShownUntilItEndsAndStopsNoPlay) {
  Launch();
  // With the notice over the button, when `underIt`.
  const auto pressOk = [this](bool underIt) {
    // Opens Settings, presses OK for a second and returns whether Settings closed, which tells
    // whether the press reached the button.
    player.Tap("BUTTON_SETTINGS");
    const engine::Node* settings = player.TopScreen();
    const engine::Vec2 ok = CenterOf(player.Find("BUTTON_OK"));
    Notice* notice = NodesBelow<Notice>(&Scene()).at(0);
    if (underIt) notice->setPosition(ok.x, ok.y - notice->getContentSize().height * notice->getScale() / 2);
    // Makes sure that the card really lies over the button, or really does not, since the result
    // would mean nothing otherwise.
    EXPECT_EQ(notice->contains(ok), underIt);
    Press(ok);
    RunFor(1);
    Release();
    RunFor(1);
    return player.TopScreen() != settings;
  };
  Notice::Show(Message::NoVideo);
  Notice::ShowWhileWorking(Message::MakingPuzzle, "big.png", false);
  const std::string working = "Making a puzzle of this photo. You can keep playing meanwhile.\nbig.png\n";
  EXPECT_THAT(NoticeText(), HasSubstr("Videos")) << "the notice before is read first";
  RunFor(10);
  EXPECT_EQ(NoticeText(), working);
  // A minute is far beyond the time that an ordinary notice stays.
  RunFor(60);
  EXPECT_EQ(NoticeText(), working);

  Notice::Show(Message::PhotoAdded);
  EXPECT_TRUE(pressOk(false));
  EXPECT_EQ(NoticeText(), working) << "it comes back after the notice that took its place";
  // The card lies over OK here, and true means that Settings closed all the same: the press went
  // through to the button, and the card is still up afterwards.
  EXPECT_TRUE(pressOk(true)) << "it took the press";
  EXPECT_EQ(NoticeText(), working);

  Notice::EndWork();
  RunFor(1);
  EXPECT_EQ(NoticeText(), "");
}

// What takes a press on a screen: its layout's buttons, and Settings' languages and volume slider, with the
// slider's icon and label.
ShownBoxes PressedOn(const engine::Node* screen) {
  // Collects the boxes that a notice must keep clear of even when it may cover words.
  ShownBoxes boxes;
  AddBoxesOf<MOXLayoutButton>(screen, boxes);
  AddBoxesOf<LangButton>(screen, boxes);
  if (const auto* settings = dynamic_cast<const SettingsDialog*>(screen)) {
    const engine::Node* knob = settings->GetSliderKnob();
    // Both the knob and the node it hangs from, so that the length of the slider is kept clear and
    // not just the knob's present position.
    boxes.insert(boxes.end(), {BoxOf(knob), BoxOf(knob->getParent())});
    // NodesBelow takes a pointer to a node that may be changed, hence the cast. Nothing is changed
    // here.
    for (const MOXLayout* layout : NodesBelow<MOXLayout>(const_cast<engine::Node*>(screen))) {
      // Layouts without these items give null and are skipped.
      if (const engine::Node* icon = layout->GetLayoutItem("PIC_SOUND")) boxes.push_back(BoxOf(icon));
      if (const MOXFont* label = layout->GetLabel("TEXT_SOUND")) boxes.push_back(TextBoxOf(label));
    }
  }
  return boxes;
}

// One window to test in: its size in pixels and the language. The language is a C string because
// it also goes through %s into the screenshot names.
struct Look {
  int width;
  int height;
  const char* language;
};

// Runs each layout test once for every Look. ExpectClear does the checking for these tests, so
// each of them needs to do no more than bring up a screen and a notice.
class DesktopLooks : public Desktop, public ::testing::WithParamInterface<Look> {
 protected:
  // Where a screen leaves the card no free place at letters that can be read, it covers words rather than
  // buttons.
  enum class Room { Enough, Short };

  // The notice covers nothing that takes a press on the screen on top; with enough room, no words of the
  // screen either, nor what else is named.
  void ExpectClear(const std::string& screenshot, std::vector<const engine::Node*> named = {},
                   Room room = Room::Enough) {
    SCOPED_TRACE(screenshot);
    // The card may still be sliding in or looking for a free place, so its box is read after a
    // second.
    RunFor(1);
    const std::vector<Notice*> notices = NodesBelow<Notice>(&Scene());
    // Exactly one notice must be up, or the box that is checked could belong to another. A failure
    // here leaves this helper, not the test.
    ASSERT_EQ(notices.size(), 1u);
    const engine::Rect notice = BoxOf(notices[0]);
    ShownBoxes kept = PressedOn(player.TopScreen());
    // With little room, the words and the named nodes are left out, and just what takes a press
    // remains to be kept clear.
    if (room == Room::Enough) {
      AddShown(player.TopScreen(), kept);
      for (const engine::Node* node : named) kept.push_back(BoxOf(node));
    }
    // Guards against an empty check: with hardly any boxes collected, the loop below would pass
    // without proving much.
    EXPECT_GT(kept.size(), 2u);
    for (const engine::Rect& box : kept) {
      EXPECT_FALSE(notice.intersects(box))
          << "under the notice " << ::testing::PrintToString(notice) << ": " << ::testing::PrintToString(box);
    }
    const Look look = GetParam();
    // Gives names such as notice_videos_1024x768_en, so that runs for different windows do not
    // overwrite each other's pictures.
    SaveScreenshot(engine::format("%s_%dx%d_%s", screenshot.c_str(), look.width, look.height, look.language));
  }
};

TEST_P(DesktopLooks, NoticesCoverNothingThatTheScreenShows) {
  const Look look = GetParam();
  Launch({.width = look.width, .height = look.height, .language = look.language});
  player.Tap("BUTTON_COIN");
  player.Tap("BUTTON_VIDEO");
  ExpectClear("notice_videos");
  player.Tap("BUTTON_CLOSE");

  player.Tap("BUTTON_SETTINGS");
  player.Tap("BUTTON_FEEDBACK");
  // Settings fill all but the widest windows.
  ExpectClear("notice_feedback", {}, look.width < 2000 ? Room::Short : Room::Enough);
  // Lets the feedback notice run out, so that the next screen is checked with its own notice
  // alone.
  RunFor(30);
  player.Tap("BUTTON_OK");

  player.OpenTab("BUTTON_CUSTOM");
  // No chooser is on the PATH in this test, so the request ends in the notice that asks for a
  // photo to be dragged in.
  platform.LaunchCustomPhotoImport();
  ExpectClear("notice_photos");
  Notice::ShowWhileWorking(Message::MakingPuzzle, "holiday by the sea.jpg", true);
  ExpectClear("notice_making_a_puzzle");
  // The working card would come back after the notices that follow, and ExpectClear allows one
  // notice at a time.
  Notice::EndWork();
  Notice::Show(Message::PhotoTooManyPixels, "panorama.jpg", "400");
  ExpectClear("notice_photo_too_large");
  Notice::ShowWriteFailure(Message::SaveFailedAtClose, {EACCES, files::writablePath() + "packs/pack1/"});
  ExpectClear("notice_save_failed_at_close");
  RunFor(30);

  player.StartPuzzle(1, 1);
  Notice::ShowWriteFailure(Message::SaveFailed, {ENOSPC, Profile::GetProfilePath()});
  const LevelLayer& level = *Scene().levelLayer;
  // The pieces that wait to be placed, and the zone they lie in, are named here so that their
  // boxes are checked along with what the screen itself shows.
  std::vector<const engine::Node*> waiting{level.newZoneNode};
  for (const PuzzleRegion* piece : level.newZoneRegions) waiting.push_back(piece->imageSprite);
  ExpectClear("notice_save_failed", waiting);
}

// The notice is up before the board exists, so the place it chose was right for an empty screen.
// It has to look again once pieces and buttons appear beneath it.
TEST_P(DesktopLooks, ANoticeMovesOnWhenWhatItMustLeaveInViewComesUnderIt) {
  const Look look = GetParam();
  Launch({.width = look.width, .height = look.height, .language = look.language});
  player.OpenPreview(1, 1);
  player.Tap("BUTTON_PLAY");
  Notice::ShowWriteFailure(Message::SaveFailed,
                           {ENOSPC, Profile::GetProfilePath()});  // before the board is built
  player.WaitForPuzzle();
  const LevelLayer& level = *Scene().levelLayer;
  std::vector<const engine::Node*> pieces{level.newZoneNode};
  for (const PuzzleRegion* piece : level.regions) {
    // Pieces that are neither placed nor in use are left out of the check.
    if (piece->isPlaced || piece->inUse) pieces.push_back(piece->imageSprite);
  }
  // The narrowest window has no free place beside the board, so there the buttons alone must stay
  // clear.
  ExpectClear("notice_over_a_new_board", pieces, look.width > 1024 ? Room::Enough : Room::Short);
}

// A tab slides in over many frames: a card that hopped at each would look broken. The working card, shown
// over Settings, stays while the player goes on, and moves once as the main tab comes anew in the language
// chosen.
TEST_P(DesktopLooks, ANoticeMovesOnceAtMostWhileATabSlidesIn) {
  const Look look = GetParam();
  Launch({.width = look.width, .height = look.height, .language = look.language});
  // Each language differs from the one before, and none of the windows starts in French, so every
  // round really rebuilds the main tab.
  for (const std::string language : {"fr", "fi", "da"}) {
    player.Tap("BUTTON_SETTINGS");
    for (const LangButton* button : Scene().settingsDialog->GetLangButtons()) {
      if (button->GetCode() == language) Tap(button);
    }
    Notice::ShowWhileWorking(Message::MakingPuzzle, "holiday by the sea.jpg", true);
    RunFor(1);
    const Notice& notice = *NodesBelow<Notice>(&Scene()).at(0);
    player.Tap("BUTTON_OK");
    constexpr int kFrames = 240;  // the tab's rows coming in one after another, and the rest after them
    int moves = 0;
    bool moving = false;
    for (int frame = 0; frame < kFrames; ++frame) {
      const engine::Vec2 before = notice.getPosition();
      Step();
      const bool moved = notice.getPosition() != before;
      // Counts the beginnings of movements, not the moving frames. A slide over twenty frames in a
      // row adds one, and a pause followed by another slide adds a second.
      if (moved && !moving) ++moves;
      moving = moved;
    }
    // Exactly one: none would mean that the card stayed over the tab's contents, and more would be
    // the hopping described above.
    EXPECT_EQ(moves, 1) << language;
    ExpectClear("notice_after_a_new_language");
  }
  Notice::EndWork();
}

TEST_P(DesktopLooks, ANoticeLeavesANewPlayersHintInView) {
  const Look look = GetParam();
  engine::setCalendar(1737100000);  // which pieces wait follows from it
  // Tutorials count as seen unless told otherwise, and without this the hint would not appear.
  Launch({.width = look.width, .height = look.height, .language = look.language, .tutorialsSeen = false});
  player.StartPuzzle(1, 1);
  player.WaitUntil("the hint on dragging", [this] {
    return Scene().tutorialLayer && Scene().tutorialLayer->GetKind() == TutorialLayer::kDragPiece;
  });
  Notice::ShowWriteFailure(Message::SaveFailed, {ENOSPC, Profile::GetProfilePath()});
  RunFor(1);
  TutorialLayer& hint = *Scene().tutorialLayer;
  // The cloud is reached through its text: it is the parent of the hint's first label.
  const engine::Node* cloud = NodesBelow<MOXFont>(&hint).at(0)->getParent();
  // If the hand were hidden, keeping clear of its box would prove nothing.
  ASSERT_TRUE(hint.GetFinger()->isVisible());
  // The hand's whole slide, and the cloud's drift.
  for (int step = 0; step < 60; ++step) {
    // Sixty steps of 0.05 s follow the hint for three seconds. The assertions below stop at the
    // first overlap, so the message names the step at which it began.
    RunFor(0.05f);
    const engine::Rect notice = BoxOf(NodesBelow<Notice>(&Scene()).at(0));
    ASSERT_FALSE(notice.intersects(BoxOf(cloud))) << "over the cloud at step " << step;
    ASSERT_FALSE(notice.intersects(BoxOf(hint.GetFinger()))) << "over the hand at step " << step;
  }
  SaveScreenshot(engine::format("notice_over_a_hint_%dx%d_%s", look.width, look.height, look.language));
}

// A 4:3 window, a 16:9 one and a very wide one, each in English and Greek, and German in the 16:9
// window alone. Tests that branch on the width rely on these sizes, so a new one needs its Room
// choices looked at.
INSTANTIATE_TEST_SUITE_P(Windows, DesktopLooks,
                         ::testing::Values(Look{1024, 768, "en"}, Look{1280, 720, "en"},
                                           Look{2400, 1080, "en"}, Look{1024, 768, "el"},
                                           Look{1280, 720, "el"}, Look{2400, 1080, "el"},
                                           Look{1280, 720, "de"}));

// Puts every message, in every language the game has, through the search for layout faults, with
// names chosen to be hard to fit.
TEST_F(Desktop, EveryNoticeFitsInEveryLanguage) {
  Launch();
  LangManager& languages = *LangManager::GetInstance();
  for (const std::string& code : languages.languages) {
    languages.SetLangByCode(code);
    languages.Load();
    for (const Message message :
         {Message::NoLogin, Message::NoVideo, Message::FeedbackSaved, Message::DropPhoto, Message::NoPicture,
          Message::PhotoAdded, Message::PhotoMissing, Message::PhotoIsAFolder, Message::PhotoUnreadable,
          Message::PhotoEmpty, Message::PhotoCutShort, Message::PhotoTooLong, Message::PhotoTooManyPixels,
          Message::PhotoFileTooLarge, Message::MakingPuzzle, Message::NoPhotoNumberLeft}) {
      // A folder name of 120 letters offers no place to break the line, the byte FF is not valid
      // UTF-8, and the number is long. The notice must cope with all three at once, whichever
      // message uses them.
      Notice::Show(message, "/home/" + std::string(120, 'w') + "/no text \xFF.jpg", "99999");
      RunFor(0.3f);
      EXPECT_THAT(FindLayoutFaults(NodesBelow<Notice>(&Scene()).at(0)), ::testing::IsEmpty())
          << code << int(message);
    }
    for (const Message message : {Message::PhotoNotStored, Message::FeedbackNotWritten, Message::SaveFailed,
                                  Message::SaveFailedAtClose}) {
      // One error for each sentence about a cause: full disk, locked folder, locked file,
      // read-only disk, and any other refusal.
      for (const int error : {ENOSPC, EACCES, EPERM, EROFS, EIO}) {
        Notice::ShowWriteFailure(message, {error, "/home/" + std::string(120, 'w') + "/profile.txt"});
        RunFor(0.3f);
        EXPECT_THAT(FindLayoutFaults(NodesBelow<Notice>(&Scene()).at(0)), ::testing::IsEmpty())
            << code << int(message) << " " << error;
      }
    }
  }
}

// How many pixels high the label's capitals are drawn: the ink of an "H" in the atlas of the font of the
// notice and the tab names, as the label scales it, in the window's pixels.
float CapitalPixels(const MOXFont& label) {
  // Static, so the atlas is decoded once for all the labels measured in a run.
  static const std::optional<engine::Image> atlas = engine::loadImage("Fonts/font_008.png");
  const MOXFont::Char* glyph = label.GetCharByCode(u'H');
  if (!atlas || !glyph) throw std::runtime_error("no capital to measure");
  constexpr uint8_t kInk = 128;
  // Counts the rows of the glyph that hold at least one pixel whose last channel reaches half
  // strength. The break leaves the row at its first such pixel, so a row counts once however wide
  // its strokes are. Empty rows above and below the letter add nothing.
  int ink = 0;
  for (int y = glyph->y; y < glyph->y + glyph->h; ++y) {
    for (int x = glyph->x; x < glyph->x + glyph->w; ++x) {
      if (atlas->at(x, y)[atlas->channels - 1] < kInk) continue;
      ++ink;
      break;
    }
  }
  const engine::Transform world = label.getWorldTransform();
  // Transforms a vertical unit step and takes its length. Subtracting the transformed origin
  // removes the position, which leaves the scale from the label and all its parents.
  const float scale = (world.apply({0, 1}) - world.apply({0, 0})).length();
  // Units of the design become pixels of the window: a frame 1080 high over a design 720 high
  // gives 1.5.
  const float pixelsPerUnit = engine::stage().getFrameSize().height / engine::stage().getDesignSize().height;
  // With 30 rows of ink, a label height of 40 against a string height of 80, scale 1 and 1.5
  // pixels to the unit, the capital is 30 * 40 / 80 * 1.5 = 22.5 pixels high. The casts keep the
  // division from dropping the fraction.
  return static_cast<float>(ink * label.GetHeight()) / static_cast<float>(label.StringHeight()) * scale *
         pixelsPerUnit;
}

// Takes a window size alone, as the test itself goes through the languages.
class NoticeLetters : public Desktop, public ::testing::WithParamInterface<engine::Size> {};

// A long name loses its middle and a long path breaks after its slashes, rather than shrink, over the main
// menu and over Settings, which leave the least room.
TEST_P(NoticeLetters, AreNeverSmallerThanTheTabNamesAndCoverNoButton) {
  const engine::Size window = GetParam();
  Launch({.width = static_cast<int>(window.width), .height = static_cast<int>(window.height)});
  const std::string longName = std::string(186, 'n') + ".jpg";
  const std::string deepFolder =
      files::writablePath() + "a folder with a long name/another folder, as long/and a third, longer still/";
  LangManager& languages = *LangManager::GetInstance();
  for (const std::string& code : languages.languages) {
    languages.SetLangByCode(code);
    languages.Load();
    // The menu is already built, so its tab names have to be renewed before they are measured as
    // the yardstick for this language.
    Scene().mainMenu->UpdateLang();
    const float tabNames = CapitalPixels(*NodesBelow<MOXFont>(player.Find("BUTTON_MAIN")).at(0));
    // Checks each label of the notice against the tab names, then the card against the buttons. It
    // returns the notice's last label, which holds the file name or path, so that the caller can
    // look at how that was broken or shortened.
    const auto expectReadable = [&](const char* what) {
      RunFor(1);
      Notice* notice = NodesBelow<Notice>(&Scene()).at(0);
      for (const MOXFont* label : NodesBelow<MOXFont>(notice)) {
        // Half a pixel is allowed for rounding.
        EXPECT_GE(CapitalPixels(*label), tabNames - 0.5f)
            << what << " in " << code << ": " << label->currentText << " beside tab names of " << tabNames;
      }
      for (const engine::Rect& button : PressedOn(player.TopScreen()))
        EXPECT_FALSE(BoxOf(notice).intersects(button)) << what << " in " << code;
      SaveScreenshot(
          engine::format("notice_letters_%s_%.0fx%.0f_%s", what, window.width, window.height, code.c_str()));
      return NodesBelow<MOXFont>(notice).back();
    };

    Notice::ShowWriteFailure(Message::SaveFailed, {EACCES, deepFolder});
    const MOXFont* path = expectReadable("save_failed");
    EXPECT_GT(path->linesCount, 1);
    // Taking the line breaks out must give back the full path, which shows that it was wrapped and
    // not shortened.
    std::string unbroken = path->currentText;
    std::erase(unbroken, '\n');
    EXPECT_EQ(unbroken, deepFolder) << "every folder is named";

    Notice::ShowWhileWorking(Message::MakingPuzzle, longName, true);
    const MOXFont* name = expectReadable("making_a_puzzle");
    EXPECT_EQ(name->linesCount, 1);
    // A file name is treated the other way round: it keeps to one line, and an ellipsis replaces
    // its middle so that both the beginning and the extension can be read.
    EXPECT_THAT(name->currentText, AllOf(StartsWith("nnn"), HasSubstr("n…n"), ::testing::EndsWith("n.jpg")));
    Notice::EndWork();
    RunFor(1);

    player.Tap("BUTTON_SETTINGS");
    player.Tap("BUTTON_FEEDBACK");
    expectReadable("feedback");
    player.Tap("BUTTON_OK");
    RunFor(1);
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, NoticeLetters,
                         ::testing::Values(engine::Size{1024, 768}, engine::Size{1280, 720},
                                           engine::Size{2400, 1080}));

// Checks the translations themselves, not a drawn notice. A file name or path follows the
// sentence, so a translation without its colon would run into it.
TEST_F(Desktop, EveryRefusalEndsInAColonBeforeTheNameAndKeepsItsNumberWithTheUnit) {
  Launch();
  LangManager& languages = *LangManager::GetInstance();
  const Message refusals[] = {
      Message::NoPicture,       Message::PhotoMissing,       Message::PhotoIsAFolder,
      Message::PhotoUnreadable, Message::PhotoEmpty,         Message::PhotoCutShort,
      Message::PhotoTooLong,    Message::PhotoTooManyPixels, Message::PhotoFileTooLarge};
  for (const std::string& code : languages.languages) {
    languages.SetLangByCode(code);
    languages.Load();
    for (const Message refusal : refusals) {
      // The number of a message is the key under which its words are stored, so the enum and the
      // table of texts have to stay in step.
      const std::string words = languages.GetWord(std::to_string(static_cast<int>(refusal)));
      EXPECT_TRUE(words.ends_with(':')) << code << ": " << words;
      if (words.find("%1") != std::string::npos) {
        // %1 is where the number goes. The no-break space after it keeps number and unit on one
        // line, as in “400 MB”.
        EXPECT_THAT(words, HasSubstr("%1\u00A0")) << code;
      }
    }
    for (const Message reason : {Message::DiskFull, Message::FolderLocked, Message::FileLocked,
                                 Message::DiskReadOnly, Message::WriteRefused}) {
      const std::string words = languages.GetWord(std::to_string(static_cast<int>(reason)));
      EXPECT_TRUE(words.ends_with(':')) << code << ": " << words;
    }
  }
}

// What asks for a finger on a screen, in each language, as the texts would write it.
const std::map<std::string, std::vector<std::string>> kTouchWords = {
    {"en", {"Tap", "tap", "Touch", "touch", "finger", "Pinch", "pinch", "Swipe", "swipe"}},
    {"es", {"Toca", "toca", "Toque", "toque", " dedo", "Pulsa", "pulsa", "Desliza", "desliza", "Pellizca"}},
    {"de", {"Tippe", "tippe", "antipp", "Berühr", "berühr", "Finger", "Wisch", "wisch"}},
    {"fr", {"Touche", "touche", "doigt", "Pincez", "pincez", "Balayez", "balayez"}},
    {"nl", {"Tik ", "tik ", "Raak ", "raak ", "vinger", "Veeg", "veeg"}},
    {"it", {"Tocca", "tocca", "tocco", " dito", " dita", "Scorri", "scorri", "pizzica"}},
    {"ru", {"Нажм", "нажм", "Косн", "косн", "Тапн", "тапн", "палец", "пальц", "Проведите"}},
    {"fi", {"Napaut", "napaut", "Kosket", "kosket", "sormi", "sormel", "Pyyhkäise", "pyyhkäise"}},
    {"el", {"Αγγίξτε", "αγγίξτε", "Αγγίζ", "αγγίζ", "Πατήστε", "πατήστε", "δάχτυλ", "δάκτυλ", "Τσιμπήστε"}},
    {"cs", {"Klepn", "klepn", "Ťukn", "ťukn", "Dotkn", "dotkn", "prst", "Přejeďte", "přejeďte"}},
    {"hu", {"Koppint", "koppint", "Érintsd", "érintsd", "Érints ", "érints ", "ujj", "Csúsztasd"}},
    {"ro", {"Atinge", "atinge", "deget", "Glisea", "glisea"}},
    {"no", {"Trykk på", "trykk på", "Berør", "berør", "finger", "Sveip", "sveip"}},
    {"da", {"Tryk på", "tryk på", "Rør ved", "rør ved", "Berør", "berør", "finger", "Stryg", "stryg"}},
    {"pt", {"Toque", "toque", "Toca ", "toca ", " dedo", "Deslize", "deslize", "Belisque"}},
};

TEST_F(Desktop, NoTextSpeaksOfFingersAndTheMouseWordsFit) {
  // Called before the launch, so that the first texts loaded already have the mouse's wording.
  UseDesktopWords();
  Launch();
  LangManager& languages = *LangManager::GetInstance();
  const size_t rows = MOXHelpers::SplitString(files::read("Lang/strings.csv"), '\n').size() - 1;
  // A table that is missing or cut short would let the loop below pass without having looked at
  // much.
  ASSERT_GT(rows, 611u);
  // The layouts name the phone's rows, and show the mouse's.
  const std::pair<const char*, const char*> clouds[] = {
      {"Tut1", "Welcome!\nClick a pack"},
      {"Tut3", "Choose the number of pieces, then click Play."},
      {"Tut5", "Hold a piece and the right button"},
  };
  for (const std::string& code : languages.languages) {
    SCOPED_TRACE(code);
    languages.SetLangByCode(code);
    languages.Load();
    for (int row = 0; row < int(rows); ++row) {
      const std::string text = languages.GetWord(LangManager::RowKey(row));
      // A match is a plain, case-sensitive search within the text, so the lists hold both
      // capitalised and small forms, and some entries carry a space to avoid hits inside longer
      // words. The lookup throws for a language that has no list, so a new language needs an entry
      // before this test can pass.
      for (const std::string& word : kTouchWords.at(code)) {
        EXPECT_THAT(text, Not(HasSubstr(word))) << "row " << LangManager::RowKey(row);
      }
    }

    for (const auto& [name, english] : clouds) {
      MOXLayout* hint = MOXLayout::CreatePrefab("Tutorial", name);
      const std::vector<MOXFont*> labels = NodesBelow<MOXFont>(hint);
      ASSERT_EQ(labels.size(), 1u);
      // The English wording proves that the mouse's row is shown. In the other languages the text
      // merely has to fit.
      if (code == "en") {
        EXPECT_THAT(labels[0]->currentText, StartsWith(english));
      }
      // Within the cloud's room for text.
      const engine::Node* cloud = hint->GetLayoutItem("PIC_CLOUD");
      const engine::Vec2 middle = cloud->getContentSize().center();
      // A box of 440 by 120 units around the cloud's middle, carried into world coordinates
      // because the label's box is given in them.
      const engine::Rect room =
          cloud->getWorldTransform().boundsOf({middle.x - 220, middle.y - 60, 440, 120});
      const engine::Rect text = TextBoxOf(labels[0]);
      // Cutting the text's box to the room must take off less than one unit in width and in
      // height, which leaves space for rounding.
      const engine::Rect inside = text.intersection(room);
      EXPECT_TRUE(inside.width > text.width - 1 && inside.height > text.height - 1)
          << name << ": " << labels[0]->currentText;
    }

    // The area hint's words within its purchase dialog.
    Scene().ShowBuyHintDialog(eHintType::Square);
    RunFor(0.8f);
    EXPECT_THAT(FindLayoutFaults(player.TopScreen()), IsEmpty());
    // The dialog is closed and the screen beneath made active again, so that each language starts
    // from the same state.
    Scene().CloseLastLayer();
    Scene().EnableLastLayer();
  }
}

// Follows saves through success, a full disk, recovery, and a disk that fills up halfway. A
// failure must be told once per run of failures, must leave the older files whole, and must hold
// back the first attempt to close the window.
TEST_F(Desktop, ASaveThatFailsIsToldAtFirstAndWhenTheWindowCloses) {
  Launch();
  player.StartPuzzle(1, 1);
  const std::string profile = Profile::GetProfilePath();
  const std::string board = ConfigLoader::GetInstance()->GetPuzzlePack(1)->GetPackProfilePath();
  // Pausing is what makes the game save. The half second after resuming gives a notice time to
  // appear.
  const auto saveAndLook = [this] {
    player.Pause();
    player.Resume();
    RunFor(0.5f);
    return NoticeText();
  };
  const std::string failure = "The game could not be saved, so what you play now may be lost.";
  EXPECT_EQ(saveAndLook(), "");
  const std::string savedProfile = files::read(profile);
  const std::string savedBoard = files::read(board);
  {
    // The disk counts as full for as long as this object lives, so the closing brace is what frees
    // it again.
    const FullDisk full;
    EXPECT_THAT(saveAndLook(),
                AllOf(HasSubstr(failure + " The disk is full."), HasSubstr(files::writablePath())));
    // Outlasts the first notice, so the empty text after the next failed save means that nothing
    // new was said.
    RunFor(31);
    EXPECT_EQ(saveAndLook(), "") << "once is enough";
  }
  EXPECT_EQ(files::read(profile), savedProfile);
  EXPECT_EQ(files::read(board), savedBoard);

  // A save that succeeds says nothing, and it ends the run of failures, so the next failure below
  // is told again.
  EXPECT_EQ(saveAndLook(), "");
  EXPECT_TRUE(activity.saves.MayClose());
  const std::string nextProfile = files::read(profile);
  // The comparison further down needs a profile that changes with every save. This makes sure that
  // it does.
  ASSERT_NE(nextProfile, savedProfile);
  // The limit set next must lie between the two sizes. With a profile of 1000 bytes, the board
  // needs more than 1200, and a limit of 1100 then lets the one through and stops the other.
  ASSERT_GT(files::read(board).size(), nextProfile.size() + 200);
  {
    const FullDisk full(nextProfile.size() + 100);  // room for the profile, but not for the board
    EXPECT_THAT(saveAndLook(), HasSubstr(failure));
    // The profile did get written this time, so the failure that was told came from the board
    // alone.
    EXPECT_NE(files::read(profile), nextProfile);
    RunFor(31);
    // The first attempt to close is refused and explained. The notice says that closing again will
    // leave, so the next call has to allow it even though the disk is still full.
    EXPECT_FALSE(activity.saves.MayClose());
    RunFor(0.5f);
    EXPECT_THAT(NoticeText(), AllOf(HasSubstr("Close the window again to leave anyway."),
                                    HasSubstr(files::writablePath())));
    EXPECT_TRUE(activity.saves.MayClose()) << "the second close leaves";
  }
}

TEST_F(Desktop, AChosenPhotoBecomesAPuzzle) {
  Launch();
  ChoosePhoto();
  EXPECT_THAT(NoticeText(), HasSubstr("Drag a JPEG or PNG photo"));

  // It answers only when the game, which must keep running, lets it.
  const std::string photo = AddPhoto("it's $(a) photo.jpg", 90, 60);
  // The script adds a line to `opened` when it starts, then waits for the file `go`, and only then
  // prints the photo's path. The waiting loop is made of shell builtins, and cat is named by its
  // full path, because the PATH holds nothing else.
  Install("kdialog", "echo >>" + tools + "opened; until [ -e " + tools + "go ]; do :; done; /bin/cat " +
                         AddAsset("answer", photo + "\n"));
  platform.LaunchCustomPhotoImport();
  // Asked for a second time while the first chooser is still open, which must not start another.
  // The single newline in `opened` proves it.
  platform.LaunchCustomPhotoImport();
  Step();
  // Creating this file lets the waiting script go on. The frame run before it shows that the game
  // was not blocked by the open chooser.
  Install("go", "");
  WaitForImport();
  EXPECT_EQ(files::read(tools + "opened"), "\n");
  // The photo of 90 by 60 is enlarged to a height of 768, a factor of 12.8, which makes the width
  // 1152 and keeps the 3:2 shape.
  ASSERT_EQ(Photos().pics, (std::vector<PicInfo>{{.n = 1, .w = 1152, .h = 768}}));
  EXPECT_NE(Photos().GetPuzzleThumbSprite(1), nullptr);

  RunFor(10);
  // Exit status 1 is how zenity reports a cancelled dialog. The kdialog script is still installed
  // and would now answer at once, as `go` exists, so the silence also shows that zenity is the one
  // that was asked.
  Install("zenity", "exit 1");
  ChoosePhoto();
  EXPECT_EQ(NoticeText(), "") << "cancelling needs no comment";
  // Any other failure of the chooser must not look like a cancel: the player is told how to add a
  // photo without it.
  Install("zenity", "exit 255");
  ChoosePhoto();
  EXPECT_THAT(NoticeText(), HasSubstr("Drag a JPEG or PNG photo"));

  RunFor(10);  // until then the notice lies over the Play button
  player.StartPuzzle(CUSTOM_PACK_UID, 1);
}

// Returns the PNG with another size in its header and a matching checksum, while the picture data
// stays as it was. Without the new checksum the file could be refused as damaged, and the test
// would not reach the check on its size.
std::string WithHeader(std::string png, uint32_t width, uint32_t height) {
  constexpr size_t kHeader = 12, kSize = 16, kChecksum = 29;  // the chunk's type, the sizes, its checksum
  const auto bigEndian = [](uint32_t value) {
    // Builds the string from four separate chars so that zero bytes are kept: 60000 becomes 00 00
    // EA 60.
    return std::string{char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
  };
  png.replace(kSize, 8, bigEndian(width) + bigEndian(height));
  // Taken after the sizes are replaced. The checksum covers the chunk's type and its data, which
  // are the 17 bytes from offset 12 up to 29.
  const auto* chunk = reinterpret_cast<const Bytef*>(png.data() + kHeader);
  return png.replace(kChecksum, 4, bigEndian(crc32_z(0, chunk, kChecksum - kHeader)));
}

// Channel by channel, within a tolerance.
::testing::AssertionResult LooksLike(engine::Color4 drawn, engine::Color4 expected, int tolerance) {
  // The channel that differs most decides, and alpha is ignored. (203, 88, 40) against (200, 90,
  // 40) is off by 3, which passes at a tolerance of 3.
  const int off = std::max(
      {std::abs(drawn.r - expected.r), std::abs(drawn.g - expected.g), std::abs(drawn.b - expected.b)});
  if (off <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << engine::format("(%d, %d, %d) is drawn for (%d, %d, %d)", drawn.r, drawn.g, drawn.b, expected.r,
                           expected.g, expected.b);
}

// Reads the row of the player's own photos in the custom tab. It looks rows and tiles up anew at
// each call, since the arrival of a photo changes them.
class MyPhotos : public Desktop, public ::testing::WithParamInterface<Look> {
 protected:
  const PreviewLineNode& Row() const {
    // The cast takes for granted that the tab's first row is the one that holds the photos.
    // Without any rows, at(0) throws.
    return *static_cast<PreviewLineNode*>(Scene().mainMenu->customLayer->GetListedRows().at(0));
  }

  // The tile of a photo, or the add-photo tile for -1.
  const PreviewLineItem* TileOf(int pic) const {
    for (const PreviewLineItem* tile : Row().GetItems()) {
      if (tile->GetPicUid() == pic) return tile;
    }
    return nullptr;
  }

  // The middle of a tile, which its picture fills, where the list shows it whole.
  std::optional<engine::Rect> MiddleInView(const PreviewLineItem* tile) const {
    const engine::Rect box = BoxOf(tile);
    // Leaves out a quarter on each side: a tile of 200 by 100 gives its inner 100 by 50, so
    // borders and neighbours do not mix into the mean colour.
    const engine::Rect middle(box.x + box.width / 4, box.y + box.height / 4, box.width / 2, box.height / 2);
    const engine::Rect list = BoxOf(Scene().mainMenu->customLayer);
    const bool whole = middle.x >= list.x && middle.maxX() <= list.maxX() && middle.y >= list.y &&
                       middle.maxY() <= list.maxY();
    return whole ? std::optional(middle) : std::nullopt;
  }
};

// Takes the colour of each tile at rest, imports one more photo, and compares every frame of its
// arrival with those colours. A tile that vanishes, goes blank or fades for a single frame fails
// the test.
TEST_P(MyPhotos, EveryTileInViewStaysDrawnInFullWhileANewPhotoArrives) {
  const Look look = GetParam();
  Launch({.width = look.width, .height = look.height, .language = look.language});
  const engine::Color4 colors[] = {{200, 90, 40, 255}, {40, 160, 90, 255}, {60, 80, 210, 255}};
  // A minute apart, so that the newest comes first.
  const auto importAt = [&](int i) {
    engine::setCalendar(1'700'000'000 + 60 * i);
    // The import is only started here. The first two photos are waited for, while the third is
    // watched frame by frame.
    activity.photos.Import(AddPhoto(engine::format("%d.jpg", i), 60, 90, colors[i]));
  };
  for (int i = 0; i < 2; ++i) {
    importAt(i);
    WaitForImport();
  }
  player.OpenTab("BUTTON_CUSTOM");
  RunFor(2);

  // Each tile as it is drawn at rest, through its middle.
  std::map<int, engine::Color4> atRest;
  const engine::Image before = Screenshot();
  // Keyed by the picture's number rather than its position, since the new photo moves the others
  // along.
  for (const PreviewLineItem* tile : Row().GetItems()) {
    if (const auto middle = MiddleInView(tile)) atRest[tile->GetPicUid()] = MeanColorIn(before, *middle);
  }
  ASSERT_EQ(atRest.size(), 3u) << "the add-photo tile and both photos are in view";

  // Where the new photo pushes one out of the list, it is no longer looked at.
  int frame = 0;  // since the import began
  const auto expectDrawnInFull = [&] {
    const engine::Image screen = Screenshot();
    for (const auto& [pic, color] : atRest) {
      const PreviewLineItem* tile = TileOf(pic);
      ASSERT_NE(tile, nullptr) << "the tile of " << pic << " has gone at frame " << frame;
      if (const auto middle = MiddleInView(tile)) {
        // These assertions leave the lambda and not the test, so the loop below has to ask for a
        // fatal failure itself.
        ASSERT_TRUE(LooksLike(MeanColorIn(screen, *middle), color, 3))
            << "the tile of " << pic << " at frame " << frame;
      }
    }
  };
  importAt(2);
  const std::string size = engine::format("%dx%d_%s", look.width, look.height, look.language);
  int arrival = -1;  // the frame that brought the new tile
  // Runs for as long as the import takes and then for 30 more frames. `settled` goes up by one in
  // each frame that began with no import under way, so the frames in which the new row is drawn
  // are looked at as well.
  for (int settled = 0; settled < 30; ++frame) {
    const bool busy = activity.photos.IsBusy();
    if (busy) engine::waitForPostedWork(std::chrono::seconds(1));
    Step();
    settled += !busy;
    // A fourth tile means that the photo has arrived. The frame is noted once, and the first three
    // frames from there are saved as pictures.
    if (arrival < 0 && Row().GetItems().size() == 4) arrival = frame;
    if (arrival >= 0 && frame - arrival < 3)
      SaveScreenshot(engine::format("my_photos_arriving_%s_%d", size.c_str(), frame - arrival));
    expectDrawnInFull();
    if (HasFatalFailure()) return;
  }

  SaveScreenshot("my_photos_after_" + size);
  ASSERT_EQ(Row().GetItems().size(), 4u);
  // The add-photo tile stands at position 0, so the newest photo is at 1.
  const auto middle = MiddleInView(Row().GetItems().at(1));
  ASSERT_TRUE(middle) << "the new photo comes first";
  // Compared with the colour that was encoded, not with one seen at rest, so the tolerance is
  // slightly wider.
  EXPECT_TRUE(LooksLike(MeanColorIn(Screenshot(), *middle), colors[2], 4));
}

INSTANTIATE_TEST_SUITE_P(Windows, MyPhotos,
                         ::testing::Values(Look{1024, 768, "en"}, Look{1280, 720, "el"},
                                           Look{1920, 1080, "en"}, Look{2400, 1080, "el"}));

// Each file is refused for a reason of its own. The player has to read that reason with the file's
// name, and the game must be left as if nothing had been tried.
TEST_F(Desktop, ARefusedFileIsToldWhyAndChangesNothing) {
  Launch();
  const engine::Image solid = SolidImage(64, 64, {200, 90, 40, 255});
  const std::string jpeg = encodeJpeg(solid), png = encodePng(solid);
  // Progressive and 20000 x 20000, which is refused before its data is read.
  std::string vastJpeg = jpeg;
  // Finds the marker of a baseline frame and turns it into a progressive one. After the marker's
  // two bytes come two for the length and one for the precision, so height and width start at
  // offset 5, and 4E 20 is 20000 for each.
  const size_t frame = vastJpeg.find("\xFF\xC0");
  vastJpeg[frame + 1] = '\xC2';
  vastJpeg.replace(frame + 5, 4, "\x4E\x20\x4E\x20");
  const std::string film = AddAsset("film.mp4", "");
  // One byte over the largest size taken. Stretching an empty file gets there without the content
  // having to be written.
  std::filesystem::resize_file(film, Photo::kLargestFile + 1);
  const std::string noPicture = "This file is not a JPEG or PNG picture that the game can use:";
  const std::string cutShort = "This picture is incomplete: its file was cut short";

  // Some of the paths are not ordinary files. /dev/zero never comes to an end, so it has to be
  // refused without being read through, and /proc/self/mem can be opened but fails when it is read
  // from its start.
  const struct {
    std::string path, name, words;
  } cases[] = {
      {AddAsset("notes.jpg", "no picture"s), "notes.jpg", noPicture},
      {"/dev/zero", "zero", noPicture},
      {AddAsset("empty.jpg", ""), "empty.jpg", "This file is empty, so there is no picture in it:"},
      {AddAsset("cut.jpg", jpeg.substr(0, jpeg.size() / 2)), "cut.jpg", cutShort},
      {AddAsset("cut.png", png.substr(0, png.size() / 2)), "cut.png", cutShort},
      {AddAsset("vast.jpg", vastJpeg), "vast.jpg",
       "The game takes pictures that it can read in at most 400\u00A0MB of memory:"},
      {AddAsset("vast.png", WithHeader(png, 60000, 60000)), "vast.png",
       "The game takes PNG pictures of at most 8192\u00A0pixels on each side:"},
      {film, "film.mp4", "This file is too large for a photo. The game takes files of at most 256\u00A0MB:"},
      {files::writablePath() + "tools/", "tools", "This is a folder, not a photo."},
      {"/no/such.png", "such.png", "This file is no longer there."},
      {"/proc/self/mem", "mem", "The game could not read this file."},
  };
  // The case of a folder needs one that exists. Its path ends in a slash, yet the notice has to
  // name it “tools”.
  files::createDirectory(tools);
  for (const auto& one : cases) {
    activity.photos.Import(one.path);
    // The working card names the file as soon as the import is asked for, before any frame has
    // run. The refusal then takes its place.
    EXPECT_THAT(NoticeText(), AllOf(HasSubstr("Making a puzzle of this photo."), HasSubstr(one.name)));
    WaitForImport();
    EXPECT_THAT(NoticeText(), AllOf(HasSubstr(one.words), HasSubstr("\n" + one.name + "\n"))) << one.path;
  }
  EXPECT_THAT(files::listFiles(Photos().GetLocalDir()), IsEmpty());
  EXPECT_THAT(Profile::GetInstance()->custom, IsEmpty());
  // The number was not used up either: the next photo still becomes picture 1.
  EXPECT_EQ(Profile::GetInstance()->customUid, 1);
}

TEST_F(Desktop, DroppedFilesAreTakenInTurnAndFailuresChangeNothing) {
  Launch();
  const std::string inTheWay = Photos().GetLocalThumbPath(1);
  // A folder where the first photo's thumbnail should go makes that write fail. The picture itself
  // must not be left behind without it.
  files::createDirectory(inTheWay);
  activity.photos.Import(AddPhoto("square.jpg", 20, 20));
  WaitForImport();
  EXPECT_THAT(NoticeText(), HasSubstr("could not be saved"));
  EXPECT_THAT(files::listFiles(Photos().GetLocalDir()), ::testing::IsEmpty());
  EXPECT_THAT(Profile::GetInstance()->custom, ::testing::IsEmpty());
  files::removeDirectory(inTheWay);

  // Three imports are asked for without waiting in between, so two of them have to queue. A single
  // wait covers them all.
  for (const int width : {10, 20, 30}) activity.photos.Import(AddPhoto(std::to_string(width), width, 20));
  WaitForImport();
  // Heights of 20 are enlarged to 768, a factor of 38.4, so widths of 10, 20 and 30 become 384,
  // 768 and 1152. Each width matching its number shows that the photos were taken in the order
  // given, and that the failed one had left number 1 free.
  for (const int id : {1, 2, 3}) EXPECT_EQ(Photos().GetPic(id)->w, 384 * id);
}

// A damaged profile had made the next photo take the number of the first, and overwrite it.
TEST_F(Desktop, ANewPhotoNeverTakesTheNumberOfOneThatIsKept) {
  // Written before the launch, which reads it. The counter stands at 2 and one photo is kept as
  // number 1.
  ASSERT_TRUE(files::write(Profile::GetProfilePath(),
                           R"({"customUid":"2","custom":[{"uid":1,"w":1152,"h":768,"ts":1}]})"));
  Launch();
  // Plain text is enough here: if it reads the same afterwards, neither file was overwritten.
  ASSERT_TRUE(files::write(Photos().GetLocalPicPath(1), "the first photo"));
  ASSERT_TRUE(files::write(Photos().GetLocalThumbPath(1), "its thumbnail"));

  activity.photos.Import(AddPhoto("second.jpg", 30, 20));
  WaitForImport();
  EXPECT_THAT(NoticeText(), HasSubstr("A new puzzle is waiting"));
  EXPECT_THAT(Photos().pics, ElementsAre(Field(&PicInfo::n, 2), Field(&PicInfo::n, 1)));
  EXPECT_EQ(files::read(Photos().GetLocalPicPath(1)), "the first photo");
  EXPECT_EQ(files::read(Photos().GetLocalThumbPath(1)), "its thumbnail");

  // The last number is given once, and then a photo is refused rather than stored over another.
  Profile::GetInstance()->customUid = Profile::kLastPictureNumber;
  // The first photo gets the last number and the second finds none left.
  for (const char* name : {"last.jpg", "one more.jpg"}) {
    activity.photos.Import(AddPhoto(name, 30, 20));
    WaitForImport();
  }
  EXPECT_THAT(NoticeText(), HasSubstr("No more photo puzzles can be added"));
  EXPECT_THAT(Photos().pics,
              ::testing::UnorderedElementsAre(Field(&PicInfo::n, int{Profile::kLastPictureNumber}),
                                              Field(&PicInfo::n, 2), Field(&PicInfo::n, 1)));
  // Three photos with a picture and a thumbnail each. The refused one left no file.
  EXPECT_EQ(files::listFiles(Photos().GetLocalDir()).size(), 6u);
}

// The file had kept the next number at the last one, so after a restart a photo took the number of one
// that was deleted, and with it that puzzle's finished records.
TEST_F(Desktop, TheLastPhotoNumberIsNotGivenAgainAfterARestart) {
  constexpr int kLast = Profile::kLastPictureNumber;
  // The first session uses up the last number and then deletes that photo. After the restart no
  // photo is left to show that the number was taken, so the stored counter alone can tell.
  BeforeRestart([&] {
    Profile::GetInstance()->customUid = kLast;
    activity.photos.Import(AddPhoto("last.jpg", 30, 20));
    WaitForImport();
    ASSERT_THAT(Photos().pics, ElementsAre(Field(&PicInfo::n, kLast)));
    ConfigLoader::GetInstance()->DeleteCustomPuzzle(kLast);
  });
  Launch();
  // Either chooser would leave a trace if it were started, so the missing file proves that the
  // player was not asked to pick a photo in vain.
  for (const char* chooser : {"zenity", "kdialog"}) Install(chooser, "echo >>" + tools + "opened; exit 1");
  ChoosePhoto();
  EXPECT_FALSE(files::fileExists(tools + "opened")) << "there is no number to give a chosen photo";
  ASSERT_NE(Scene().messageNoPhotoNumber, nullptr);
  RunFor(1);
  const auto labels = NodesBelow<MOXFont>(Scene().messageNoPhotoNumber);
  EXPECT_THAT(labels,
              Contains(Field(&MOXFont::currentText, "No more photo puzzles can be added to this game.")));

  // A dropped file does not pass through the chooser, so the import has to refuse it by itself.
  activity.photos.Import(AddPhoto("again.jpg", 30, 20));
  WaitForImport();
  EXPECT_THAT(NoticeText(), HasSubstr("No more photo puzzles can be added"));
  EXPECT_THAT(Photos().pics, IsEmpty());
  EXPECT_THAT(files::listFiles(Photos().GetLocalDir()), IsEmpty());
}

}  // namespace
