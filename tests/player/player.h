#pragma once

// Somebody who plays the real game on the rig: launches it, looks for what a screen shows and taps it
// with a finger. Whatever cannot be done throws std::runtime_error, which fails a test and stops a
// benchmark.

#include <functional>
#include <string>
#include <vector>

#include "support/rig.h"

class MainScene;
class PackFaceNode;
class PictureTile;
class TabList;

// What the game is launched on.
struct Device {
  int width = 1024;  // pixels
  int height = 768;
  std::string language = "en";
  bool tutorialsSeen = true;
  // Base addresses that end in "/", in place of the packaged configuration's. Nothing listens at this one.
  std::vector<std::string> contentServers{"http://127.0.0.1:1/"};
  std::string gameServer{};  // scheme and host; none by default
};

class Player {
 public:
  explicit Player(Rig& rig) : rig(rig) {}

  // Once a process. Returns when the main menu has come to rest with its first tab.
  void Launch(const Device& device = {});
  // The same in two steps; no frame runs in the first.
  void StartApp(const Device& device = {});
  void WaitForMenu();

  // As the Java side does it: the frames stop or start, and the game hears of it.
  void Pause();
  void Resume();

  MainScene& Scene() const;
  // The top of the layer stack.
  engine::Node* TopScreen() const;

  // The layout item of that handle on the top screen; null unless it and all above it are visible.
  // The screen's own layout goes before those of its rows and tiles.
  engine::Node* Find(const std::string& handle) const;
  bool Sees(const std::string& handle) const { return Find(handle) != nullptr; }
  // What a visible label says.
  std::string Read(const std::string& handle) const;
  // Steps until the item is in the window and stands still.
  engine::Node* WaitFor(const std::string& handle);
  // Waits for the item, and taps its middle.
  void Tap(const std::string& handle);
  void WaitUntil(const std::string& what, const std::function<bool()>& done, float seconds = 30);

  // Opens the preview dialog without the walk through the menus, and waits for its controls.
  void OpenPreview(int packUid, int picUid);
  // Through the preview dialog, until the pieces are set out. `option` is the piece count, from 1 to 5. A
  // saved puzzle of that size and rotation is continued.
  void StartPuzzle(int packUid, int picUid, int option = 1, bool rotate = false);
  // After Play or Restart.
  void WaitForPuzzle();

  // The walk through the menus, by touches alone (player_menus.cpp). Each move ends with its screen at rest.
  // `button` is "BUTTON_MAIN", "BUTTON_SHOP", "BUTTON_DAILY" or "BUTTON_CUSTOM".
  void OpenTab(const std::string& button);
  // From the open tab to the pack view.
  void OpenPack(int packUid);
  // From the pack view, or from a picture row of the open tab, to the preview dialog's controls.
  void PickPicture(int packUid, int picUid);
  // From the main tab through the pack view to a new puzzle. `option` is as for StartPuzzle.
  void PlayFromMenu(int packUid, int picUid, int option = 1, bool rotate = false);
  // From the main tab into the newest unfinished puzzle.
  void ContinuePuzzle();
  // Through the level's menu back to the main tab.
  void LeavePuzzle();

  // The list of the open tab.
  TabList& OpenList() const;
  // These scroll until the tile is in view: the first of its kind in the open tab, or in the pack view.
  PackFaceNode* ScrollToPack(int packUid);
  PictureTile* ScrollToPicture(int packUid, int picUid);
  // Drags the list and the strip until the middle of a row or a tile is well in view.
  void ScrollTo(const engine::Node* node);

 private:
  Rig& rig;
};

// Whether the node and all above it are visible.
bool IsShown(const engine::Node* node);

// The nodes of one class at or below `root`, parents first.
template <typename T>
std::vector<T*> NodesBelow(engine::Node* root) {
  std::vector<T*> found;
  if (auto* match = dynamic_cast<T*>(root)) found.push_back(match);
  for (engine::Node* child : root->getChildren()) {
    const std::vector<T*> below = NodesBelow<T>(child);
    found.insert(found.end(), below.begin(), below.end());
  }
  return found;
}
