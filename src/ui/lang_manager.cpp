#include "ui/lang_manager.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/files/files.h"
#include "ui/mox_helpers.h"

namespace {

constexpr size_t kShortestLine = 3;

// The languages' display names fill consecutive rows, in this order.
constexpr int kFirstNameRow = 78;
constexpr std::string_view kNamedLanguages[] = {"en", "es", "de", "fr", "nl", "it", "ru", "pt",
                                                "sv", "da", "no", "fi", "tu", "pl", "el", "cs",
                                                "lt", "lv", "hu", "ro", "bg", "he"};

}  // namespace

LangManager* LangManager::GetInstance() {
  static LangManager* const instance = new LangManager;
  return instance;
}

std::string LangManager::RowKey(int row) { return engine::format("%03d", row); }

void LangManager::SetLangByCode(std::string_view code) {
  const auto found = std::ranges::find(languages, code);
  currentLang = found != languages.end() ? *found : "en";
}

void LangManager::Load() {
  const auto lines = MOXHelpers::SplitString(engine::files::read("Lang/strings.csv"), '\n');
  if (lines.empty()) return;
  const auto header = MOXHelpers::SplitString(lines[0], ';');
  const size_t column = std::ranges::find(header, currentLang) - header.begin();
  if (column == header.size()) return;

  for (size_t line = 1; line < lines.size(); ++line) {
    if (lines[line].size() < kShortestLine) continue;
    auto cells = MOXHelpers::SplitString(lines[line], ';');
    if (column < cells.size()) words[RowKey(static_cast<int>(line) - 1)] = std::move(cells[column]);
  }
}

std::string LangManager::GetWord(const std::string& key) const {
  const auto instead = hostRows.find(key);
  const auto found = words.find(instead != hostRows.end() ? instead->second : key);
  return found != words.end() ? found->second : "";
}

void LangManager::UseHostRow(int row, int hostRow) { hostRows[RowKey(row)] = RowKey(hostRow); }

std::string LangManager::GetLangRepr(std::string_view code) const {
  const auto found = std::ranges::find(kNamedLanguages, code);
  if (found == std::end(kNamedLanguages)) return "";
  return GetWord(RowKey(kFirstNameRow + static_cast<int>(found - kNamedLanguages)));
}

std::string LangManager::GetNextLang(std::string_view) const {
  const size_t index = std::ranges::find(languages, currentLang) - languages.begin();
  return index < languages.size() ? languages[(index + 1) % languages.size()] : "";
}
