#pragma once

// A row of a tab list: a header above a strip of tiles that scrolls sideways. The list hands it the
// touches and the wheel. Rows of packs and rows of pictures differ in their tiles and in what a tap does.

#include <string>

#include "engine/scene/node.h"
#include "frontend/menu/tiles/tile_strip.h"

class MOXLayout;

class MenuRow : public engine::Node {
 public:
  bool init() override;
  void update(float dt) override;

  // Builds the header and the tiles, from scratch if it has done so before.
  void RealInit();
  void BuildIfWaiting();
  bool IsBuilt() const { return built; }
  int GetTileCount() const { return strip.GetCount(); }

  // The list shows only the rows in its view, and a row outside it builds nothing until it comes in.
  void SetInView(bool value);

  void Enable() { enabled = true; }
  void Disable();

  virtual bool OnTouchBegan(const engine::Touch& touch);
  void OnTouchMoved(const engine::Touch& touch);
  // `listTravel` is how far the same touch has scrolled the list.
  void OnTouchEnded(const engine::Touch& touch, float listTravel);
  void OnTouchCancelled();
  // Notches of the wheel along the row, towards its end.
  void OnWheel(float notches);

 protected:
  enum class HeaderSize { Large, Small };

  // Builds at once for a delay of 0, and leaves it to the owner for kBuildWhenInView.
  void InitRow(int width, int height, float delay);
  virtual void Render() = 0;
  virtual void OnTap(engine::Vec2 point) = 0;
  // A touch on the row has ended as something other than a tap.
  virtual void OnTapMissed() {}

  // `drop` is the header's distance from the row's top.
  void AddHeader(HeaderSize size, float drop, const std::string& title, const std::string& count);
  void SetHeaderCount(const std::string& count);

  TileStrip strip{*this};

 private:
  MOXLayout* header = nullptr;
  bool built = false;
  bool inView = true;
  bool enabled = true;
};
