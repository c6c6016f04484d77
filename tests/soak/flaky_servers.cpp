/*
 * Each request waits in Answer until Deliver opens the gate, and then gets its sound body or a
 * fault. Deliver keeps the gate open until the transfers are idle and shuts it again. The mutex
 * guards the gate and luck, which Answer reads once the wait is over.
 */
#include "soak/flaky_servers.h"

#include <stdexcept>

#include "engine/files/files.h"
#include "engine/net/http.h"
#include "player/daily_file.h"
#include "support/dice.h"
#include "support/rig.h"

using namespace std::chrono_literals;

namespace {

std::string Content(const std::string& path) {
  return engine::files::read(Rig::PackageRoot() + "content/" + path);
}

std::string SoundBody(const std::string& path) {
  // Cuts off whatever precedes "packs/", so "/first/packs/a.jpg" and "/second/packs/a.jpg" give
  // the same file.
  if (const size_t at = path.find("packs/"); at != path.npos) return Content(path.substr(at));
  if (path.find("daily/") != path.npos) return MakeDailyFile(Content("packs/pack8/1-thumb.jpg"), 8);
  if (path.ends_with(".php")) {
    return R"({"uid":"4711","bc":"5","packsStat":[["9","340"]],"f":[{"fbid":"1","lvl":"4","compl":"12"}]})";
  }
  return path.ends_with(".jpg") ? Content("packs/pack9/1-thumb-sd.jpg") : "";
}

}  // namespace

// The shift leaves the low 32 bits to count deliveries, so neighbouring seeds do not share values
// of luck.
FlakyServers::FlakyServers(uint64_t seed)
    : luck(seed << 32), server([this](const HttpServer::Request& request) { return Answer(request); }) {}

// Releases the answers still held back. The server is the last member and so is destroyed first,
// while the mutex and the condition still exist.
FlakyServers::~FlakyServers() { SetOpen(true); }

void FlakyServers::Deliver() {
  SetOpen(true);
  if (!engine::http::waitUntilIdle(60s)) throw std::runtime_error("a transfer does not end");
  SetOpen(false);
}

void FlakyServers::SetOpen(bool value) {
  const std::lock_guard lock(mutex);
  open = value;
  // Only opening adds one. A path asked for again in a later delivery therefore gets a new roll.
  luck += value;
  opened.notify_all();
}

HttpServer::Reply FlakyServers::Answer(const HttpServer::Request& request) {
  std::unique_lock lock(mutex);
  opened.wait(lock, [this] { return open; });
  // Not one stream of numbers, since requests that run side by side come in any order.
  Dice dice(luck + std::hash<std::string>()(request.path));
  const std::string body = SoundBody(request.path);
  // Comes before the roll, so an unknown path is a 404 that does not count as a failure.
  if (body.empty()) return {.status = 404};
  if (!dice.OneIn(3)) return {.body = body};

  ++failures;
  const HttpServer::Reply faults[] = {{.status = 503},
                                      {.body = body, .fault = HttpServer::Fault::CutShort},
                                      {.body = body.substr(0, body.size() / 2)},
                                      {.body = "<html>Please log in to the hotel's network</html>"}};
  return dice.Pick(faults);
}
