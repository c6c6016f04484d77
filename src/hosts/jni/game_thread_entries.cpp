// The native methods of GameThread.java, with which an application starts the engine.

#include <jni.h>

#include <memory>

#include "data/server_settings.h"
#include "engine/base/game_thread.h"
#include "engine/base/immortal.h"
#include "engine/base/log.h"
#include "engine/files/files.h"
#include "engine/net/http.h"
#include "engine/platform/audio.h"
#include "engine/platform/window.h"
#include "frontend/app/game_app.h"
#include "frontend/app/native_entries.h"
#include "hosts/jni/java_strings.h"
#include "hosts/jni/jvm_activity.h"

using engine::postToGameThread;

namespace {

engine::Window* window = nullptr;  // never closed, since the game's textures live as long as the process

GameApp& App() { return engine::immortal<GameApp>(); }

void SaveAndQuit() {
  native::NativeRealPause();
  window->quit();
}

void Play(JNIEnv* env, const engine::WindowOptions& options) {
  std::string error;
  window = engine::Window::open(options, error).release();
  if (!window) return engine::log("%s", error.c_str());

  JvmActivity activity(env);
  const std::unique_ptr<engine::audio::Output> sound =
      options.offscreen ? nullptr : engine::audio::openDevice();
  engine::java::setActivity(&activity);
  engine::audio::setOutput(sound.get());
  if (App().didLaunch()) {
    window->run({.closeRequested = SaveAndQuit});
    engine::runPostedWork();
  }
  // The JVM may exit as soon as this thread has ended, and no other may then be inside a library.
  engine::http::shutDown();
  engine::audio::setOutput(nullptr);
  engine::java::setActivity(nullptr);
}

}  // namespace

extern "C" {

// The linker sends here whatever would register a static destructor. The game has no shutdown step, and the
// JVM exits on a thread of its own, where a destructor has no GL context.
int __wrap___cxa_atexit(void (*)(void*), void*, void*) { return 0; }

JNIEXPORT void Java_com_quenlor_pinwheelmosaic_GameThread_play(JNIEnv* env, jclass, jstring packageRoot,
                                                               jstring dataDir, jstring language,
                                                               jstring server, jstring signingKey, jint width,
                                                               jint height, jboolean offscreen) {
  engine::files::setPackageRoot(ToUtf8(env, packageRoot));
  if (!engine::files::setWritablePath(ToUtf8(env, dataDir))) {
    return engine::log("Cannot keep the saved game in %s", engine::files::writablePath().c_str());
  }
  engine::setDeviceLanguage(ToUtf8(env, language));
  ServerSettings::Get() = {.address = ToUtf8(env, server), .signingKey = ToUtf8(env, signingKey)};
  Play(env, {.title = "Tumbleharvest",
             .width = width,
             .height = height,
             .offscreen = offscreen == JNI_TRUE,
             .format = App().surfaceFormat()});
}

JNIEXPORT void Java_com_quenlor_pinwheelmosaic_GameThread_stopFrames(JNIEnv*, jclass) {
  postToGameThread([] { App().didEnterBackground(); });
}

JNIEXPORT void Java_com_quenlor_pinwheelmosaic_GameThread_startFrames(JNIEnv*, jclass) {
  postToGameThread([] { App().willEnterForeground(); });
}

JNIEXPORT void Java_com_quenlor_pinwheelmosaic_GameThread_quit(JNIEnv*, jclass) {
  postToGameThread([] { window->quit(); });
}

}  // extern "C"
