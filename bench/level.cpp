// The largest puzzle at 1280x720: the wait for its cut, and a frame of play near the end.

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <thread>

#include "engine/render/gl.h"
#include "frontend/scene/main_scene.h"
#include "player/puzzle_player.h"

using engine::Vec2;

namespace {

using Clock = std::chrono::steady_clock;
using Drawing = engine::Stage::Drawing;

const Device kDevice{.width = 1280, .height = 720};
constexpr Puzzle kLargest{.rows = 12, .cols = 18};
constexpr int kGroupSize = 4;
constexpr int kFramesPerCircle = 90;
// Comes to 3.6 + 0.25 + 0.2 = 4.05 seconds. The 216 is the 12 rows by 18 columns of kLargest, so
// the two must change together.
constexpr double kCutFloor = 216 / 60.0 + 0.25 + 0.2;  // seconds: a piece a frame, and the two fixed waits

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

template <typename Frame>
double Milliseconds(Frame frame) {
  const Clock::time_point start = Clock::now();
  frame();
  // GL may only queue the commands; waiting for them here puts the rendering itself into the time.
  glFinish();
  return 1000 * SecondsSince(start);
}

// The yardstick: the background and the pieces and shadows that the level shows, drawn with nothing but GL
// from one atlas.
class BareBoard {
 public:
  BareBoard() {
    const std::vector<uint8_t> pixels(kAtlasSide * kAtlasSide * 4, 200);
    atlas = engine::gl::makeTexture(kAtlasSide, kAtlasSide, 4, pixels.data());
    Attach(GL_VERTEX_SHADER,
           "attribute vec4 corner; varying vec2 uv;"
           "void main() { uv = corner.zw; gl_Position = vec4(corner.xy, 0.0, 1.0); }");
    Attach(GL_FRAGMENT_SHADER,
           "precision highp float; uniform sampler2D atlas; varying vec2 uv;"
           "void main() { gl_FragColor = texture2D(atlas, uv); }");
    // A binding takes effect only at the next link, and Draw feeds the corners to attribute 0.
    glBindAttribLocation(program, 0, "corner");
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) throw std::runtime_error("the yardstick's shaders do not link");
  }

  void CopyQuadsOf(const LevelLayer& level) {
    corners.clear();
    // The background must come first: Draw takes the first six corners for it and leaves them
    // unblended.
    AddQuad({}, engine::windowSize(), {});
    for (size_t i = 0; i < level.regions.size(); ++i) {
      const PuzzleRegion* piece = level.regions[i];
      // Slots are 2048 / 16 = 128 texels wide, so piece 37 gets column 5 of row 2, at (640, 256).
      // There are 256 slots, enough for the 216 pieces.
      const Vec2 slot = Vec2(i % kSlotsInARow, i / kSlotsInARow) * (kAtlasSide / kSlotsInARow);
      const engine::Node* sprites[] = {piece->shadow->getChildByTag(PuzzleRegion::kShadowTag),
                                       piece->imageSprite};
      for (const engine::Node* sprite : sprites) {
        if (IsShown(sprite)) AddQuad(sprite->getWorldTransform(), sprite->getContentSize(), slot);
      }
    }
  }

  void Draw() const {
    constexpr GLsizei kBackground = 6;
    glClear(GL_COLOR_BUFFER_BIT);
    glUseProgram(program);
    glBindTexture(GL_TEXTURE_2D, atlas);
    // A stride of 0 means tightly packed, so a Corner must stay exactly four floats. The pointer
    // is read as client memory only while no buffer is bound to GL_ARRAY_BUFFER.
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 0, corners.data());
    glDisable(GL_BLEND);
    glDrawArrays(GL_TRIANGLES, 0, kBackground);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDrawArrays(GL_TRIANGLES, kBackground, static_cast<GLsizei>(corners.size()) - kBackground);
  }

 private:
  static constexpr int kAtlasSide = 2048;
  static constexpr int kSlotsInARow = 16;

  struct Corner {
    Vec2 position, texCoord;
  };

  void Attach(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
  }

  // Adds two triangles, six corners in all, in the clip space that the vertex shader passes on
  // unchanged. In a window 1280 wide, a world x of 960 becomes 960 / 640 - 1 = 0.5. One unit of
  // the sprite's own size covers one texel, counted from its slot.
  void AddQuad(const engine::Transform& transform, engine::Size size, Vec2 slot) {
    const auto [width, height] = size;
    const Vec2 half = engine::windowSize().center();
    for (const Vec2 local : {Vec2(), {width, 0}, {width, height}, Vec2(), {width, height}, {0, height}}) {
      const Vec2 world = transform.apply(local);
      corners.push_back({{world.x / half.x - 1, world.y / half.y - 1}, (slot + local) / kAtlasSide});
    }
  }

  // Made before the constructor's body runs, where Attach already needs it. A GL context must be
  // current by then.
  GLuint program = glCreateProgram();
  GLuint atlas = 0;
  std::vector<Corner> corners;
};

