/*
 * Moves calls from the Java side onto the game thread. Apart from FacebookUnlogined, the entries
 * capture their arguments by value in a posted lambda, so these outlive the call. Screens and the
 * app are looked up inside the lambda and not before posting, because they may open or close while
 * the work waits. The profile, the scene and the dialogs are thus touched on one thread only.
 */
#include "frontend/app/native_entries.h"

#include <utility>

#include "data/config_loader.h"
#include "data/game_services.h"
#include "data/profile.h"
#include "engine/base/game_thread.h"
#include "frontend/app/coin_rewards.h"
#include "frontend/app/game_app.h"
#include "frontend/app/platform_wrapper.h"
#include "frontend/dialogs/friends_dialog.h"
#include "frontend/scene/main_scene.h"
#include "online/th_analytics.h"

using engine::postToGameThread;

namespace {

// For ConfigLoader::CheckFBIcon: the address is fresh, so the picture itself is wanted.
constexpr int kFetchPicture = 2;

// The coins are added even without a main scene; only the display is skipped then.
void Credit(int coins) {
  Profile::GetInstance()->coins += coins;
  if (MainScene::instance) MainScene::instance->UpdateCoins();
}

// For coins the player has earned: a credit with the money effect on top.
void Award(int coins) {
  Credit(coins);
  if (MainScene::instance) MainScene::instance->ShowMoneyEffect(static_cast<float>(coins));
}

FriendsDialog* OpenRanking() { return MainScene::instance ? MainScene::instance->friendsDialog : nullptr; }

}  // namespace

namespace native {

void NativeRealPause() {
  postToGameThread([] {
    // Before the launch there is no app, and the pause is dropped. Otherwise this is the full
    // pause, with its save.
    if (GameApp* app = GameApp::GetInstance()) app->AppToBackground();
  });
}

void NativeRealForeground() {
  postToGameThread([] {
    if (GameApp* app = GameApp::GetInstance()) app->AppFromBackground();
  });
}

void CustomPhotoCompleted(int64_t id, int width, int height) {
  postToGameThread([=] { ConfigLoader::GetInstance()->ExportCustomPuzzle(id, width, height); });
}

void ShowRaterDialogNative() {
  postToGameThread([] {
    if (MainScene::instance) MainScene::instance->ShowRateMeDialog();
  });
}

void SetVideoAdAvailable() {
  postToGameThread([] { Profile::GetInstance()->videoAdAvailable = true; });
}

void VideoAdCompleted() {
  postToGameThread([] { Award(kVideoReward); });
}

void AddCoins(int amount) {
  postToGameThread([amount] {
    // Unlike VideoAdCompleted, this shows no money effect and saves the profile at once.
    Credit(amount);
    Profile::GetInstance()->Save();
  });
}

void SetPushToken(std::string token) {
  postToGameThread([token = std::move(token)] { THAnalytics::GetInstance()->SetPushToken(token); });
}

void SetAdvId(std::string id) {
  postToGameThread([id = std::move(id)] { THAnalytics::GetInstance()->SetAdvId(id); });
}

void FacebookLogined(std::string userId) {
  postToGameThread([userId = std::move(userId)] {
    Profile* profile = Profile::GetInstance();
    // exchange returns the old flag and sets it, so only the first login pays: 20 coins become
    // 120, and a second login leaves 120. FacebookUnlogin does not clear the flag, so another
    // account earns nothing more.
    if (!std::exchange(profile->fbRedeemed, true)) Award(kFirstLoginReward);
    profile->fbIconTime = 0;  // the stored picture may be of another account
    profile->fbUid = userId;
    GameServices::Get().UpdateAvatar();
    // The name and picture address are not known yet; they arrive through UpdatedFacebookData.
    PlatformWrapper::GetInstance()->UpdateFacebookData();
  });
}

// Logging out is the game's own doing, so the Java side's word of it changes nothing.
void FacebookUnlogined() {}

void UpdatedFacebookData(std::string name, std::string pictureUrl) {
  postToGameThread([name = std::move(name), pictureUrl = std::move(pictureUrl)] {
    // Both are stored before the avatar is updated and the picture is checked.
    Profile::GetInstance()->fbName = name;
    Profile::GetInstance()->fbIcon = pictureUrl;
    GameServices::Get().UpdateAvatar();  // the picture may never come
    ConfigLoader::GetInstance()->CheckFBIcon(kFetchPicture);
  });
}

void CheckFBIcon(int mode) {
  postToGameThread([mode] { ConfigLoader::GetInstance()->CheckFBIcon(mode); });
}

void AddFbFriend(std::string id, std::string name, std::string pictureUrl) {
  postToGameThread([id = std::move(id), name = std::move(name), pictureUrl = std::move(pictureUrl)] {
    // Friends can arrive after the dialog has closed, and are then dropped.
    if (FriendsDialog* ranking = OpenRanking()) ranking->AddFbFriend(id, name, pictureUrl);
  });
}

void AllFriendsAdded() {
  postToGameThread([] {
    if (FriendsDialog* ranking = OpenRanking()) ranking->AllFriendsAdded();
  });
}

}  // namespace native
