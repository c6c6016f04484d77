/*
 * Sets the engine up on a temporary folder, with a Java side, sounds and a log that record, and
 * then drives it by hand. Input goes in through the finger and wheel methods, which pass it to the
 * stage and step a frame; results come out as records, log lines and pixels of a screenshot. The
 * constructor hands the engine pointers to this object's members and the destructor takes them
 * back. The window is the exception: it is opened once for the process and shared by later rigs.
 */
#include "support/rig.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <stdexcept>

#include "engine/base/log.h"
#include "engine/files/files.h"
#include "engine/net/http.h"
#include "engine/platform/window.h"

using engine::Vec2;
namespace files = engine::files;

namespace {

// Counts texts, not occurrences: a line that holds the part twice counts once, and an empty part
// matches every text.
int CountContaining(const std::vector<std::string>& texts, const std::string& part) {
  return static_cast<int>(
      std::ranges::count_if(texts, [&](const std::string& text) { return text.find(part) != text.npos; }));
}

std::string MakeTemporaryFolder() {
  std::string folder = std::filesystem::temp_directory_path() / "tumbleharvest-XXXXXX";
  if (!mkdtemp(folder.data())) throw std::runtime_error("cannot make " + folder);
  return folder + "/";
}

}  // namespace

std::optional<engine::java::Value> RecordingActivity::callStatic(
    const std::string& name, const std::string& signature, std::span<const engine::java::Value> arguments) {
  calls.push_back({name, signature, {arguments.begin(), arguments.end()}});
  // A JNI signature ends with its return type, so "(I)V" returns nothing and gets an empty value.
  // For other methods a name without an answer gets an empty string, which operator[] adds to the
  // map.
  if (signature.ends_with("V")) return engine::java::Value();
  return answers[name];
}

std::vector<RecordingActivity::Call> RecordingActivity::CallsOf(const std::string& name) const {
  std::vector<Call> found;
  std::ranges::copy_if(calls, std::back_inserter(found), [&](const Call& call) { return call.name == name; });
  return found;
}

void RecordingSounds::play(const std::string& path, float volume) {
  played.push_back(path);
  lastVolume = volume;
}

int RecordingSounds::Count(const std::string& part) const { return CountContaining(played, part); }

struct Rig::Log {
  std::mutex mutex;
  std::vector<std::string> lines;
};

Rig::Rig() : folder(MakeTemporaryFolder()), log(std::make_shared<Log>()) {
  files::setWritablePath(folder + "player");
  files::setPackageRoot(PackageRoot());
  files::addSearchPath(folder + "fixtures");
  engine::setDeviceLanguage("en");
  engine::java::setActivity(&java);
  engine::audio::setOutput(&sounds);
  // The sink shares ownership of the log, since it stays installed after the rig is gone. The
  // mutex lets lines come from several threads.
  engine::setLogSink([log = log, echo = std::getenv("TH_LOG") != nullptr](const std::string& line) {
    if (echo) std::cerr << line << '\n';
    const std::lock_guard lock(log->mutex);
    log->lines.push_back(line);
  });
}

Rig::~Rig() {
  // Transfers are stopped first, while the Java side, the sounds and the folder still exist.
  engine::http::shutDown();
  engine::java::setActivity(nullptr);
  engine::audio::setOutput(nullptr);
  files::removeDirectory(folder);
}

void Rig::OpenWindow(int width, int height) {
  // Like the game's, the surface is never closed: textures and programs live for the process.
  static engine::Window* window = nullptr;
  static engine::Size opened;
  const engine::Size wanted(static_cast<float>(width), static_cast<float>(height));
  if (!window) {
    std::string error;
    window = engine::Window::open({.width = width, .height = height, .offscreen = true}, error).release();
    if (!window) throw std::runtime_error(error);
    opened = wanted;
  }
  // With 1024 x 768 open, 800 x 600 only changes the frame size, while 1280 x 720 throws because
  // of its width.
  if (wanted.width > opened.width || wanted.height > opened.height) {
    throw std::runtime_error("the process has a smaller surface already: open the largest first");
  }
  engine::stage().setFrameSize(wanted);
}

engine::Scene* Rig::StartScene(int width, int height) {
  OpenWindow(width, height);
  files::addSearchPath("./assets");
  engine::stage().setDesignResolution({1024, 768}, engine::ResolutionPolicy::FixedHeight);
  auto* scene = engine::create<engine::Scene>();
  engine::stage().runScene(scene);
  return scene;
}

std::string Rig::AddAsset(const std::string& name, const std::string& bytes) {
  const std::filesystem::path path = folder + "fixtures/" + name;
  if (!files::createDirectory(path.parent_path()) || !files::write(path, bytes)) {
    throw std::runtime_error("cannot write " + path.string());
  }
  return path;
}

std::string Rig::AddAsset(const std::string& name, const engine::Image& image) {
  // Only a name in .png keeps exact colours; another one is written as JPEG, which loses some.
  return AddAsset(name, name.ends_with(".png") ? encodePng(image) : encodeJpeg(image));
}

std::string Rig::PackageRoot() { return TH_PACKAGE_ROOT; }

void Rig::Step(int frames) {
  for (int i = 0; i < frames; ++i) engine::stage().step(kFrameTime, drawing);
}

// Rounded, not cut off: 0.5 seconds are 30 frames even if the division gives a little less.
void Rig::RunFor(float seconds) { Step(static_cast<int>(std::lround(seconds / kFrameTime))); }

