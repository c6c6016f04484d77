#pragma once

// The engine on a test bench. Tests have it through EngineTest; benchmarks and fuzzers use it as it is.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/audio.h"
#include "engine/platform/java.h"
#include "engine/stage.h"

// A Java side that offers every method and remembers the calls.
class RecordingActivity : public engine::java::Activity {
 public:
  struct Call {
    std::string name;
    std::string signature;
    std::vector<engine::java::Value> arguments;
  };

  std::optional<engine::java::Value> callStatic(const std::string& name, const std::string& signature,
                                                std::span<const engine::java::Value> arguments) override;
  std::vector<Call> CallsOf(const std::string& name) const;

  std::vector<Call> calls;
  std::map<std::string, std::string> answers;  // by method name, for those that return a String
};

class RecordingSounds : public engine::audio::Output {
 public:
  void play(const std::string& path, float volume) override;
  // How often a file with this in its path was played.
  int Count(const std::string& part) const;

  std::vector<std::string> played;
  float lastVolume = -1;
};

class Rig {
 public:
  static constexpr float kFrameTime = 1.0f / 60;

  // Makes the writable directory and an empty folder for fixtures, and sets the language to English.
  Rig();
  ~Rig();

  // Opens the GL surface, and nothing else: for a test that launches the game's own application object.
  void OpenWindow(int width = 1024, int height = 768);
  // Opens the surface, runs an empty scene on it, 768 units high, and finds assets in the built package.
  engine::Scene* StartScene(int width = 1024, int height = 768);

  // Writes a file that is found under this asset name before the package's; returns its full path.
  std::string AddAsset(const std::string& name, const std::string& bytes);
  std::string AddAsset(const std::string& name, const engine::Image& image);
  // The folder that holds the built assets/ and content/; ends in "/".
  static std::string PackageRoot();

  // Frames follow `drawing`, which by default skips the slow part.
  void Step(int frames = 1);
  void RunFor(float seconds);
  // Steps until `done`; false after `seconds` of game time. While a transfer is under way game time is
  // slowed to the clock's, so that the network has the time it would have in play.
  bool RunUntil(const std::function<bool()>& done, float seconds = 30);

  // Points are in design units. Each of these three is followed by one frame.
  void Press(engine::Vec2 point, int finger = 0);
  void Move(engine::Vec2 point, int finger = 0);
  void Release(int finger = 0);
  void Tap(engine::Vec2 point);
  // At the centre of the node's content box.
  void Tap(const engine::Node* node);
  // Moves a finger that is down to a point, in even steps of a frame each.
  void Slide(engine::Vec2 to, int frames = 10, int finger = 0);
  // Press, Slide, Release: without a pause at the end, that is a fling.
  void Drag(engine::Vec2 from, engine::Vec2 to, int frames = 10);
  // Turns the wheel over a point by `scroll` and `sideways` notches a frame, for that many frames.
  void Roll(engine::Vec2 at, float scroll, float sideways = 0, int frames = 1);

  engine::Image Screenshot();
  // The colour on screen at a point in design units.
  engine::Color4 ColorAt(engine::Vec2 point);
  // The mean colour of a screenshot over a box in design units, opaque.
  static engine::Color4 MeanColorIn(const engine::Image& screen, const engine::Rect& box);
  // Writes <name>.png into the folder that TH_SCREENSHOTS names; does nothing when that is not set.
  void SaveScreenshot(const std::string& name);

  // The log's lines so far; TH_LOG=1 also shows them as they come.
  std::vector<std::string> LogLines() const;
  int CountLogged(const std::string& part) const;
  // Of the log, the Java side and the sounds, which a long run would pile up.
  void ForgetRecords();

  RecordingActivity java;
  RecordingSounds sounds;
  engine::Stage::Drawing drawing = engine::Stage::Drawing::None;

 private:
  struct Log;

  // Where a point in design units lies on a screenshot, in its pixels from the top left.
  static engine::Vec2 PixelOf(const engine::Image& screen, engine::Vec2 point);

  std::string folder;
  std::shared_ptr<Log> log;
  std::map<int, engine::Vec2> fingers;
};

engine::Vec2 CenterOf(const engine::Node* node);  // in the world
engine::Image SolidImage(int width, int height, engine::Color4 color);
