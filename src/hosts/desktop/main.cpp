/*
 * Parses the command line, answers help or version without opening a window, and otherwise runs
 * the game, turning a failed start into a line on stderr and an exit code.
 */
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/platform/window.h"
#include "hosts/desktop/desktop_host.h"
#include "hosts/desktop/options.h"
#include "hosts/desktop/signals.h"
#include "hosts/desktop/start_error.h"

namespace {

constexpr int kExitUsage = 2;

}  // namespace

int main(int count, char** arguments) {
  try {
    const Options options = Options::Parse({arguments + 1, arguments + count});
    // With both flags given, help wins.
    if (options.help || options.version) {
      std::fputs(options.help ? Options::Help() : "Tumbleharvest " TH_VERSION "\n", stdout);
      return EXIT_SUCCESS;
    }
    // Run() ends the process itself with success, so control gets past this line only by an
    // exception, and a normal quit never runs the host's destructor.
    DesktopHost(options).Run();
  } catch (const UsageError& error) {
    std::fprintf(stderr, "tumbleharvest: %s (see --help)\n", error.what());
    return kExitUsage;
  } catch (const DataFolderError& error) {
    std::fprintf(stderr, "tumbleharvest: %s\n", error.what());
    EndAtQuitSignal();
    engine::showMessageWindow("Tumbleharvest", std::string("Tumbleharvest ") + error.what() + ".");
    return EXIT_FAILURE;
  } catch (const StartError& error) {
    std::fprintf(stderr, "tumbleharvest: %s\n", error.what());
    return EXIT_FAILURE;
  }
}
