#pragma once

// The package's files and the player's. A relative path names an asset and is looked for in the search
// paths; an absolute path stands for itself. Files are read and written whole.

#include <string>
#include <string_view>
#include <vector>

namespace engine::files {

std::string programFolder();
// For the host: the folder that relative search paths start from. It is the program's own unless set.
void setPackageRoot(const std::string& folder);
// For the host: the folder of the player's files. It is made when missing; false when that fails.
bool setWritablePath(const std::string& folder);

// Absolute, and ends in "/".
const std::string& writablePath();
void addSearchPath(const std::string& folder);
// Empty when no search path holds the asset.
std::string fullPath(const std::string& path);

bool fileExists(const std::string& path);
bool directoryExists(const std::string& path);
// The names of the files in a folder, sorted.
std::vector<std::string> listFiles(const std::string& folder);

// Empty when the file cannot be read.
std::string read(const std::string& path);
// Why a write failed: the system's error number, and what could not be written, the file itself or, when
// the file could not even be begun, the folder that was to hold it (which ends in "/").
struct WriteFailure {
  int error = 0;
  std::string path;

  std::string words() const;  // the system's, as strerror gives them
  // The folder itself, or the one that holds the file; it ends in "/".
  std::string folder() const;
};

// Goes to a temporary name, is flushed and is renamed: after a failure or a crash the old file is whole.
// A link at the path is replaced, not followed. `failure`, when given, gets why a write failed.
[[nodiscard]] bool write(const std::string& path, std::string_view bytes, WriteFailure* failure = nullptr);
// The latest write that failed, for a host that tells the player why a save failed several layers down.
const WriteFailure& lastWriteFailure();

// Makes the missing folders above it too; true when the folder exists afterwards.
bool createDirectory(const std::string& path);
bool removeFile(const std::string& path);
// With all that is in it. A link is removed itself, never what it points to.
bool removeDirectory(const std::string& path);

}  // namespace engine::files
