/*
 * Turns a semicolon-separated table into the list of packs held by one shared manager. The first
 * line's headings give the language codes. On later lines the number decides whether the line
 * starts a pack or adds a puzzle to the pack above it, so the order of lines matters.
 */
#include "data/puzzles_manager.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/base/log.h"
#include "engine/files/files.h"
#include "ui/mox_helpers.h"

namespace {

using Cells = std::vector<std::string>;

constexpr int kPackNumberBase = 1000;  // a line's number above this starts a pack
constexpr size_t kNameColumn = 2;
constexpr size_t kShortestName = 3;
constexpr size_t kFirstLanguageColumn = 9;
constexpr size_t kLanguageColumns = 20;

// Lines may be shorter than the table is wide; a missing cell reads as empty.
std::string Cell(const Cells& cells, size_t column) { return column < cells.size() ? cells[column] : ""; }

Cells ReadLanguages(const Cells& headings) {
  Cells codes;
  for (size_t i = 0; i < kLanguageColumns; ++i) {
    std::string code = Cell(headings, kFirstLanguageColumn + i);
    std::ranges::transform(code, code.begin(), [](unsigned char letter) { return std::tolower(letter); });
    codes.push_back(code);
  }
  return codes;
}

PuzzlePackDef ReadPack(int number, const Cells& cells, const Cells& languages) {
  PuzzlePackDef pack;
  pack.id = number - kPackNumberBase;
  pack.noName = Cell(cells, kNameColumn).size() < kShortestName;
  // A name of three bytes or more proves that the column is there, so it is indexed directly.
  if (!pack.noName) pack.name = cells[kNameColumn];
  for (size_t i = 0; i < languages.size(); ++i)
    pack.names[languages[i]] = Cell(cells, kFirstLanguageColumn + i);
  return pack;
}

}  // namespace

PuzzlesManager* PuzzlesManager::GetInstance() {
  static auto* instance = new PuzzlesManager;
  return instance;
}

void PuzzlesManager::Load() {
  const std::vector<std::string> lines =
      MOXHelpers::SplitString(engine::files::read("data/Puzzles.csv"), '\n');
  Cells languages;
  PuzzlePackDef* pack = nullptr;
  for (size_t line = 0; line < lines.size(); ++line) {
    const Cells cells = MOXHelpers::SplitString(lines[line], ';');
    if (cells.size() < 2) continue;
    if (line == 0) {
      languages = ReadLanguages(cells);
      continue;
    }
    if (cells[0].empty()) continue;

    const int number = std::atoi(cells[0].c_str());
    // 1003 starts the pack with id 3, while 1000 and below are puzzles; those before the first
    // pack are dropped.
    if (number > kPackNumberBase) {
      // Growing the vector may move the packs, so the pointer is taken anew with each addition.
      pack = &packs.emplace_back(ReadPack(number, cells, languages));
    } else if (pack) {
      pack->puzzles[number] = {number};
    }
  }
  engine::log("Loaded");
}
