#pragma once

// Reads the entries of a zip file. Their names are handed over as they stand: ask staysInside before
// making a path of one.

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct zip;

namespace engine {

class ZipArchive {
 public:
  static constexpr size_t kLargestEntry = 32 << 20;  // bytes; far more than any picture

  // Null and one log line when the file is missing or no zip archive.
  static std::unique_ptr<ZipArchive> open(const std::string& path);

  // In the archive's order.
  std::vector<std::string> entryNames() const;
  bool contains(const std::string& name) const;
  // Nothing, and one log line, for an entry that is missing, fails its checksum or inflates too far.
  std::optional<std::string> read(const std::string& name) const;

 private:
  explicit ZipArchive(zip* archive);

  std::unique_ptr<zip, void (*)(zip*)> archive;
};

// Whether an entry of this name would be unpacked below the folder: it is not absolute, never goes up and
// leads through no link.
bool staysInside(const std::string& folder, const std::string& name);

}  // namespace engine
