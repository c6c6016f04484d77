// The player's picture from the social network, and the reminders of the daily puzzle.

#include "data/config_loader.h"
#include "data/game_services.h"
#include "data/local_time.h"
#include "data/profile.h"
#include "engine/files/files.h"
#include "engine/net/http.h"
#include "engine/render/image.h"
#include "ui/lang_manager.h"

namespace http = engine::http;

namespace {

constexpr int kAskForAddress = 1;
constexpr size_t kShortestAddress = 5;  // the Java side reports a missing one as "null"

constexpr int kTomorrowReminder = 2;
constexpr int kInThreeDaysReminder = 3;
constexpr char kReminderRow[] = "188";

void StoreAvatar(const http::Response& response) {
  if (!response.succeeded) return;
  if (const auto picture = engine::decodeImage(response.body)) {
    engine::saveImage(picture->toRgb(), ConfigLoader::GetAvatarPath());
  }
  // Also for a broken picture, which would be as broken if it were fetched again today.
  Profile::GetInstance()->fbIconTime = engine::now();
  GameServices::Get().UpdateAvatar();
}

void Remind(int64_t delay, int id) {
  if (delay == 0) return;
  GameServices::Get().RegisterNotification(delay, LangManager::GetInstance()->GetWord(kReminderRow), "", id);
}

}  // namespace

std::string ConfigLoader::GetAvatarPath() { return engine::files::writablePath() + "avatar.jpg"; }

void ConfigLoader::CheckFBIcon(int n) {
  const Profile& profile = *Profile::GetInstance();
  if (profile.fbUid.empty() || profile.fbIconTime >= engine::now() - kSecondsADay) return;
  if (n == kAskForAddress) {
    GameServices::Get().UpdateFacebookData();
  } else if (profile.fbIcon.size() >= kShortestAddress) {
    http::sendImmediately({.url = profile.fbIcon}, StoreAvatar);
  }
}

void ConfigLoader::RegisterNotifications() {
  GameServices::Get().CancelNotifications();
  int64_t tomorrowDelay = 0;
  int64_t inThreeDaysDelay = 0;
  Profile::GetInstance()->GetDailyPuzzleNotificationTime(&tomorrowDelay, &inThreeDaysDelay);
  Remind(tomorrowDelay, kTomorrowReminder);
  Remind(inThreeDaysDelay, kInThreeDaysReminder);
}
