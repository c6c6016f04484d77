/*
 * Reads a file into a map of trimmed names and values, where a repeated name keeps its last value.
 */
#include "hosts/desktop/conf_file.h"

#include "engine/files/files.h"
#include "ui/mox_helpers.h"

namespace {

std::string Trimmed(const std::string& text) { return MOXHelpers::Trim(text, " \t\r"); }

}  // namespace

std::map<std::string, std::string> ReadConfFile(const std::string& path) {
  std::map<std::string, std::string> values;
  for (const std::string& line : MOXHelpers::SplitString(engine::files::read(path), '\n')) {
    // Only the first equals sign divides the line: "a = b=c" gives "a" the value "b=c".
    const size_t equals = line.find('=');
    if (equals == line.npos || Trimmed(line).starts_with('#')) continue;
    values[Trimmed(line.substr(0, equals))] = Trimmed(line.substr(equals + 1));
  }
  return values;
}
