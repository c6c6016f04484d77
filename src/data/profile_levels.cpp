// The experience table, and the player's level by it.

#include <cstdlib>

#include "data/profile.h"
#include "engine/files/files.h"
#include "ui/mox_helpers.h"

namespace {

constexpr int kLevelWithoutTable = 1;

// Each row is paired with the next: a level begins exactly at its own number and ends just short
// of the next row's. With levels 1, 2 and 3 beginning at 0, 100 and 250, an `exp` of 120 gives
// level 2, with 20 gained of 150 and progress 0.13.
template <typename Real>
int FindLevel(const std::vector<LevelItem>& table, Real exp, float* progress, float* span, float* into) {
  const auto report = [&](int level, Real gained, Real needed) {
    if (progress) *progress = gained == needed ? 1 : static_cast<float>(gained / needed);
    if (span) *span = static_cast<float>(needed);
    if (into) *into = static_cast<float>(gained);
    return level;
  };
  // `size() - 1` would wrap round to a huge number for an empty table.
  for (size_t i = 0; i + 1 < table.size(); ++i) {
    const Real begins = table[i].exp;
    const Real ends = table[i + 1].exp;
    if (begins <= exp && exp < ends) return report(table[i].level, exp - begins, ends - begins);
  }
  // The last level has no end, and always shows as full.
  return report(table.empty() ? kLevelWithoutTable : table.back().level, exp + 1, exp + 1);
}

}  // namespace

// Clearing first lets the table be loaded again without doubling. The file's rows must ascend in
// experience, since they are kept in file order and FindLevel compares neighbours.
void Profile::LoadLevelItems() {
  levelItems.clear();
  const std::vector<std::string> lines =
      MOXHelpers::SplitString(engine::files::read("data/player_level.csv"), '\n');
  for (size_t line = 1; line < lines.size(); ++line) {
    const std::vector<std::string> fields = MOXHelpers::SplitString(lines[line], ';');
    if (fields.size() < 2 || fields[0].empty() || fields[0] == "Lv") continue;
    levelItems.push_back({std::atoi(fields[0].c_str()), static_cast<float>(std::atof(fields[1].c_str()))});
  }
}

int Profile::GetLevel(float* progress, float* span, float* into) const {
  return FindLevel(levelItems, exp, progress, span, into);
}

int Profile::GetLevelForExp(float experience, float* progress, float* span, float* into) const {
  return FindLevel(levelItems, experience, progress, span, into);
}
