#include "hosts/desktop/conf_file.h"

#include "engine/files/files.h"
#include "ui/mox_helpers.h"

namespace {

std::string Trimmed(const std::string& text) {
  constexpr char kBlanks[] = " \t\r";
  const size_t first = text.find_first_not_of(kBlanks);
  return first == text.npos ? "" : text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace

std::map<std::string, std::string> ReadConfFile(const std::string& path) {
  std::map<std::string, std::string> values;
  for (const std::string& line : MOXHelpers::SplitString(engine::files::read(path), '\n')) {
    const size_t equals = line.find('=');
    if (equals == line.npos || Trimmed(line).starts_with('#')) continue;
    values[Trimmed(line.substr(0, equals))] = Trimmed(line.substr(equals + 1));
  }
  return values;
}
