/*
 * Reads the command line in one pass from left to right and fills an Options. A flag only sets its
 * bool, while the other options take a value, and a size or a server address is checked before it
 * is stored. Bad input leaves as a UsageError, so a caller gets a whole Options or none. An option
 * given twice keeps its last value.
 */
#include "hosts/desktop/options.h"

#include <charconv>

#include "engine/base/log.h"
#include "hosts/desktop/settings.h"
#include "hosts/desktop/start_error.h"

namespace {

constexpr FrameSize kSmallestFrame{320, 240};
constexpr int kLongestSide = 8192;

// from_chars takes no leading space or plus sign and stops at the first character that is no
// digit, so "720p" is refused because the end was not reached. A number too big for an int comes
// back as an error, and "-5" parses but falls below `least`.
std::optional<int> ParseSide(std::string_view text, int least) {
  int side = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), side);
  const bool whole = error == std::errc() && end == text.data() + text.size();
  return whole && side >= least && side <= kLongestSide ? std::optional(side) : std::nullopt;
}

// The pointer leads into the caller's `options`; null means that the name is no flag and may be an
// option with a value.
bool* FlagNamed(Options& options, const std::string& name) {
  if (name == "--fullscreen") return &options.fullscreen;
  if (name == "--help") return &options.help;
  if (name == "--version") return &options.version;
  return nullptr;
}

FrameSize SizeOption(const std::string& value) {
  if (const std::optional<FrameSize> size = FrameSize::Parse(value)) return *size;
  throw UsageError(engine::format("--size needs WIDTHxHEIGHT from %dx%d to %dx%d, not '%s'",
                                  kSmallestFrame.width, kSmallestFrame.height, kLongestSide, kLongestSide,
                                  value.c_str()));
}

std::string ServerOption(const std::string& value) {
  if (IsServerAddress(value)) return value;
  throw UsageError("--server needs an address that starts with http:// or https://");
}

}  // namespace

std::optional<FrameSize> FrameSize::Parse(std::string_view text) {
  // Only the first "x" splits: "1280x720x2" leaves "720x2" as the height, which ParseSide refuses.
  const size_t cross = text.find('x');
  if (cross == text.npos) return std::nullopt;
  const std::optional<int> width = ParseSide(text.substr(0, cross), kSmallestFrame.width);
  const std::optional<int> height = ParseSide(text.substr(cross + 1), kSmallestFrame.height);
  if (!width || !height) return std::nullopt;
  return FrameSize{*width, *height};
}

Options Options::Parse(const std::vector<std::string>& arguments) {
  Options options;
  for (auto next = arguments.begin(); next != arguments.end();) {
    const std::string& argument = *next++;
    const size_t equals = argument.find('=');
    // Without "=", `equals` is npos, and the name is the whole argument.
    const std::string name = argument.substr(0, equals);
    const auto takeValue = [&] {
      std::string value;
      if (equals != argument.npos) {
        value = argument.substr(equals + 1);
      } else if (next != arguments.end() && !next->starts_with("--")) {
        // Moves `next` on, so that the loop does not take the value for an option. An argument
        // that starts with "--" is left for the loop; such a value has to follow "=".
        value = *next++;
      }
      // Reached by "--size=", by "--size" as the last argument and by "--size --fullscreen" alike.
      if (value.empty()) throw UsageError(name + " needs a value");
      return value;
    };

    if (bool* flag = FlagNamed(options, name)) {
      if (equals != argument.npos) throw UsageError(name + " takes no value");
      *flag = true;
    } else if (name == "--data-dir") {
      options.dataDir = takeValue();
    } else if (name == "--size") {
      options.size = SizeOption(takeValue());
    } else if (name == "--server") {
      options.server = ServerOption(takeValue());
    } else {
      throw UsageError("unknown option '" + name + "'");
    }
  }
  return options;
}

const char* Options::Help() {
  return R"(Usage: tumbleharvest [OPTION]...
A jigsaw game.

  --data-dir DIR  keep the saved game in DIR (default: ~/.local/share/tumbleharvest)
  --size WxH      the window's size in pixels (default: 1280x720)
  --fullscreen    fill the screen
  --server URL    the game server (default: none)
  --help          show this text
  --version       show the version

A saved game keeps the size of its first start, and later windows scale it. A first
start wider than 1400 pixels gets the large pictures.

Drag pieces with the left button and zoom with the wheel. To turn the piece that you
hold, keep the right button down too and move sideways. In the menus the wheel scrolls
what a drag scrolls.

The game server and its key can be set in TUMBLEHARVEST_SERVER and
TUMBLEHARVEST_SIGNING_KEY, or as the lines server=... and signing_key=... of
~/.config/tumbleharvest/settings.conf, which only you may be able to read.
)";
}
