/*
 * Plays through the dialogs as a player would, by tapping named buttons and reading named texts,
 * and checks what reaches the profile, the screen stack and the Java side. Calls to Java are
 * recorded in java.calls, and the tests give Java's replies themselves through the native entries,
 * such as FacebookLogined after a login was asked for. The recorded calls pile up during a test,
 * so expected counts are running totals.
 */
#include <gmock/gmock.h>

#include <cerrno>

#include "data/profile.h"
#include "engine/files/files.h"
#include "frontend/app/native_entries.h"
#include "frontend/dialogs/buy_hint_dialog.h"
#include "frontend/dialogs/lang_button.h"
#include "frontend/dialogs/money_dialog.h"
#include "frontend/dialogs/settings_dialog.h"
#include "frontend/menu/main_menu.h"
#include "level/level_layer.h"
#include "online/download_dialog.h"
#include "player/game.h"
#include "player/layout_faults.h"
#include "ui/lang_manager.h"

namespace {

using engine::Vec2;
using testing::AllOf;
using testing::HasSubstr;

constexpr int kShopPack = 7;

class Dialogs : public Game {
 protected:
  void OpenSettings() {
    player.Tap("BUTTON_SETTINGS");
    player.WaitFor("BUTTON_OK");
  }

  // The settings must be open, since the buttons belong to that dialog. After the tap exactly the
  // chosen button may be selected, so the former one has to let go.
  void ChooseLanguage(const std::string& code) {
    const std::vector<LangButton*>& buttons = Scene().settingsDialog->GetLangButtons();
    Tap(*std::ranges::find(buttons, code, &LangButton::GetCode));
    for (const LangButton* button : buttons) EXPECT_EQ(button->IsSelected(), button->GetCode() == code);
  }

  void AskForHint(const std::string& button) {
    player.Tap("BUTTON_HINTS");
    RunFor(0.5f);
    player.Tap(button);
  }

  // Looks at the latest call only and gives an empty text if there was none. The last argument
  // must be a string, or std::get throws.
  std::string LastArgumentOf(const std::string& method) const {
    const auto calls = java.CallsOf(method);
    return calls.empty() ? "" : std::get<std::string>(calls.back().arguments.back());
  }

