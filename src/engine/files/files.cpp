/*
 * Finds, reads, writes and removes files, reporting failure by an empty or false result instead of
 * an exception. The lookups and reads first pass their path through fullPath(), which tries the
 * search paths in the order they were added. Writing and removing take the path as it stands. The
 * folders and the latest write failure are shared by the whole process.
 */
#include "engine/files/files.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/base/immortal.h"
#include "engine/base/log.h"
#include "engine/files/staged_file.h"

namespace engine::files {
namespace {

namespace fs = std::filesystem;

struct Folders {
  fs::path packageRoot = programFolder();
  std::vector<fs::path> searchPaths;
  std::string writable;
};

fs::path absolute(const std::string& path) {
  std::error_code error;
  return fs::absolute(path, error).lexically_normal();
}

}  // namespace

std::string programFolder() {
  std::error_code error;
  return fs::read_symlink("/proc/self/exe", error).parent_path();
}

void setPackageRoot(const std::string& folder) { immortal<Folders>().packageRoot = absolute(folder); }

bool setWritablePath(const std::string& folder) {
  // Joining an empty name adds the closing "/" that callers of writablePath() rely on when they
  // append a name.
  immortal<Folders>().writable = absolute(folder) / "";
  return createDirectory(writablePath());
}

const std::string& writablePath() { return immortal<Folders>().writable; }

void addSearchPath(const std::string& folder) {
  std::vector<fs::path>& paths = immortal<Folders>().searchPaths;
  if (std::ranges::find(paths, fs::path(folder)) == paths.end()) paths.emplace_back(folder);
}

std::string fullPath(const std::string& path) {
  // An absolute path comes back unchecked, so a result that isn't empty does not prove that the
  // file exists.
  if (path.empty() || path.starts_with('/')) return path;
  const Folders& folders = immortal<Folders>();
  for (const fs::path& searchPath : folders.searchPaths) {
    // An absolute search path replaces the package root in this join, so folders outside the
    // package can be searched too.
    const fs::path candidate = folders.packageRoot / searchPath / path;
    std::error_code error;
    if (fs::exists(candidate, error)) return candidate.lexically_normal();
  }
  return {};
}

bool fileExists(const std::string& path) {
  std::error_code error;
  return fs::is_regular_file(fullPath(path), error);
}

bool directoryExists(const std::string& path) {
  std::error_code error;
  return fs::is_directory(fullPath(path), error);
}

std::vector<std::string> listFiles(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  // An error turns the iterator into the end, so a missing folder gives an empty list.
  for (fs::directory_iterator entry(fullPath(folder), error), end; entry != end; entry.increment(error)) {
    if (entry->is_regular_file(error)) names.push_back(entry->path().filename());
  }
  std::ranges::sort(names);
  return names;
}

std::string read(const std::string& path) {
  const std::string found = fullPath(path);
  std::error_code error;
  const auto size = fs::file_size(found, error);
  if (error) return {};
  std::string bytes(size, '\0');
  std::ifstream file(found, std::ios::binary);
  // A file that shrank after it was measured fails here and gives nothing rather than a part.
  return file.read(bytes.data(), static_cast<std::streamsize>(size)) ? std::move(bytes) : std::string();
}

std::string WriteFailure::words() const { return std::strerror(error); }

std::string WriteFailure::folder() const {
  // "/a/b/save.json" gives "/a/b/", and "/a/b/" stays as it is.
  return path.ends_with('/') ? path : (fs::path(path).parent_path() / "").string();
}

bool write(const std::string& path, std::string_view bytes, WriteFailure* failure) {
  StagedFile file(path);
  if (file.append(bytes) && file.commit()) return true;
  WriteFailure& last = immortal<WriteFailure>();
  // Kept even when the caller passes no `failure`, for lastWriteFailure(); a later success does
  // not clear it.
  last = file.failure();
  log("Cannot write %s: %s", path.c_str(), last.words().c_str());
  if (failure) *failure = last;
  return false;
}

const WriteFailure& lastWriteFailure() { return immortal<WriteFailure>(); }

bool createDirectory(const std::string& path) {
  std::error_code error;
  fs::create_directories(path, error);
  // create_directories() returns false for a folder that already exists, so the folder itself is
  // asked for.
  return fs::is_directory(path, error);
}

bool removeFile(const std::string& path) {
  std::error_code error;
  // False also when there was nothing to remove.
  return fs::remove(path, error);
}

bool removeDirectory(const std::string& path) {
  // A trailing separator or "." makes the system resolve a link, and the folder it points to would be
  // emptied.
  fs::path folder(path);
  // "/a/b/./" is cut to "/a/b/.", then to "/a/b"; the root has no relative part and ends the loop.
  while (folder.has_relative_path() && (folder.filename().empty() || folder.filename() == "."))
    folder = folder.parent_path();
  std::error_code error;
  fs::remove_all(folder, error);
  // A folder that was already missing counts as removed.
  return !error;
}

}  // namespace engine::files
