#pragma once

// Reads the table of packs and their puzzles in "data/Puzzles.csv". It is apart from the pack table that
// the menus show, which is ConfigLoader's.

#include <map>
#include <string>
#include <vector>

struct PuzzleDef {
  int id = 0;
};

struct PuzzlePackDef {
  int id = 0;
  std::map<int, PuzzleDef> puzzles;
  std::string name;
  bool noName = true;
  std::map<std::string, std::string> names;  // by language code
};

class PuzzlesManager {
 public:
  static PuzzlesManager* GetInstance();

  // Appends the table's packs to those already read.
  void Load();

  static inline int currentPack = 0;
  static inline int currentPuzzle = 0;

  std::vector<PuzzlePackDef> packs;
};
