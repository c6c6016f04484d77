#include "hosts/desktop/file_chooser.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <utility>
#include <vector>

#include "engine/base/game_thread.h"
#include "hosts/desktop/settings.h"

namespace {

using Command = std::vector<std::string>;

constexpr int kCancelled = 1;  // the exit code of both programs

// The desktop's own comes first.
std::vector<Command> Choosers(const std::string& title) {
  const std::string patterns = "*.jpg *.jpeg *.png *.JPG *.JPEG *.PNG";
  const Command zenity{"zenity", "--file-selection", "--title=" + title,
                       "--file-filter=JPEG, PNG | " + patterns};
  const Command kdialog{"kdialog",
                        "--title",
                        title,
                        "--getopenfilename",
                        EnvironmentValue("HOME") + "/",
                        "JPEG, PNG (" + patterns + ")"};
  if (EnvironmentValue("XDG_CURRENT_DESKTOP").find("KDE") != std::string::npos) return {kdialog, zenity};
  return {zenity, kdialog};
}

// -1 when the program is not there.
pid_t Spawn(Command command, int output) {
  std::vector<char*> arguments;
  for (std::string& word : command) arguments.push_back(word.data());
  arguments.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
  // The game blocks the quit signals, and the dialog must not inherit that.
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);

  pid_t process = -1;
  const int error = posix_spawnp(&process, arguments[0], &actions, &attributes, arguments.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return error == 0 ? process : -1;
}

// The process is left for the game thread to reap, so that its id stays safe to signal until then.
std::string OutputAtExit(pid_t process, int input) {
  siginfo_t end;
  while (waitid(P_PID, process, &end, WEXITED | WNOWAIT) != 0 && errno == EINTR) continue;
  // A path fits into the pipe. Waiting for the pipe's end would also wait for whatever the dialog started.
  fcntl(input, F_SETFL, O_NONBLOCK);
  std::string output(PATH_MAX + 1, '\0');
  output.resize(std::max<ssize_t>(0, read(input, output.data(), output.size())));
  close(input);
  return output;
}

}  // namespace

void FileChooser::Open(const std::string& title) {
  if (IsOpen()) return;
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return handlers.unavailable();
  for (const Command& command : Choosers(title)) {
    process = Spawn(command, ends[1]);
    if (IsOpen()) break;
  }
  close(ends[1]);
  if (!IsOpen()) {
    close(ends[0]);
    return handlers.unavailable();
  }

  listener = std::jthread([this, process = process, input = ends[0]] {
    engine::postToGameThread([this, output = OutputAtExit(process, input)] { Finish(output); });
  });
}

void FileChooser::Dismiss() {
  if (IsOpen()) kill(process, SIGTERM);
}

void FileChooser::Finish(std::string output) {
  int status = 0;
  waitpid(std::exchange(process, -1), &status, 0);
  if (output.ends_with('\n')) output.pop_back();

  if (!WIFEXITED(status) || WEXITSTATUS(status) > kCancelled) {
    handlers.unavailable();
  } else if (WEXITSTATUS(status) == 0 && !output.empty()) {
    handlers.chosen(output);
  }
}
