/*
 * Starts the game on the rig and works its top screen by handle. A tap goes through WaitFor and
 * Find, so it lands on an item that is visible, in the window and at rest. Waiting is done by
 * WaitUntil, which runs frames and turns a timeout into an exception that names what was missing.
 * StartApp has to come before whatever asks for Scene(), and since the app object lives as long as
 * the process, there is no second launch.
 */
#include "player/player.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>

#include "data/profile.h"
#include "data/server_settings.h"
#include "engine/files/files.h"
#include "frontend/app/game_app.h"
#include "frontend/app/native_entries.h"
#include "frontend/menu/main_menu.h"
#include "frontend/scene/main_scene.h"
#include "level/level_layer.h"
#include "ui/layout/mox_layout.h"

using engine::Node;
using engine::Vec2;

namespace {

constexpr float kSettlingTime = 1;  // for rows and pieces to arrive

// The configuration, the test's own if it has added one, with other content servers.
std::string ConfigWith(const std::vector<std::string>& servers) {
  std::string config = engine::files::read("data/config.xml");
  if (config.empty()) config = engine::files::read(Rig::PackageRoot() + "assets/data/config.xml");

  const std::string opening = "<packServers>";
  const size_t list = config.find(opening);
  // A configuration without a server list is used as it is, and the given servers are then
  // ignored.
  if (list == config.npos) return config;
  const size_t first = list + opening.size();

  std::string elements;
  for (const std::string& server : servers) elements += "<server path=\"" + server + "\"/>";
  // Replaces what stands between the two tags; the tags themselves stay.
  return config.replace(first, config.find("</packServers>") - first, elements);
}

int DepthOf(const Node* node) { return node ? 1 + DepthOf(node->getParent()) : 0; }

GameApp& App() {
  static GameApp app;
  return app;
}

}  // namespace

// Null stands for the place above the root and counts as shown, so a caller with a node that may
// be null has to test that first.
bool IsShown(const Node* node) { return !node || (node->isVisible() && IsShown(node->getParent())); }

void Player::Launch(const Device& device) {
  StartApp(device);
  WaitForMenu();
}

void Player::StartApp(const Device& device) {
  if (GameApp::GetInstance()) throw std::runtime_error("the game is launched once a process");
  // Window, configuration, language and server address are all set before didLaunch, so that the
  // game starts up with them.
  rig.OpenWindow(device.width, device.height);
  rig.AddAsset("data/config.xml", ConfigWith(device.contentServers));
  engine::setDeviceLanguage(device.language);
  ServerSettings::Get().address = device.gameServer;
  if (!App().didLaunch()) throw std::runtime_error("the game did not launch");

  if (!device.tutorialsSeen) return;
  Profile* profile = Profile::GetInstance();
  profile->t1 = profile->t2 = profile->t3 = profile->t4 = profile->t5 = 1;
}

void Player::WaitForMenu() {
  // The menu exists before its main tab does, so each is tested in turn.
  WaitUntil("the main tab", [this] { return Scene().mainMenu && Scene().mainMenu->mainLayer; });
  rig.RunFor(kSettlingTime);
}

void Player::Pause() {
  App().didEnterBackground();
  native::NativeRealPause();
  rig.Step();
}

void Player::Resume() {
  App().willEnterForeground();
  native::NativeRealForeground();
  rig.Step();
}

MainScene& Player::Scene() const {
  if (!MainScene::instance) throw std::runtime_error("the game has not been launched");
  return *MainScene::instance;
}

Node* Player::TopScreen() const { return Scene().GetLastLayer(); }

Node* Player::Find(const std::string& handle) const {
  if (!TopScreen()) return nullptr;
  std::vector<MOXLayout*> layouts = NodesBelow<MOXLayout>(TopScreen());
  // Shallow layouts are asked first: one at depth 3 goes before a tile's at depth 9. The stable
  // sort keeps the tree's order among equals.
  std::ranges::stable_sort(layouts, {}, DepthOf);
  for (const MOXLayout* layout : layouts) {
    Node* item = layout->GetLayoutItem(handle);
    // A hidden or inactive item does not end the search; a deeper layout may show the same handle.
    if (item && item->isRunning() && IsShown(item)) return item;
  }
  return nullptr;
}

std::string Player::Read(const std::string& handle) const {
  const auto* label = dynamic_cast<const MOXFont*>(Find(handle));
  if (!label) throw std::runtime_error("the top screen shows no label " + handle);
  return label->currentText;
}

Node* Player::WaitFor(const std::string& handle) {
  std::optional<Vec2> before;
  const auto standsInWindow = [&] {
    const Node* item = Find(handle);
    const std::optional<Vec2> now = item ? std::optional(CenterOf(item)) : std::nullopt;
    // The exchange comes first so that every look is remembered, even one that fails the other
    // tests. An item missing from two looks in a row compares equal too, hence the test of `now`.
    return std::exchange(before, now) == now && now && engine::Rect({}, engine::windowSize()).contains(*now);
  };
  // Two looks without a frame between them would always agree.
  standsInWindow();
  rig.Step();
  WaitUntil(handle, standsInWindow, 10);
  // Looked up afresh, as the condition keeps only positions and no node.
  return Find(handle);
}

void Player::Tap(const std::string& handle) { rig.Tap(WaitFor(handle)); }

void Player::WaitUntil(const std::string& what, const std::function<bool()>& done, float seconds) {
  if (!rig.RunUntil(done, seconds)) throw std::runtime_error("waited in vain for " + what);
}

void Player::OpenPreview(int packUid, int picUid) {
  Scene().ShowPreviewDialog(packUid, picUid, nullptr);
  WaitFor("BUTTON_PLAY");
}

void Player::StartPuzzle(int packUid, int picUid, int option, bool rotate) {
  OpenPreview(packUid, picUid);
  Tap("BUTTON_PIECES" + std::to_string(option));
  Tap(rotate ? "BUTTON_ROTATION2" : "BUTTON_ROTATION1");
  Tap("BUTTON_PLAY");
  WaitForPuzzle();
}

void Player::WaitForPuzzle() {
  WaitUntil("the pieces", [this] { return Scene().levelLayer && Scene().levelLayer->levelRunning; });
  // The level runs before its pieces have come to rest, so a touch right away could miss them.
  rig.RunFor(kSettlingTime);
}
