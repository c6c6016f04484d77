/*
 * Checks what depends on the machine: sound, the window and its loop, and the language.
 * Environment variables steer SDL and the locale towards a missing or a dummy device, and so have
 * to be set before the call that reads them.
 */
#include <cstdlib>
#include <thread>

#include "engine/base/game_thread.h"
#include "engine/files/files.h"
#include "engine/platform/window.h"
#include "support/engine_test.h"

namespace {

using Platform = EngineTest;
namespace audio = engine::audio;

TEST_F(Platform, WithoutASoundDeviceTheGameIsSilent) {
  setenv("SDL_AUDIODRIVER", "none of them", 1);
  EXPECT_FALSE(audio::openDevice());
  EXPECT_EQ(CountLogged("No sound"), 1);
}

TEST_F(Platform, ABadSoundIsLoggedOnceAndAGoodOneIsNot) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  engine::files::addSearchPath("./assets");
  AddAsset("corrupt.ogg", "OggS and then nonsense");
  const auto device = audio::openDevice();
  ASSERT_TRUE(device);
  audio::setOutput(device.get());
  for (const char* path : {"missing.ogg", "corrupt.ogg", "corrupt.ogg", "sfxAndroid/Hint.ogg"})
    audio::playEffect(path);
  // One line for the missing file and one for the corrupt one, although that was played twice; the
  // good sound adds none.
  EXPECT_EQ(CountLogged("Cannot read the sound"), 2);
}

TEST_F(Platform, WithoutADisplayThereIsNoWindowButAReason) {
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"}) unsetenv(variable);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  std::string error;
  EXPECT_FALSE(engine::Window::open({}, error));
  EXPECT_TRUE(error.starts_with("Cannot open a window")) << error;
}

TEST_F(Platform, TheLoopRunsFramesAndWithFramesStoppedStillPostedWork) {
  std::string error;
  // Being static, the pointer can be used in the nested callbacks without a capture. The released
  // window is not destroyed at the end of the test.
  static engine::Window* const window = engine::Window::open({.offscreen = true}, error).release();
  ASSERT_TRUE(window) << error;
  auto* scene = engine::create<engine::Scene>();
  engine::stage().runScene(scene);

  std::thread javaSide;
  scene->runAfter(0.05f, [&] {
    engine::stage().stopFrames();
    // With frames stopped this must not run, even with no delay.
    scene->runAfter(0, [] { ADD_FAILURE() << "a frame ran in the background"; });
    // Work posted from another thread must wake the loop, and so must work posted by that work.
    // The inner one ends run; if either were lost, the test would hang here.
    javaSide = std::thread(
        [] { engine::postToGameThread([] { engine::postToGameThread([] { window->quit(); }); }); });
  });
  window->run();
  javaSide.join();
  EXPECT_TRUE(engine::stage().areFramesStopped());
}

TEST_F(Platform, TheLanguageComesFromTheLocale) {
  engine::setDeviceLanguage("");
  const std::pair<const char*, const char*> cases[] = {
      {"de_AT.UTF-8", "de"}, {"nb_NO.UTF-8", "no"}, {"fi", "fi"}, {"C.UTF-8", "en"}, {"POSIX", "en"}};
  // Region and encoding are cut off, nb becomes no, and the locales without a language, C and
  // POSIX, give English.
  for (const auto& [locale, language] : cases) {
    setenv("LC_ALL", locale, 1);
    EXPECT_EQ(engine::deviceLanguage(), language);
  }
}

}  // namespace
