#include "engine/files/staged_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <utility>

namespace engine {
namespace {

// The new name is safe from a power cut only when the folder is on the disk too.
void syncFolderOf(const std::string& path) {
  const int folder = open(std::filesystem::path(path).parent_path().c_str(), O_RDONLY | O_CLOEXEC);
  if (folder < 0) return;
  fsync(folder);
  close(folder);
}

}  // namespace

StagedFile::StagedFile(const std::string& path) : path(path), temporaryPath(path + ".tmp") {
  // Made anew, so that nothing is written through a link that lies there.
  unlink(temporaryPath.c_str());
  descriptor = open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (descriptor < 0) error = errno;
  begun = descriptor >= 0;
}

StagedFile::~StagedFile() { discard(); }

files::WriteFailure StagedFile::failure() const {
  if (!error) return {};
  files::WriteFailure failure{error, path};
  if (!begun) failure.path = failure.folder();
  return failure;
}

// Taken before the clean-up, which sets errno again.
void StagedFile::fail() {
  if (!error) error = errno;
  discard();
}

void StagedFile::discard() {
  if (descriptor < 0) return;
  close(std::exchange(descriptor, -1));
  unlink(temporaryPath.c_str());
}

bool StagedFile::append(std::string_view bytes) {
  while (descriptor >= 0 && !bytes.empty()) {
    const ssize_t written = write(descriptor, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(written);
    } else if (errno != EINTR) {
      fail();
    }
  }
  return descriptor >= 0;
}

bool StagedFile::commit() {
  if (descriptor < 0) return false;
  if (fsync(descriptor) != 0 || std::rename(temporaryPath.c_str(), path.c_str()) != 0) {
    fail();
    return false;
  }
  close(std::exchange(descriptor, -1));
  syncFolderOf(path);
  return true;
}

}  // namespace engine
