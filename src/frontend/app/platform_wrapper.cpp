#include "frontend/app/platform_wrapper.h"

#include "data/profile.h"
#include "engine/base/log.h"
#include "engine/platform/java.h"
#include "frontend/scene/main_scene.h"
#include "ui/mox_shared_settings.h"

namespace java = engine::java;

PlatformWrapper* PlatformWrapper::GetInstance() {
  static PlatformWrapper instance;
  return &instance;
}

std::string PlatformWrapper::GetVersion() { return java::callString("GetVersion"); }

void PlatformWrapper::FacebookLogin() { java::callVoid("FacebookLogin"); }

void PlatformWrapper::FacebookLoginIfNeeded() {
  // An empty fbUid is what counts as logged out; FacebookUnlogin restores that state.
  if (Profile::GetInstance()->fbUid.empty()) FacebookLogin();
}

void PlatformWrapper::FacebookUnlogin() {
  Profile* profile = Profile::GetInstance();
  profile->fbUid.clear();
  profile->fbName.clear();
  profile->fbIcon.clear();
}

void PlatformWrapper::UpdateFacebookData() { java::callVoid("UpdateFacebookData"); }

void PlatformWrapper::LoadFBFriends() { java::callVoid("LoadFBFriends"); }

void PlatformWrapper::LaunchCustomPhotoImport() {
  const int64_t id = Profile::GetInstance()->customUid;
  // Tested before Java is called, so a number outside the range never names a file.
  if (!Profile::IsPictureNumber(id)) {
    engine::log("Photo import not launched: every photo number has been given");
    if (MainScene::instance) MainScene::instance->ShowMessageNoPhotoNumber();
    return;
  }
  // hiRes is set at launch for frames wider than 1400 pixels, so a frame of 1280 asks for small
  // pictures and one of 1920 does not.
  const bool smallPictures = !MOXSharedSettings::hiRes;
  java::callVoid("LaunchCustomPhotoImport", "(JZ)V", {id, smallPictures});
}

void PlatformWrapper::SendFeedback(const std::string& path) {
  java::callVoid("SendFeedback", "(Ljava/lang/String;)V", {path});
}

void PlatformWrapper::FeedbackNotWritten(const std::string& path, int error) {
  java::callVoid("FeedbackNotWritten", "(Ljava/lang/String;I)V", {path, static_cast<int32_t>(error)});
}

void PlatformWrapper::ShowRewardedVideo() { java::callVoid("ShowRewardedVideo"); }

// The Java method has a different name from this one.
void PlatformWrapper::CancelNotifications() { java::callVoid("CancelAllNotifications"); }

void PlatformWrapper::RegisterNotification(int64_t delay, const std::string& text, const std::string& extra,
                                           int id) {
  java::callVoid("RegisterLocalNotification", "(JLjava/lang/String;Ljava/lang/String;I)V",
                 {delay, text, extra, id});
}

void PlatformWrapper::SaveEnded(bool written) { java::callVoid("SaveEnded", "(Z)V", {written}); }