  Profile& profile = *Profile::GetInstance();
};

TEST_F(Dialogs, TheDownloadMessageLeadsToTheDownloadAndTheOthersOnlyClose) {
  player.Launch();
  for (const char* button : {"BUTTON_OK", "BUTTON_CLOSE"}) {
    Scene().ShowMessageBoxDontBought(kShopPack);
    player.Tap(button);
    EXPECT_EQ(player.TopScreen(), Scene().mainMenu) << button;
  }
  Scene().ShowMessageBoxDownload(kShopPack);
  player.Tap("BUTTON_CLOSE");
  EXPECT_EQ(player.TopScreen(), Scene().mainMenu);

  Scene().ShowMessageBoxDownload(kShopPack);
  player.Tap("BUTTON_OK");
  EXPECT_EQ(Scene().messageBoxDownload, nullptr);
  EXPECT_EQ(player.TopScreen(), Scene().downloadDialog);
  // The menu comes directly below the download, so the message box has left the stack and not just
  // its slot.
  EXPECT_EQ(Scene().GetPrelastLayer(), Scene().mainMenu);
  EXPECT_FALSE(Scene().mainMenu->IsEnabled());
}

TEST_F(Dialogs, TheInvitationLogsInOnlyAPlayerWhoAgreesAndIsNotLoggedIn) {
  engine::setCalendar(1'700'000'000);
  player.Launch();
  const struct {
    const char* button;
    // The logins are counted from the start of the test, so the one answer that logs in stands
    // last. An account of 42 means logged in already, and agreeing then must not ask again.
    const char* account;
    size_t logins;
  } answers[] = {{"BUTTON_CLOSE", "", 0}, {"BUTTON_OK", "42", 0}, {"BUTTON_OK", "", 1}};
  for (const auto& answer : answers) {
    profile.fbUid = answer.account;
    Scene().ShowMessageFB();
    player.Tap(answer.button);
    EXPECT_EQ(java.CallsOf("FacebookLogin").size(), answer.logins);
    EXPECT_TRUE(Scene().mainMenu->IsEnabled());
  }
  EXPECT_EQ(profile.fbMessageTime, 1'700'000'000);
}

TEST_F(Dialogs, TheRatingPromptHandsEachAnswerToTheJavaSide) {
  player.Launch();
  const std::pair<const char*, const char*> answers[] = {{"BUTTON_OK", "AppiraterRateClicked"},
                                                         {"BUTTON_LATER", "AppiraterLaterClicked"},
                                                         {"BUTTON_NEVER", "AppiraterNeverClicked"}};
  for (const auto& [button, method] : answers) {
    native::ShowRaterDialogNative();
    player.Tap(button);
    EXPECT_EQ(java.calls.back().name, method);
    EXPECT_EQ(Scene().rateMeDialog, nullptr);
  }

  // Without an activity there is no Java side to take the answer, and the dialog has to stay open
  // for another try.
  engine::java::setActivity(nullptr);
  native::ShowRaterDialogNative();
  player.Tap("BUTTON_OK");
  EXPECT_NE(Scene().rateMeDialog, nullptr) << "nobody took the answer";
}

TEST_F(Dialogs, TheCoinShopOffersWhatIsLeftToEarn) {
  player.Launch();
  player.Tap("BUTTON_COIN");
  EXPECT_FALSE(Scene().mainMenu->isVisible());
  // The place is kept because the button will be gone later: a tap on the empty spot must not
  // start a second login.
  const Vec2 loginOffer = CenterOf(player.WaitFor("BUTTON_FB"));
  player.Tap("BUTTON_FB");
  EXPECT_EQ(java.calls.back().name, "FacebookLogin");
  native::FacebookLogined("42");
  player.Tap("BUTTON_CLOSE");
  EXPECT_EQ(player.Read("TEXT_COINS"), "150");

  // Makes the player look logged out again. The offer must stay away all the same, and the video
  // button moves to the middle of the 1024 wide window.
  profile.fbUid.clear();
  player.Tap("BUTTON_COIN");
  EXPECT_FALSE(player.Sees("BUTTON_FB")) << "the bonus is paid once, logged in or not";
  EXPECT_NEAR(CenterOf(player.WaitFor("BUTTON_VIDEO")).x, 512, 1);
  Tap(loginOffer);
  EXPECT_EQ(java.CallsOf("FacebookLogin").size(), 1u);
  player.Tap("BUTTON_CLOSE");

  profile.videoAdAvailable = false;
  player.Tap("BUTTON_COIN");
  EXPECT_FALSE(player.Sees("BUTTON_VIDEO"));
}

TEST_F(Dialogs, TenHintsOfTheMissingKindAreBought) {
  player.Launch();
  profile.hintsPic = profile.hintsSquare = profile.hintsRandom = 0;
  player.StartPuzzle(1, 1);

  // The rows depend on their order, as all three kinds are paid from one purse: 50 - 10 = 40, 40 -
  // 30 = 10, 10 - 10 = 0.
  const struct {
    const char *button, *counter, *price, *coinsLeft, *reported;
  } hints[] = {{"BUTTON_PIC", "TEXT_HINTS1", "10", "40", "pic"},
               {"BUTTON_HINT1", "TEXT_HINTS2", "30", "10", "square"},
               {"BUTTON_HINT2", "TEXT_HINTS3", "10", "0", "random"}};
  for (const auto& hint : hints) {
    SCOPED_TRACE(hint.reported);
    // The row of hints may still be open from the round before, so it is opened only when the
    // button is out of sight.
    if (!player.Sees(hint.button)) player.Tap("BUTTON_HINTS");
    RunFor(0.5f);
    player.Tap(hint.button);
    EXPECT_EQ(player.Read("TEXT_HINTPRICE"), hint.price);
    player.Tap("BUTTON_OK");
    RunFor(0.5f);

    EXPECT_EQ(player.Read("TEXT_COINS"), hint.coinsLeft);
    EXPECT_THAT(LastArgumentOf("YandexSendEvent"),
                AllOf(HasSubstr(std::string(R"("hint":")") + hint.reported + '"'),
                      HasSubstr(std::string(R"("coins":")") + hint.coinsLeft + '"')));
    if (!player.Sees(hint.button)) player.Tap("BUTTON_HINTS");
    EXPECT_EQ(player.Read(hint.counter), "10");
  }
}

TEST_F(Dialogs, TooFewCoinsForHintsLeadToTheCoinShopAndBack) {
  player.Launch();
  profile.hintsSquare = 0;
  // Half a coin short of the price of 30. The video adds 5, and 34.5 - 30 leaves 4.5, so the
  // fraction survives both the reward and the purchase.
  profile.coins = 29.5;
  player.StartPuzzle(1, 1);
  AskForHint("BUTTON_HINT1");
  player.Tap("BUTTON_OK");
  EXPECT_EQ(player.TopScreen(), Scene().moneyDialog);
  // The level stays in sight behind the shop, unlike the main menu, which the shop hides.
  EXPECT_TRUE(Scene().levelLayer->isVisible());
  EXPECT_EQ(profile.hintsSquare, 0);

  player.Tap("BUTTON_VIDEO");
  EXPECT_EQ(java.calls.back().name, "ShowRewardedVideo");
  native::VideoAdCompleted();
  player.Tap("BUTTON_CLOSE");
  ASSERT_EQ(player.TopScreen(), Scene().buyHintDialog);
  player.Tap("BUTTON_OK");
  EXPECT_EQ(profile.hintsSquare, 10);
  EXPECT_EQ(profile.coins, 4.5);
  EXPECT_TRUE(Scene().levelLayer->IsEnabled());
}

TEST_F(Dialogs, LanguageAndVolumeChangeAtOnceAndSurviveARestart) {
  // The first session runs in here and the second starts with the Launch below, so what is checked
  // there must have been saved.
  BeforeRestart([this] {
    profile.uid = 9'876'543'210;
    OpenSettings();
    ChooseLanguage("ru");
    EXPECT_EQ(player.Read("TEXT_FB_STATUS"), LangManager::GetInstance()->GetWord("016"));
    EXPECT_EQ(player.Read("TEXT_UID"), "9876543210");

    // The finger may stray over other buttons while it holds the knob.
    const engine::Node* knob = Scene().settingsDialog->GetSliderKnob();
    // The drag ends far beyond the slider, near the window's right edge, so the volume stops at 1;
    // the next one stops at 0 on the left. The last drag goes to the middle of the track and
    // leaves 0.5 to be saved.
    Drag(CenterOf(knob), {1020, 600});
    EXPECT_EQ(sounds.lastVolume, 1);
    Drag(CenterOf(knob), {4, 600});
    EXPECT_EQ(sounds.lastVolume, 0);
    Drag(CenterOf(knob), CenterOf(knob->getParent()));

    player.Tap("BUTTON_OK");
    EXPECT_EQ(player.Read("TEXT_TITLE"), "Пазлы");
  });

  player.Launch();
  EXPECT_EQ(LangManager::currentLang, "ru");
  EXPECT_NEAR(profile.soundVol, 0.5, 0.01);

  // Back at the first language there is nothing for the menu to rebuild.
  player.Tap("BUTTON_SHOP");
  // Read while the shop is open, to show after the detour over another language that this page is
  // still there.
  const std::string shopTitle = player.Read("TEXT_TITLE");
  OpenSettings();
  const engine::Node* knob = Scene().settingsDialog->GetSliderKnob();
  EXPECT_TRUE(IsNear(CenterOf(knob), CenterOf(knob->getParent()), 1));
  ChooseLanguage("fi");
  ChooseLanguage("ru");
  player.Tap("BUTTON_OK");
  EXPECT_EQ(player.Read("TEXT_TITLE"), shopTitle);
}

TEST_F(Dialogs, TheVolumeSliderLightsItsTrackUpToTheKnob) {
  player.Launch();
  OpenSettings();
  EXPECT_TRUE(ShowsItsLevel(*this, Scene().settingsDialog->GetSliderKnob()));
}

TEST_F(Dialogs, TheSettingsDisconnectAndSendAReportThatWasReallyWritten) {
  player.Launch();
  profile.fbUid = "42";
  profile.fbName = "Ada";
  OpenSettings();
  EXPECT_EQ(player.Read("TEXT_FB_STATUS"), "Disconnect");
  player.Tap("BUTTON_FACEBOOK");
  EXPECT_EQ(player.Read("TEXT_FB_STATUS"), "Connect");
  EXPECT_EQ(profile.fbName, "");
  player.Tap("BUTTON_FACEBOOK");
  EXPECT_EQ(java.CallsOf("FacebookLogin").size(), 1u);
  native::FacebookLogined("43");
  // The label follows the login in the next frame, not within the callback.
  Step();
  EXPECT_EQ(player.Read("TEXT_FB_STATUS"), "Disconnect");

  java.answers["GetVersion"] = "9.8.7";
  player.Tap("BUTTON_FEEDBACK");
  const std::string report = engine::files::writablePath() + "Jigsaw_Feedback.txt";
  EXPECT_EQ(LastArgumentOf("SendFeedback"), report);
  EXPECT_THAT(engine::files::read(report), HasSubstr("9.8.7"));

  // A directory in the report's place makes the write fail with EISDIR, even for a user who may
  // write anywhere. Java must then get the path and the error code, and the count of sent reports
  // stays at 1.
  ASSERT_TRUE(engine::files::removeFile(report) && engine::files::createDirectory(report));
  player.Tap("BUTTON_FEEDBACK");
  EXPECT_EQ(java.CallsOf("SendFeedback").size(), 1u);
  const auto refused = java.CallsOf("FeedbackNotWritten");
  ASSERT_EQ(refused.size(), 1u) << "the player is told instead";
  EXPECT_EQ(refused[0].arguments, (std::vector<engine::java::Value>{report, int32_t{EISDIR}}));
}

TEST_F(Dialogs, TheStatisticsShowThePlayersTotals) {
  // The table has to be in place before the launch. Each row gives the experience at which a level
  // starts.
  AddAsset("data/player_level.csv", "Lv;Exp\n1;0\n2;500\n3;2500\n4;9000\n");
  player.Launch();
  profile.exp = 1734;
  profile.statLevels = 12;
  profile.statPieces = 3456;
  profile.statTime = 3725;

  player.Tap("BUTTON_LEVEL");
  EXPECT_EQ(player.Read("TEXT_LEVEL"), "2");
  // Level 2 runs from 500 to 2500, so 1734 is shown as 1734 - 500 = 1234 out of 2500 - 500 = 2000.
  EXPECT_EQ(player.Read("TEXT_EXP"), "1234/2000");
  EXPECT_EQ(player.Read("TEXT_PUZZLES"), "12");
  EXPECT_EQ(player.Read("TEXT_PIECES"), "3456");
  // 3725 seconds are 3600 + 2 * 60 + 5, and minutes and seconds are padded to two digits.
  EXPECT_EQ(player.Read("TEXT_TIME"), "1:02:05");
  player.Tap("BUTTON_CLOSE");
  EXPECT_EQ(player.TopScreen(), Scene().mainMenu);
}

}  // namespace
