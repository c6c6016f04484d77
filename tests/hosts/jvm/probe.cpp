// Linked into a copy of the JNI library. It makes the calls to the activity that would otherwise need a
// player, and some that must go wrong, and reports what the game saw.

#include <jni.h>

#include <functional>
#include <vector>

#include "data/profile.h"
#include "engine/base/game_thread.h"
#include "engine/platform/java.h"
#include "frontend/app/platform_wrapper.h"
#include "frontend/dialogs/message_boxes.h"
#include "frontend/menu/main_menu.h"
#include "frontend/scene/main_scene.h"
#include "hosts/jni/jvm_activity.h"
#include "online/th_analytics.h"
#include "ui/lang_manager.h"
#include "ui/layout/mox_layout.h"

namespace act = engine::act;
namespace java = engine::java;

namespace {

constexpr int kNoPhotoNumberTitle = 206;  // its row
constexpr float kEntrance = 1;            // seconds, a dialog's slide and then some

// Passes the game's calls on to the activity and notes each method asked for, also one that the activity
// lacks and so never sees.
class Listener : public java::Activity {
 public:
  explicit Listener(JNIEnv* env) : activity(env) {}

  std::optional<java::Value> callStatic(const std::string& name, const std::string& signature,
                                        std::span<const java::Value> arguments) override {
    heard.push_back(name);
    return activity.callStatic(name, signature, arguments);
  }

  JvmActivity activity;
  std::vector<std::string> heard;
};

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

// The activity names a photo's files by its number, so with none left it is not even asked.
void AskForAPhotoWithNoNumberLeft(JNIEnv* env) {
  static Listener listener(env);  // the game goes on calling through its activity
  Profile::GetInstance()->customUid = Profile::kLastPictureNumber + 1;
  java::setActivity(&listener);
  PlatformWrapper::GetInstance()->LaunchCustomPhotoImport();
  java::setActivity(&listener.activity);
  std::string heard;
  for (const std::string& method : listener.heard) heard += " " + method;
  Report("asked the activity for <" + heard + ">");
}

bool IsShown(const engine::Node* node) { return !node || (node->isVisible() && IsShown(node->getParent())); }

// What the player sees of the game's own message once it has come in.
void LookAtTheNoPhotoNumberMessage() {
  const MainScene& scene = *MainScene::instance;
  const MessageBoxNoPhotoNumber* message = scene.messageNoPhotoNumber;
  if (!message) return Report("no photo number message none");
  const MOXLayout& layout = *message->GetLayout();
  const engine::Node* panel = layout.GetLayoutItem("PIC_PANEL");
  const engine::Rect box = panel->getWorldBox();
  const bool inWindow = engine::Rect({}, engine::windowSize()).intersection(box) == box;
  std::string title;
  for (const engine::Node* item : layout.GetItems()) {
    const auto* label = dynamic_cast<const MOXLayoutLabel*>(item);
    if (label && label->rowKey == LangManager::RowKey(kNoPhotoNumberTitle) && IsShown(label)) {
      title = label->currentText;
    }
  }
  Report("no photo number message on top", scene.GetLastLayer() == message && message->IsEnabled());
  Report("no photo number message shown", message->isRunning() && IsShown(panel) && inWindow);
  Report("no photo number message says <" + title + ">");
}

// Then `then`, on the game thread: a player asks for a photo from the menu, and a message that came sooner
// would lie under it.
void OnceTheMenuIsUp(const std::function<void()>& then) {
  const MainMenu* menu = MainScene::instance->mainMenu;
  if (menu && menu->mainLayer) return then();
  MainScene::instance->runAction(
      act::sequence(act::delay(0.1f), act::call([then] { OnceTheMenuIsUp(then); })));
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

// Reports "done" last, once the frames have shown what there is to see.
extern "C" JNIEXPORT void Java_com_quenlor_pinwheelmosaic_Tumbleharvest_Probe(JNIEnv* env, jclass) {
  JavaVM* jvm = nullptr;
  env->GetJavaVM(&jvm);
  engine::postToGameThread([jvm] {
    JNIEnv* gameEnv = nullptr;
    jvm->GetEnv(reinterpret_cast<void**>(&gameEnv), JNI_VERSION_1_6);
    Report("video", Profile::GetInstance()->videoAdAvailable);
    Report("rating prompt", MainScene::instance->rateMeDialog != nullptr);
    CallEveryMethod();
    CallWhatGoesWrong();
    OnceTheMenuIsUp([gameEnv] {
      AskForAPhotoWithNoNumberLeft(gameEnv);
      MainScene::instance->runAction(act::sequence(act::delay(kEntrance), act::call([] {
                                                     LookAtTheNoPhotoNumberMessage();
                                                     Report("done");
                                                   })));
    });
  });
}
