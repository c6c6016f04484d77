/*
 * Opens each dialog in turn, in several window sizes and languages, and searches the top screen
 * for layout faults such as texts that leave their buttons. One launched game serves all the looks
 * of a window, so every dialog has to be closed again before the next is shown. A second test
 * spoils a dialog on purpose, since an empty list of faults proves something only if the search
 * can find them.
 */
#include <gmock/gmock.h>

#include "data/profile.h"
#include "engine/base/log.h"
#include "frontend/dialogs/lang_button.h"
#include "frontend/dialogs/settings_dialog.h"
#include "player/game.h"
#include "player/layout_faults.h"
#include "ui/lang_manager.h"
#include "ui/text/mox_font.h"

namespace {

struct Look {
  const char* name;
  std::function<void(MainScene&)> show;
  const char* close = "BUTTON_CLOSE";  // null for a dialog that closes by its own choices alone
  // The preview has no panel: the picture and its choices take the window.
  bool closesFromTheWindow = false;
};

// The two previews differ in their second number: MakeVeteran records progress for 1, 1 and none
// for 1, 2, so both states of the dialog are seen.
const Look kLooks[] = {
    {"locked", [](MainScene& scene) { scene.ShowMessageBoxDontBought(7); }},
    {"download", [](MainScene& scene) { scene.ShowMessageBoxDownload(7); }},
    {"invitation", [](MainScene& scene) { scene.ShowMessageFB(); }},
    {"no-photo-number", [](MainScene& scene) { scene.ShowMessageNoPhotoNumber(); }},
    {"rating", [](MainScene& scene) { scene.ShowRateMeDialog(); }, nullptr},
    {"picture-hints", [](MainScene& scene) { scene.ShowBuyHintDialog(eHintType::Picture); }},
    {"square-hints", [](MainScene& scene) { scene.ShowBuyHintDialog(eHintType::Square); }},
    {"random-hints", [](MainScene& scene) { scene.ShowBuyHintDialog(eHintType::Random); }},
    {"coins", [](MainScene& scene) { scene.ShowMoneyDialog(); }},
    {"statistics", [](MainScene& scene) { scene.ShowStatDialog(); }},
    {"friends", [](MainScene& scene) { scene.ShowFriendsDialog(); }, "BUTTON_OK"},
    {"settings", [](MainScene& scene) { scene.ShowSettingsDialog(); }, nullptr},
    {"preview", [](MainScene& scene) { scene.ShowPreviewDialog(1, 2, nullptr); }, "BUTTON_CLOSE", true},
    {"preview-saved", [](MainScene& scene) { scene.ShowPreviewDialog(1, 1, nullptr); }, "BUTTON_CLOSE", true},
};

using LayoutFaults = Game;

class DialogLooks : public Game, public testing::WithParamInterface<std::pair<int, int>> {};

// The longest of everything.
void MakeVeteran(Profile& profile) {
  profile.uid = 9'876'543'210;
  profile.exp = 400'000;
  profile.statLevels = 12'345;
  profile.statPieces = 1'234'567;
  // As a time this is 1234 hours, 34 minutes and 4 seconds, which needs four digits for the hours.
  profile.statTime = 4'444'444;
  profile.AddOrUpdateProgress(1, 1, 12, 18, 0.88f, 1, false, eGameMode::Jigsaw, false);
  profile.AddCompletedPuzzle(1, 1, 12, 18, 1, 600, false, eGameMode::Jigsaw, true);
}

float NameSize(LangButton* button) {
  // The height is multiplied by the text's own scale, so a name that was shrunk to fit its button
  // shows up as smaller.
  const MOXFont* name = NodesBelow<MOXFont>(button).at(0);
  return static_cast<float>(name->GetHeight()) * name->getScale();
}

// A dialog closes from its panel's top right corner, which the button overlaps, wherever a wide window puts
// the panel: the window's corner may lie far from the panel, over a button of the menu below.
void ExpectOnItsCorner(const Look& look, const engine::Node* close, const engine::Node* panel,
                       const std::string& name) {
  // A failed ASSERT leaves only this helper. The test goes on with the next look, and the null
  // pointer is not followed.
  ASSERT_TRUE(close) << name;
  const engine::Rect button = BoxOf(close);
  if (look.closesFromTheWindow) {
    const engine::Size window = engine::windowSize();
    EXPECT_TRUE(IsNear(button.center(), {window.width - 60, window.height - 60}, 1)) << name;
    return;
  }
  ASSERT_TRUE(panel) << name;
  const engine::Rect box = BoxOf(panel);
  EXPECT_TRUE(box.contains(button.center())) << name;
  EXPECT_TRUE(button.contains({box.maxX(), box.maxY()})) << name;
}

TEST_P(DialogLooks, EverythingFits) {
  const auto [width, height] = GetParam();
  player.Launch({.width = width, .height = height});
  MakeVeteran(*Profile::GetInstance());

  LangManager& table = *LangManager::GetInstance();
  // Texts have the same room in every window, so the narrowest tries all the languages.
  const std::vector<std::string> samples = {"en", "el"};
  for (const std::string& language : width == 1024 ? table.languages : samples) {
    table.SetLangByCode(language);
    table.Load();
    for (const Look& look : kLooks) {
      const std::string name = engine::format("%s-%s-%d", look.name, language.c_str(), width);
      look.show(Scene());
      RunFor(0.8f);
      if (SettingsDialog* settings = Scene().settingsDialog) {
        const float before = NameSize(settings->GetLangButtons().front());
        // Tapping the language already in use leaves the table as it is for the looks that follow.
        // The selection moves or stays, but all names must keep the size the first one had before
        // the tap.
        Tap(*std::ranges::find(settings->GetLangButtons(), language, &LangButton::GetCode));
        for (LangButton* button : settings->GetLangButtons()) {
          EXPECT_EQ(NameSize(button), before) << name << ": " << button->GetCode();
        }
      }
      EXPECT_THAT(FindLayoutFaults(player.TopScreen()), testing::IsEmpty()) << name;
      if (look.close) ExpectOnItsCorner(look, player.Find(look.close), player.Find("PIC_PANEL"), name);
      if (language == "en" || language == "el") SaveScreenshot(name);
      // Closed by call and not by a button, because the rating and settings dialogs have no close
      // button. The layer below then takes input again, as the next look expects.
      Scene().CloseLastLayer();
      Scene().EnableLastLayer();
    }
  }
}

TEST_F(LayoutFaults, ASpoiltDialogIsNoticed) {
  player.Launch();
  Scene().ShowRateMeDialog();
  engine::Node* later = player.WaitFor("BUTTON_LATER");
  // Three changes make four faults. The hidden button still counts as overlapping because it is
  // enabled, and the text at height 1000 leaves both its button and the window.
  later->setPosition(player.Find("BUTTON_NEVER")->getPosition());
  later->setVisible(false);
  NodesBelow<MOXFont>(player.Find("BUTTON_OK")).at(0)->setPositionY(1000);

  EXPECT_THAT(FindLayoutFaults(player.TopScreen()),
              testing::UnorderedElementsAre("BUTTON_LATER is hidden but enabled",
                                            "BUTTON_LATER overlaps BUTTON_NEVER",
                                            "\"Rate\" leaves its button", "\"Rate\" leaves the window"));
}

// Tests are named by width alone and names must be unique, so a width may appear only once. The
// 1024 window has to stay, as it is the one that tries every language.
INSTANTIATE_TEST_SUITE_P(Windows, DialogLooks,
                         testing::Values(std::pair(1024, 768), std::pair(1280, 720), std::pair(1920, 1080),
                                         std::pair(2400, 1080)),
                         [](const auto& info) { return std::to_string(info.param.first); });

}  // namespace