bool Rig::RunUntil(const std::function<bool()>& done, float seconds) {
  constexpr std::chrono::milliseconds kFrameOnTheClock{16};
  // 30 seconds are 1800 frames at most. The condition is asked before a frame, so no frame is
  // stepped if it holds already, and once more after the last.
  for (auto frames = std::lround(seconds / kFrameTime); frames > 0 && !done(); --frames) {
    engine::http::waitUntilIdle(kFrameOnTheClock);
    Step();
  }
  return done();
}

void Rig::Press(Vec2 point, int finger) {
  fingers[finger] = point;
  engine::stage().input().touchDown(finger, point);
  Step();
}

void Rig::Move(Vec2 point, int finger) {
  fingers[finger] = point;
  engine::stage().input().touchMove(finger, point);
  Step();
}

void Rig::Release(int finger) {
  engine::stage().input().touchUp(finger, fingers[finger]);
  Step();
}

void Rig::Tap(Vec2 point) {
  Press(point);
  Release();
}

void Rig::Tap(const engine::Node* node) {
  if (!node) throw std::runtime_error("there is nothing to tap");
  Tap(CenterOf(node));
}

void Rig::Slide(Vec2 to, int frames, int finger) {
  // Copied, because Move overwrites the stored position. From x 0 to 100 in 10 frames the finger
  // goes to 10, 20 and so on; the last step lands on the target.
  const Vec2 from = fingers[finger];
  for (int i = 1; i <= frames; ++i) {
    Move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)), finger);
  }
}

void Rig::Drag(Vec2 from, Vec2 to, int frames) {
  Press(from);
  Slide(to, frames);
  Release();
}

void Rig::Roll(Vec2 at, float scroll, float sideways, int frames) {
  for (int i = 0; i < frames; ++i) {
    engine::stage().input().wheel(scroll, at, sideways);
    Step();
  }
}

engine::Image Rig::Screenshot() { return engine::stage().screenshot(); }

engine::Color4 Rig::ColorAt(Vec2 point) {
  const engine::Image screen = Screenshot();
  const Vec2 pixel = PixelOf(screen, point);
  // A point on the right edge of a 1024 pixel wide screen gives 1024, one past the last column,
  // and is clamped to 1023.
  return screen.colorAt(std::clamp(static_cast<int>(pixel.x), 0, screen.width - 1),
                        std::clamp(static_cast<int>(pixel.y), 0, screen.height - 1));
}

engine::Color4 Rig::MeanColorIn(const engine::Image& screen, const engine::Rect& box) {
  const Vec2 a = PixelOf(screen, {box.x, box.y});
  const Vec2 b = PixelOf(screen, {box.maxX(), box.maxY()});
  // Limits go up to the width and height themselves, because the right and bottom ends are
  // exclusive.
  const auto clampedX = [&](float x) {
    return std::clamp(static_cast<int>(std::lround(x)), 0, screen.width);
  };
  const auto clampedY = [&](float y) {
    return std::clamp(static_cast<int>(std::lround(y)), 0, screen.height);
  };
  const int left = clampedX(std::min(a.x, b.x)), right = clampedX(std::max(a.x, b.x));
  const int top = clampedY(std::min(a.y, b.y)), bottom = clampedY(std::max(a.y, b.y));
  double sums[3] = {};
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      const engine::Color4 color = screen.colorAt(x, y);
      sums[0] += color.r;
      sums[1] += color.g;
      sums[2] += color.b;
    }
  }
  // A box off the screen or thinner than a pixel may cover none; the 1 avoids a division by zero
  // and the result is black.
  const double count = std::max(1, (right - left) * (bottom - top));
  const auto mean = [&](double sum) { return static_cast<uint8_t>(std::lround(sum / count)); };
  return {mean(sums[0]), mean(sums[1]), mean(sums[2]), 255};
}

// The map from pixels to design units is linear, so two points give its inverse.
Vec2 Rig::PixelOf(const engine::Image& screen, Vec2 point) {
  const Vec2 corner(static_cast<float>(screen.width), static_cast<float>(screen.height));
  // If pixel (0, 0) is design (0, 768) and the far corner (1024, 0), span.y is -768, and y 192
  // gives (192 - 768) / -768 * 768 = 576 pixels from the top.
  const Vec2 topLeft = engine::stage().toDesign({0, 0});
  const Vec2 span = engine::stage().toDesign(corner) - topLeft;
  return {(point.x - topLeft.x) / span.x * corner.x, (point.y - topLeft.y) / span.y * corner.y};
}

void Rig::SaveScreenshot(const std::string& name) {
  const char* wanted = std::getenv("TH_SCREENSHOTS");
  if (wanted && files::createDirectory(wanted)) saveImage(Screenshot(), wanted + ("/" + name + ".png"));
}

std::vector<std::string> Rig::LogLines() const {
  const std::lock_guard lock(log->mutex);
  return log->lines;
}

int Rig::CountLogged(const std::string& part) const { return CountContaining(LogLines(), part); }

// The prepared answers stay, as do the last volume and the finger positions.
void Rig::ForgetRecords() {
  java.calls.clear();
  sounds.played.clear();
  const std::lock_guard lock(log->mutex);
  log->lines.clear();
}

Vec2 CenterOf(const engine::Node* node) { return node->toWorld(node->getContentSize().center()); }

engine::Image SolidImage(int width, int height, engine::Color4 color) {
  engine::Image image(width, height);
  const uint8_t pixel[] = {color.r, color.g, color.b, color.a};
  // Bytes lie as r, g, b, a per pixel, so i % 4 picks the channel.
  for (size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = pixel[i % 4];
  return image;
}