// Places all but a few neighbours of the bottom row, and joins those in the middle of the window.
PuzzleRegion* LeaveOneGroup(PuzzlePlayer& hands) {
  // Looks for the first four unplaced neighbours in row 0, starting over at each placed piece: if
  // column 2 is placed, the group can begin at column 3 at the earliest. The row must hold such a
  // run, for nothing else ends the search.
  std::vector<PuzzleRegion*> group;
  for (int col = 0; group.size() < kGroupSize; ++col) {
    group.push_back(hands.Piece(0, col));
    if (group.back()->isPlaced) group.clear();
  }
  // A reference to the live list, which is searched afresh after each placing; the loop ends once
  // only the group is left in it.
  const std::vector<PuzzleRegion*>& waiting = hands.Level().newZoneRegions;
  const auto inGroup = [&](PuzzleRegion* piece) { return std::ranges::count(group, piece) > 0; };
  while (!std::ranges::all_of(waiting, inGroup)) hands.Place(*std::ranges::find_if_not(waiting, inGroup));

  hands.MovePiece(group.front(), {450, 400});
  for (size_t i = 1; i < group.size(); ++i) hands.Join(group[i], group[i - 1]);
  hands.WaitForRest();
  return group.front();
}

// The game's frames and the yardstick's take turns, so that both see the same load on the machine.
void DragAGroupOverANearlyFinishedPuzzle(benchmark::State& state) {
  Rig rig;
  Player(rig).Launch(kDevice);
  PuzzlePlayer hands(rig);
  // In play the pieces reach the atlas while they are cut, in the order of cutting.
  rig.drawing = Drawing::ListOnly;
  hands.Open(kLargest);
  rig.drawing = Drawing::None;
  PuzzleRegion* held = LeaveOneGroup(hands);
  hands.PickUp(held);

  BareBoard bare;
  double frameTime = 0, bareTime = 0, logicTime = 0;
  int drawCalls = 0;
  // Moves the finger to a point on a circle of radius 150 around (450, 430) and returns the
  // milliseconds this took. Frame 0 is at (450, 580) and frame 45 opposite, at (450, 280). Since
  // 90 frames close the circle, one round runs into the next without a jump.
  const auto dragOn = [&](int frame, Drawing drawing) {
    const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(frame) / kFramesPerCircle;
    rig.drawing = drawing;
    return Milliseconds([&] { rig.Move(Vec2(450, 430) + Vec2(std::sin(angle), std::cos(angle)) * 150); });
  };
  // One round whose times are dropped, so that the costs of the first frames stay out of the
  // means.
  for (int frame = 0; frame < kFramesPerCircle; ++frame) dragOn(frame, Drawing::Full);
  for (auto _ : state) {
    for (int frame = 0; frame < kFramesPerCircle; ++frame) {
      frameTime += dragOn(frame, Drawing::Full);
      drawCalls = std::max(drawCalls, engine::stage().lastDrawStats().drawCalls);
      // Copied outside the timing, so the yardstick is charged for its GL calls alone.
      bare.CopyQuadsOf(hands.Level());
      bareTime += Milliseconds([&] { bare.Draw(); });
    }
    for (int frame = 0; frame < kFramesPerCircle; ++frame) logicTime += dragOn(frame, Drawing::ListOnly);
  }
  if (!held->HasConnections()) state.SkipWithError("the group came apart");

  // Five iterations of 90 frames make 450. The ratio above needs no such division, as both of its
  // sums cover equally many frames.
  const double frames = static_cast<double>(state.iterations()) * kFramesPerCircle;
  state.counters["level_frame_ratio"] = frameTime / bareTime;
  state.counters["level_draw_calls"] = drawCalls;
  state.counters["level_logic_ms"] = logicTime / frames;
  state.counters["frame_ms"] = frameTime / frames;
  state.counters["bare_ms"] = bareTime / frames;
}
BENCHMARK(DragAGroupOverANearlyFinishedPuzzle)->Iterations(5)->Unit(benchmark::kMillisecond);

// From the tap on Play until the pieces can be touched, by the clock, at sixty frames a second at most.
void CutTheLargestPuzzle(benchmark::State& state) {
  constexpr auto kFrame = std::chrono::microseconds(16667);
  Rig rig;
  Player player(rig);
  player.Launch(kDevice);
  player.OpenPreview(kLargest.pack, kLargest.pic);
  player.Tap("BUTTON_PIECES5");
  rig.drawing = Drawing::Full;
  rig.Press(CenterOf(player.WaitFor("BUTTON_PLAY")));

  // A reference to the scene's own pointer, so that the loop below sees it change; a copy would
  // keep the value from before the release.
  LevelLayer* const& level = player.Scene().levelLayer;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    rig.Release();
    for (Clock::time_point last = start; !level || !level->levelRunning;) {
      glFinish();
      std::this_thread::sleep_until(last + kFrame);
      // The game gets the time that really passed. After a step of 30 ms the sleep returns at once
      // and the next step is given those 30 ms, so slow frames do not stretch the game's own
      // waits.
      const auto dt = static_cast<float>(SecondsSince(last));
      last = Clock::now();
      engine::stage().step(dt);
    }
    state.counters["cut_ratio"] = SecondsSince(start) / kCutFloor;
  }
  if (level->regions.size() != 216) state.SkipWithError("the puzzle has not 216 pieces");
}
// One iteration only: the press comes before the loop, and a second pass would find the level
// already running. Real time is reported because the thread sleeps between frames, which processor
// time would leave out.
BENCHMARK(CutTheLargestPuzzle)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
