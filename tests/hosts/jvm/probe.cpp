// Linked into a copy of the JNI library. It makes the calls to the activity that would otherwise need a
// player, and some that must go wrong, and reports what the game saw.

#include <jni.h>

#include "data/profile.h"
#include "engine/base/game_thread.h"
#include "engine/platform/java.h"
#include "frontend/app/platform_wrapper.h"
#include "frontend/scene/main_scene.h"
#include "online/th_analytics.h"

namespace java = engine::java;

namespace {

void Report(const std::string& finding) { java::callVoid("Report", "(Ljava/lang/String;)V", {finding}); }

void Report(const std::string& what, bool holds) { Report(what + (holds ? " yes" : " no")); }

void CallEveryMethod() {
  PlatformWrapper* platform = PlatformWrapper::GetInstance();
  Report("version " + platform->GetVersion());
  Report("language " + THAnalytics::GetInstance()->GetLangCode());
  platform->FacebookLogin();
  platform->LoadFBFriends();
  platform->LaunchCustomPhotoImport();
  platform->SendFeedback("/home/🦊/report.txt");
  platform->ShowRewardedVideo();
  platform->RegisterNotification(6'000'000'000, "Täglich 🧩", "", 7);
  for (const char* method : {"AppiraterSignificantEvent", "AppiraterRateClicked", "AppiraterLaterClicked",
                             "AppiraterNeverClicked"}) {
    java::callVoid(method);
  }
}

// The JVM's checks object to the call after one that left an exception pending.
void CallWhatGoesWrong() {
  Report("missing called", java::callVoid("Missing"));
  Report("other signature called", java::callVoid("FacebookLogin", "(I)V", {1}));
  for (const std::string method : {"Missing", "Throwing", "Null", "Broken"}) {
    Report(method + " <" + java::callString(method) + ">");
  }
  Report("bytes \xFF \xF0\x9F");
  // They also object to references that pile up.
  for (int call = 0; call < 100; ++call) java::callString("GetVersion");
}

}  // namespace

extern "C" JNIEXPORT void Java_com_quenlor_pinwheelmosaic_Tumbleharvest_Probe(JNIEnv*, jclass) {
  engine::postToGameThread([] {
    Report("video", Profile::GetInstance()->videoAdAvailable);
    Report("rating prompt", MainScene::instance->rateMeDialog != nullptr);
    CallEveryMethod();
    // The activity is not asked for a photo that no number is left for, and the game says so itself.
    Profile::GetInstance()->customUid = Profile::kLastPictureNumber + 1;
    PlatformWrapper::GetInstance()->LaunchCustomPhotoImport();
    Report("no photo number told", MainScene::instance->messageNoPhotoNumber != nullptr);
    CallWhatGoesWrong();
  });
}
