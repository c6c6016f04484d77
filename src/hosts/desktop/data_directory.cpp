#include "hosts/desktop/data_directory.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>

#include "engine/base/log.h"
#include "engine/files/files.h"
#include "hosts/desktop/conf_file.h"
#include "hosts/desktop/start_error.h"

namespace files = engine::files;

namespace {

std::string DeviceFile() { return files::writablePath() + "device.conf"; }

DataFolderError CannotKeep(const std::string& folder, const std::string& reason) {
  return DataFolderError("cannot keep the saved game in " + folder + (reason.empty() ? "" : ": " + reason));
}

// Makes the folder when it is missing. The system's words for why it cannot hold the game; empty if it can.
std::string PrepareFolder(const std::string& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return error.message();
  if (access(folder.c_str(), R_OK | W_OK | X_OK) != 0) return std::strerror(errno);
  return {};
}

std::string RandomId() {
  std::random_device random;
  return engine::format("%08x%08x%08x%08x", random(), random(), random(), random());
}

// The lock is on the folder itself and goes with the process, so a crash leaves nothing stale behind.
int LockFolder(const std::string& folder) {
  const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A file system without locks is no reason not to play.
  if (flock(descriptor, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK) return descriptor;
  close(descriptor);
  throw StartError("the game is already running on " + folder + ": close it, or choose another --data-dir");
}

}  // namespace

DataDirectory::DataDirectory(const std::string& folder) {
  if (const std::string reason = PrepareFolder(folder); !reason.empty() || !files::setWritablePath(folder)) {
    throw CannotKeep(folder, reason);
  }
  lock = LockFolder(folder);

  auto values = ReadConfFile(DeviceFile());
  installationId = values["id"];
  frame = FrameSize::Parse(values["frame"]);
  stored = frame && !installationId.empty();
  if (installationId.empty()) installationId = RandomId();
}

DataDirectory::~DataDirectory() { close(lock); }

FrameSize DataDirectory::SettleFrame(FrameSize offered) {
  if (stored) return *frame;
  frame = frame.value_or(offered);
  files::WriteFailure failure;
  stored = files::write(
      DeviceFile(),
      engine::format("id=%s\nframe=%dx%d\n", installationId.c_str(), frame->width, frame->height), &failure);
  if (!stored) throw CannotKeep(failure.path, failure.words());
  return *frame;
}
