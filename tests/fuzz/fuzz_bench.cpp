/*
 * Keeps one launched game going for many fuzz inputs, with a local server that replies with the
 * bytes under test. Wipe closes the screens and empties the player's files, and Reload builds the
 * profile and the analytics again from whatever files are there by then, so an input file is
 * written between the two. Watch and Answer move the game on through animations and transfers, and
 * a broken promise leaves Require as an exception.
 */
#include "fuzz/fuzz_bench.h"

#include <cstdlib>
#include <stdexcept>

#include "data/config_loader.h"
#include "data/json.h"
#include "data/profile.h"
#include "data/server_settings.h"
#include "engine/files/files.h"
#include "engine/net/http.h"
#include "frontend/app/game_app.h"
#include "frontend/menu/main_menu.h"
#include "frontend/scene/main_scene.h"
#include "online/th_analytics.h"

namespace files = engine::files;
using namespace std::chrono_literals;

namespace {

constexpr int64_t kToday = 1'900'000'000;
constexpr float kLongFrame = 0.1f;

// The managers live for the process, and others hold their addresses.
template <typename Manager>
void Renew() {
  // Nothing may use the manager between these two lines, when its address holds no object.
  std::destroy_at(Manager::GetInstance());
  std::construct_at(Manager::GetInstance());
}

}  // namespace

FuzzBench::FuzzBench(Rig& rig)
    : rig(rig), server([this](const HttpServer::Request&) {
        // The server calls this whenever a request comes in, so mutex and reply are declared
        // before server and outlive it. An empty reply goes out as a 404.
        const std::lock_guard lock(mutex);
        return HttpServer::Reply{.status = reply.empty() ? 404 : 200, .body = reply};
      }) {
  // An input may name any address, and none of them is to be called.
  for (const char* name : {"http_proxy", "https_proxy"}) setenv(name, HttpServer::DeadUrl().c_str(), 1);
  // The bench's own server is on this machine and must be reached past the dead proxy.
  setenv("no_proxy", "127.0.0.1", 1);
  engine::setCalendar(kToday);
  rig.AddAsset("Packs/pack1/1-sd.jpg", SmallPhoto(240, 160));
  player.Launch();
}

void FuzzBench::Require(bool promise, const std::string& what) {
  if (!promise) throw std::runtime_error("broken: " + what);
}

void FuzzBench::Write(const std::string& path, const std::string& bytes) {
  Require(files::write(path, bytes), "the input can be written");
}

engine::Image FuzzBench::SmallPhoto(int width, int height) {
  const engine::Image photo =
      engine::loadImage(Rig::PackageRoot() + "assets/Packs/pack1/1-thumb-sd.jpg").value();
  engine::Image small(width, height, photo.channels);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Whole-number division picks the source pixel and keeps it inside the photo: from 480 wide
      // to 240, column 239 reads column 478.
      std::copy_n(photo.at(x * photo.width / width, y * photo.height / height), photo.channels,
                  small.at(x, y));
    }
  }
  return small;
}

void FuzzBench::Wipe() {
  MainScene& scene = player.Scene();
  while (scene.GetLastLayer()) scene.CloseLastLayer();
  scene.CloseLoadingDialog();
  scene.HideTutorialLayer();
  // Waits for running transfers before the files go, as a late reply could otherwise write into
  // the emptied directory.
  Answer("", [] {});
  files::removeDirectory(files::writablePath());
  files::createDirectory(files::writablePath());
  rig.ForgetRecords();
}

void FuzzBench::Reload() {
  Renew<Profile>();
  Renew<THAnalytics>();
  // A fixed seed, so that an input draws the same numbers in each run.
  std::srand(1);
  GameApp::LoadData();
  THAnalytics::GetInstance()->Init();
  ConfigLoader::GetInstance()->packServers = {server.Url("/")};
}

void FuzzBench::Watch(float seconds) {
  for (float left = seconds; left > 0; left -= kLongFrame) {
    engine::stage().step(kLongFrame, engine::Stage::Drawing::None);
  }
  // The last frame also builds the draw list, once, for the state reached. It comes on top of the
  // time asked for, so even Watch(0) makes one step.
  engine::stage().step(kLongFrame, engine::Stage::Drawing::ListOnly);
}

void FuzzBench::LookAtTab(void (MainMenu::*show)()) {
  player.Scene().ShowMainMenu();
  MainMenu* menu = player.Scene().mainMenu;
  menu->CloseAllLayers(false);
  show ? (menu->*show)() : menu->ShowMainLayer(-1, false);
  Watch(1.5f);
  rig.Drag(engine::windowSize().center(), engine::windowSize().center() + engine::Vec2(0, 300), 3);
  Watch(0.5f);
}

void FuzzBench::Answer(const std::string& body, const std::function<void()>& ask) {
  {
    // Held only for the assignment. The server takes the same lock to answer, so holding it
    // through the wait below would block the replies.
    const std::lock_guard lock(mutex);
    reply = body;
  }
  ServerSettings::Get().address = server.Url();
  ask();
  // The game server has an address only while ask runs, so the steps that follow find none.
  ServerSettings::Get().address.clear();
  // A reply may start the next download.
  do {
    Require(engine::http::waitUntilIdle(60s), "a transfer ends");
    rig.Step();
  } while (!engine::http::waitUntilIdle(0s));
  const std::lock_guard lock(mutex);
  reply.clear();
}

void FuzzBench::Win() {
  PatientPlayer(rig).FinishPuzzle();
  Watch(8);
}

void FuzzBench::RequireSave() {
  // With the old file gone, the one read below must have been written by this pause or resume.
  files::removeFile(Profile::GetProfilePath());
  player.Pause();
  player.Resume();
  json::Document saved;
  Require(json::ReadFile(Profile::GetProfilePath(), &saved), "the profile is saved");
}
