/*
 * Loads and stores the state of one puzzle as an entry under "progresses" in the pack's profile
 * file, with a key made from the pack and the picture. Load gives null when there is no entry, and
 * a puzzle that is not `usable` when the entry breaks a rule. Reader remembers the first misfit,
 * so the reading functions go straight through the members and ask once at the end. Store replaces
 * its own entry among those read from the file, and caps the counts so that Load will accept them.
 */
#include "level/saved_puzzle.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "data/json.h"
#include "data/puzzle_pack.h"

namespace {

// Far beyond anything that play gives, and small enough to count and convert safely.
constexpr double kLargestNumber = 1e8;

// Reads the members of one object. A missing one is 0 or false; one that does not fit spoils the whole.
class Reader {
 public:
  explicit Reader(const json::Value& object) : object(object), sound(object.IsObject()) {}

  bool Has(const char* key) const { return json::Find(object, key) != nullptr; }
  bool IsSound() const { return sound; }

  // Reading goes on after a misfit, so the values mean nothing until IsSound has been asked.
  template <typename T>
  T Any(const char* key) {
    T value{};
    if (Has(key) && !json::Read(object, key, &value)) sound = false;
    return value;
  }

  // A missing member is checked as 0, so it spoils the object if the range leaves out 0.
  template <typename T>
  T Number(const char* key, double least = 0, double most = kLargestNumber) {
    const T value = Any<T>(key);
    if (value < least || value > most) sound = false;
    return value;
  }

  float Coordinate(const char* key) { return Number<float>(key, -kLargestNumber); }

 private:
  const json::Value& object;
  bool sound;
};

// An upright puzzle offers no way to turn a piece, so one that came back turned could never be placed. Whole
// turns change nothing, and without them the angle keeps the precision that turning it by hand needs.
float Angle(float degrees, bool rotate) { return rotate ? std::remainder(degrees, 360.0f) : 0; }

bool ReadPiece(const json::Value& object, const SavedPuzzle& puzzle, SavedPiece* piece) {
  Reader in(object);
  // Needs the puzzle's rows and columns to be read already: with 3 rows, only 0 to 2 will do.
  piece->row = in.Number<int>("r", 0, puzzle.rows - 1);
  piece->col = in.Number<int>("c", 0, puzzle.cols - 1);
  piece->isPlaced = in.Any<bool>("f");
  piece->inNewZone = in.Any<bool>("inz");
  piece->position = {in.Coordinate("x"), in.Coordinate("y")};
  piece->rotation = Angle(in.Coordinate("rot"), puzzle.rotate);
  piece->inUse = in.Any<bool>("iu");
  piece->isAsleep = in.Any<bool>("d");
  // The lower limit lets through -1, the time of a piece that has not yet been on the board.
  piece->boardTime = in.Number<float>("ft", -1);
  // Being there is what counts, not the value; WritePiece adds it for joined pieces only.
  piece->joined = in.Has("hc");
  return in.IsSound();
}

bool ReadPieces(const json::Value& entry, SavedPuzzle* puzzle) {
  std::set<std::pair<int, int>> cells;
  for (const json::Value& object : json::Elements(entry, "regions")) {
    SavedPiece& piece = puzzle->pieces.emplace_back();
    if (!ReadPiece(object, *puzzle, &piece)) return false;
    // The insertion fails if an earlier piece has the same cell.
    if (!cells.emplace(piece.row, piece.col).second) return false;
  }
  // With all cells in range and none taken twice, the right count means that each cell has its
  // piece. The product is made in 64 bits, since two large sizes, say 100000 by 100000, would
  // overflow an int.
  if (std::ssize(cells) != int64_t{puzzle->rows} * puzzle->cols) return false;

  // Pieces are handed out beside placed ones, and only a placement wins.
  const auto placed = std::ranges::count(puzzle->pieces, true, &SavedPiece::isPlaced);
  return placed > 0 && placed < std::ssize(cells);
}

bool ReadEntry(const json::Value& entry, SavedPuzzle* puzzle) {
  Reader in(entry);
  puzzle->colorNumber = in.Any<int>("colorNumber");
  // 0 rows or columns pass here but fail in ReadPieces, which wants at least one placed piece.
  puzzle->rows = in.Number<int>("rows");
  puzzle->cols = in.Number<int>("cols");
  // Read without limits, as a seed may be any int, negative ones included.
  puzzle->seed = in.Any<int>("seed");
  puzzle->rotate = in.Any<bool>("rotate");
  puzzle->levelTimer = in.Number<double>("levelTimer");
  puzzle->hintsPic = in.Number<int>("hintsPic");
  puzzle->hintsSquare = in.Number<int>("hintsSquare");
  puzzle->hintsRandom = in.Number<int>("hintsRandom");
  puzzle->levelCoins = in.Number<double>("levelCoins");
  puzzle->levelExp = in.Number<double>("levelExp");
  puzzle->levelScore = in.Number<float>("levelScore");
  puzzle->picHintBought = in.Any<bool>("picHintBought");
  puzzle->picOn = in.Any<bool>("picHintScreen");
  // This member alone tells whether there is a framed picture; the other three then read as 0 if
  // missing.
  if (in.Has("fppx")) {
    puzzle->framedPic = {{in.Coordinate("fppx"), in.Coordinate("fppy")},
                         {in.Number<float>("fpw"), in.Number<float>("fph")}};
  }
  // The pieces are read last, and only if the sizes that they are checked against are sound.
  return in.IsSound() && ReadPieces(entry, puzzle);
}

// Play goes on adding to a restored count, which must stay within what a restore takes.
template <typename T>
T Capped(T count) {
  return std::min(count, static_cast<T>(kLargestNumber));
}

void WritePiece(const SavedPiece& piece, json::Builder object) {
  object.Add("r", piece.row).Add("c", piece.col).Add("f", piece.isPlaced).Add("inz", piece.inNewZone);
  object.Add("x", piece.position.x).Add("y", piece.position.y).Add("rot", piece.rotation);
  object.Add("iu", piece.inUse).Add("d", piece.isAsleep).Add("ft", Capped(piece.boardTime));
  if (piece.joined) object.Add("hc", true);
}

}  // namespace

