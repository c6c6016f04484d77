// The menus under a busy finger at 1280x720. Frames are drawn in full and waited for.

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <numeric>

#include "allocations.h"
#include "data/config_loader.h"
#include "data/profile.h"
#include "engine/base/log.h"
#include "engine/files/files.h"
#include "engine/scene/sprite.h"
#include "frontend/menu/tabs/tab_list.h"
#include "frontend/scene/main_scene.h"
#include "player/player.h"

using engine::Vec2;

namespace {

// Of frames, in milliseconds.
struct Times {
  std::vector<double> elapsed;
  double processor = 0;  // of all threads together; unlike the clock it does not count other programs' load
};

const Device kDevice{.width = 1280, .height = 720};
constexpr int kSwipeFrames = 6;
constexpr int kCoastFrames = 34;
constexpr int kFlings = 24;

double Mean(const Times& times) {
  return std::reduce(times.elapsed.begin(), times.elapsed.end()) / times.elapsed.size();
}

double MeanProcessor(const Times& times) { return times.processor / times.elapsed.size(); }

double Percentile(Times times, double share) {
  std::ranges::sort(times.elapsed);
  return times.elapsed[static_cast<size_t>(share * (times.elapsed.size() - 1))];
}

template <typename Frame>
void Time(Times& times, Frame frame) {
  const std::clock_t ticks = std::clock();
  const auto start = std::chrono::steady_clock::now();
  frame();
  glFinish();
  times.elapsed.push_back(
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  times.processor += 1000.0 * (std::clock() - ticks) / CLOCKS_PER_SEC;
}

void Fling(Rig& rig, Times& times, Vec2 from, Vec2 way) {
  Time(times, [&] { rig.Press(from); });
  for (int i = 1; i <= kSwipeFrames; ++i) Time(times, [&] { rig.Move(from + way * i / kSwipeFrames); });
  Time(times, [&] { rig.Release(); });
  for (int i = 0; i < kCoastFrames; ++i) Time(times, [&] { rig.Step(); });
}

// The yardstick: frames of nothing but one picture over the whole window.
void DrawBareQuad(Times& times, int frames) {
  auto* picture = engine::Sprite::fromTexture(MainScene::instance->bgSprite->getTexture());
  const engine::Size size = picture->getContentSize();
  picture->setAnchor({0, 0});
  picture->setScale(engine::windowSize().width / size.width, engine::windowSize().height / size.height);
  auto* bare = engine::create<engine::Scene>();
  bare->addChild(picture);

  const engine::Ref<engine::Scene> game = engine::stage().getScene();
  engine::stage().runScene(bare);
  for (int i = 0; i < frames; ++i) Time(times, [] { engine::stage().draw(); });
  engine::stage().runScene(game);
}

// Copies of the packaged shop's packs, covers and all, until the shop has this many.
void FillShop(Rig& rig, int count) {
  ConfigLoader& config = *ConfigLoader::GetInstance();
  std::vector<PuzzlePack> models;
  for (const auto& [uid, pack] : config.packs) {
    if (pack.NeedShowInShop()) models.push_back(pack);
  }
  const auto coverOf = [](int uid) { return engine::format("Packs/shop/prev%d-sd.png", uid); };
  for (int i = static_cast<int>(models.size()); i < count; ++i) {
    PuzzlePack pack = models[i % models.size()];
    const int uid = 1000 + i;
    rig.AddAsset(coverOf(uid), engine::files::read(coverOf(pack.uid)));
    pack.uid = uid;
    config.packs[uid] = pack;
  }
  config.PostProfileCheck();
  config.SortByDownloads();
}

// The main tab of a player who owns every pack and has puzzles under way, flung up and down. The quad is
// drawn between the flings, so that both see the same load on the machine.
void FlingMainTab(benchmark::State& state) {
  Rig rig;
  Player player(rig);
  player.StartApp(kDevice);
  Profile& profile = *Profile::GetInstance();
  for (const auto& [uid, pack] : ConfigLoader::GetInstance()->packs) {
    if (pack.NeedShowInShop()) profile.AddPackToBought(uid, uid, eBoughtType::Free);
    if (pack.IsAvailable())
      profile.AddOrUpdateProgress(uid, 1, 4, 6, 0.5f, uid, false, eGameMode::Jigsaw, false);
  }
  ConfigLoader::GetInstance()->PostProfileCheck();
  player.WaitForMenu();
  rig.RunFor(2);
  rig.drawing = engine::Stage::Drawing::Full;

  Times menu, quad;
  float direction = 1;
  for (auto _ : state) {
    Fling(rig, menu, {800, 330 - 100 * direction}, {0, 200 * direction});
    DrawBareQuad(quad, kCoastFrames);
    direction = -direction;
  }
  state.counters["menu_frame_ratio"] = Mean(menu) / Mean(quad);
  state.counters["menu_cpu_ratio"] = MeanProcessor(menu) / MeanProcessor(quad);
  state.counters["frame_ms"] = Mean(menu);
  state.counters["quad_ms"] = Mean(quad);

  // One more fling, coasted to its end by the list alone.
  rig.Drag({800, 230}, {800, 430}, kSwipeFrames);
  TabList& list = player.OpenList();
  const size_t before = AllocationsSoFar();
  for (int i = 0; i < 120; ++i) list.update(Rig::kFrameTime);
  state.counters["scroller_allocations"] = static_cast<double>(AllocationsSoFar() - before);
}
BENCHMARK(FlingMainTab)->Iterations(kFlings)->Unit(benchmark::kMillisecond);

// A shop of this many packs is opened, then its list and its rows are flung in turn. The frames are given in
// bare quads, which makes the two runs comparable.
void BrowseShop(benchmark::State& state) {
  Rig rig;
  Player player(rig);
  player.StartApp(kDevice);
  FillShop(rig, static_cast<int>(state.range(0)));
  player.WaitForMenu();
  const Vec2 shopButton = CenterOf(player.WaitFor("BUTTON_SHOP"));
  rig.drawing = engine::Stage::Drawing::Full;
  rig.Step(kCoastFrames);

  Times opening, scrolling, quad;
  rig.Press(shopButton);
  Time(opening, [&] { rig.Release(); });
  for (int i = 0; i < 120; ++i) Time(opening, [&] { rig.Step(); });

  float direction = 1;
  for (auto _ : state) {
    Fling(rig, scrolling, {800, 330 - 100 * direction}, {0, 200 * direction});
    Fling(rig, scrolling, {1000, 130}, {-200, 0});
    DrawBareQuad(quad, kCoastFrames);
    direction = -direction;
  }
  state.counters["open_ratio"] = Mean(opening) / Mean(quad);
  state.counters["open_cpu_ratio"] = MeanProcessor(opening) / MeanProcessor(quad);
  state.counters["open_worst_ms"] = Percentile(opening, 1);
  state.counters["scroll_ratio"] = Mean(scrolling) / Mean(quad);
  state.counters["scroll_cpu_ratio"] = MeanProcessor(scrolling) / MeanProcessor(quad);
  state.counters["scroll_p99_ms"] = Percentile(scrolling, 0.99);
}
BENCHMARK(BrowseShop)->Arg(8)->Arg(500)->Iterations(kFlings / 2)->Unit(benchmark::kMillisecond);

}  // namespace
