/*
 * Opens a zip archive for reading, lists its entries and unpacks one at a time into memory. A
 * separate check tells whether an entry's name, joined to a folder, leads out of it; read() does
 * not make that check, so whoever writes entries to disk has to call it first.
 */
#include "engine/files/zip_archive.h"

#include <zip.h>

#include <array>
#include <filesystem>

#include "engine/base/log.h"
#include "engine/files/files.h"

namespace engine {

// The archive is only read, so it is closed by discarding, which writes nothing back.
ZipArchive::ZipArchive(zip* archive) : archive(archive, zip_discard) {}

std::unique_ptr<ZipArchive> ZipArchive::open(const std::string& path) {
  if (zip* archive = zip_open(files::fullPath(path).c_str(), ZIP_RDONLY, nullptr)) {
    return std::unique_ptr<ZipArchive>(new ZipArchive(archive));
  }
  log("Cannot open the archive %s", path.c_str());
  return nullptr;
}

std::vector<std::string> ZipArchive::entryNames() const {
  std::vector<std::string> names;
  for (zip_int64_t i = 0; i < zip_get_num_entries(archive.get(), 0); ++i) {
    if (const char* name = zip_get_name(archive.get(), i, 0)) names.emplace_back(name);
  }
  return names;
}

bool ZipArchive::contains(const std::string& name) const {
  return zip_name_locate(archive.get(), name.c_str(), 0) >= 0;
}

// An empty entry gives an empty string; a missing, damaged or too large one gives nullopt.
std::optional<std::string> ZipArchive::read(const std::string& name) const {
  const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> entry(zip_fopen(archive.get(), name.c_str(), 0),
                                                                zip_fclose);
  // The declared size may lie, and the checksum is compared only at the very end.
  std::string bytes;
  std::array<char, 1 << 16> chunk{};
  // An entry of exactly kLargestEntry bytes still gets the last read that confirms its end; one
  // byte more ends the loop.
  while (entry && bytes.size() <= kLargestEntry) {
    const zip_int64_t count = zip_fread(entry.get(), chunk.data(), chunk.size());
    if (count == 0) return bytes;
    if (count < 0) break;
    bytes.append(chunk.data(), count);
  }
  log("Cannot read the archive's entry %s", name.c_str());
  return std::nullopt;
}

bool staysInside(const std::string& folder, const std::string& name) {
  // Some packers write a backslash for the separator.
  if (name.starts_with('/') || name.find('\\') != std::string::npos) return false;
  std::filesystem::path reached = folder;
  std::error_code error;
  for (const std::filesystem::path& step : std::filesystem::path(name)) {
    // For "a/b.png" the folder's "a" is tested for being a link before "b.png" is added. The
    // folder itself may be a link, and the last step is not tested.
    if (step == ".." || (reached != folder && std::filesystem::is_symlink(reached, error))) return false;
    reached /= step;
  }
  return true;
}

}  // namespace engine