std::unique_ptr<SavedPuzzle> SavedPuzzle::Load(const PuzzlePack& pack, int picUid) {
  json::Document document;
  json::SalvageFile(pack.GetPackProfilePath(), &document);
  const json::Value* entries = json::FindObject(document, "progresses");
  const json::Value* entry = entries ? json::Find(*entries, SavedBoardKey(pack.uid, picUid)) : nullptr;
  if (!entry) return nullptr;

  auto puzzle = std::make_unique<SavedPuzzle>();
  // Returned even if unusable, perhaps partly filled, so that a caller can tell a broken entry
  // from none and must look at `usable` first.
  puzzle->usable = ReadEntry(*entry, puzzle.get());
  return puzzle;
}

bool SavedPuzzle::Store(const PuzzlePack& pack, int picUid) const {
  const std::string path = pack.GetPackProfilePath();
  const std::string key = SavedBoardKey(pack.uid, picUid);
  json::Document document;
  // The file is read before it is written, so that the entries of other puzzles are carried over.
  json::SalvageFile(path, &document);
  json::Builder entries = json::Builder(document).OpenObject("progresses");
  entries.Remove(key);

  json::Builder entry = entries.AddObject(key);
  entry.Add("colorNumber", colorNumber).Add("packuid", pack.uid).Add("picuid", picUid);
  entry.Add("rows", rows).Add("cols", cols).Add("seed", seed).Add("rotate", rotate);
  entry.Add("gameMode", gameMode).Add("initMode", initMode).Add("picOn", picOn);
  entry.Add("levelTimer", Capped(levelTimer));
  entry.Add("hintsPic", Capped(hintsPic)).Add("hintsSquare", Capped(hintsSquare));
  entry.Add("hintsRandom", Capped(hintsRandom)).Add("levelCoins", Capped(levelCoins));
  entry.Add("levelExp", Capped(levelExp)).Add("levelScore", Capped(levelScore));
  // ReadEntry restores picOn from "picHintScreen", not from the "picOn" member above.
  entry.Add("picHintBought", picHintBought).Add("picHintScreen", picOn);
  if (framedPic) {
    // The cast drops the fraction, so 12.9 comes back as 12.
    entry.Add("fppx", static_cast<int>(framedPic->position.x))
        .Add("fppy", static_cast<int>(framedPic->position.y));
    entry.Add("fpw", static_cast<int>(framedPic->box.width))
        .Add("fph", static_cast<int>(framedPic->box.height));
  }
  json::Builder regions = entry.AddArray("regions");
  for (const SavedPiece& piece : pieces) WritePiece(piece, regions.AppendObject());
  return json::WriteFile(path, document);
}
