// Saving when the process is killed and when the disk fills up. Every save carries a number, in the profile,
// the board and the analytics store, and the next start must find in each the last whole save or the one
// that was under way.

#include <gmock/gmock.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "data/profile.h"
#include "engine/files/files.h"
#include "online/th_analytics.h"
#include "player/game.h"
#include "player/puzzle_player.h"
#include "soak/soak.h"
#include "support/dice.h"
#include "support/full_disk.h"

using ::testing::AnyOf;
using namespace std::chrono_literals;

namespace {

constexpr Puzzle kPuzzle{.rows = 3, .cols = 4};

// In memory that all the lives of a test share.
struct Ledger {
  std::atomic<int> begun = 0;
  std::atomic<int> whole = 0;
};

class Saves : public Game {
 protected:
  void SetUp() override {
    AddAsset("Packs/pack1/1-sd.jpg", SolidImage(320, 240, {90, 160, 60, 255}));
    ledger =
        new (mmap(nullptr, sizeof(Ledger), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0)) Ledger;
    board = InOwnProcess([this] {
      player.StartApp();
      puzzle.Open(kPuzzle);
      puzzle.PlacePieces(3);
      SaveWhole();
      return std::to_string(puzzle.CountPlaced());
    });
  }
  void TearDown() override { munmap(ledger, sizeof(Ledger)); }

  void Save() {
    const int number = ++ledger->begun;
    Profile::GetInstance()->coins = number;
    puzzle.Level().levelScore = static_cast<float>(number);
    THAnalytics::GetInstance()->SetPushToken(std::to_string(number));
    player.Pause();
    player.Resume();
  }

  void SaveWhole() {
    Save();
    ledger->whole = ledger->begun.load();
  }

  void StartAndExpectOldOrNew() {
    player.StartApp();
    const int old = ledger->whole;
    const int recent = ledger->begun;
    EXPECT_THAT(Profile::GetInstance()->coins, AnyOf(old, recent));
    EXPECT_THAT(THAnalytics::GetInstance()->pushToken, AnyOf(std::to_string(old), std::to_string(recent)));
    EXPECT_EQ(Profile::GetInstance()->GetPuzzleProgress(kPuzzle.pack, kPuzzle.pic)->rows, kPuzzle.rows);
    puzzle.Open(kPuzzle);
    EXPECT_THAT(puzzle.Level().levelScore, AnyOf(old, recent));
    EXPECT_EQ(std::to_string(puzzle.CountPlaced()), board);
  }

  void SaveUntilKilled(std::chrono::microseconds delay) {
    const int before = ledger->begun;
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
      StartAndExpectOldOrNew();
      while (!HasFailure()) SaveWhole();
      std::fflush(nullptr);
      std::_Exit(EXIT_FAILURE);
    }
    int status = 0;
    while (ledger->whole <= before) {
      ASSERT_EQ(waitpid(child, &status, WNOHANG), 0) << "the start after the last kill failed";
      std::this_thread::sleep_for(1ms);
    }
    std::this_thread::sleep_for(delay);
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  }

  void ExpectOldOrNewAtLast() {
    if (!HasFailure()) StartAndExpectOldOrNew();
  }

  PuzzlePlayer puzzle{*this};
  Dice dice{soak::Seed()};
  Ledger* ledger = nullptr;
  std::string board;
};

bool HasHalfWrittenFile() {
  const std::filesystem::recursive_directory_iterator all(engine::files::writablePath());
  return std::any_of(begin(all), end(all),
                     [](const auto& entry) { return entry.path().extension() == ".tmp"; });
}

TEST_F(Saves, AKillLeavesTheOldStateOrTheNew) {
  const int kills = soak::IsFull() ? 200 : 4;
  int insideAWrite = 0;
  for (int i = 0; i < kills && !HasFailure(); ++i) {
    SaveUntilKilled(std::chrono::microseconds(dice.Roll(0, 20'000)));
    insideAWrite += HasHalfWrittenFile();
  }
  ExpectOldOrNewAtLast();
  std::printf("%d kills in %d saves, %d of them while a file was being written\n", kills,
              ledger->begun.load(), insideAWrite);
}

TEST_F(Saves, AFullDiskLeavesTheOldStateOrTheNew) {
  // From hardly any room to room for every file: the store is the shortest and the board the longest.
  const int lives = soak::IsFull() ? 30 : 2;
  for (int life = 0; life < lives && !HasFailure(); ++life) {
    const rlim_t room = dice.Below(size_t{128} << dice.Below(6));
    SCOPED_TRACE(room);
    InOwnProcess([&] {
      StartAndExpectOldOrNew();
      SaveWhole();
      const FullDisk full(room);
      Save();
      // A start writes too: it copies the profile to the backup.
      Profile().Load(false);
      return "";
    });
    EXPECT_FALSE(HasHalfWrittenFile());
  }
  ExpectOldOrNewAtLast();
  std::printf("%d saves on a full disk\n", lives);
}

TEST_F(Saves, AWinThatCannotBeSavedLeavesTheBoard) {
  InOwnProcess([this] {
    StartAndExpectOldOrNew();
    const FullDisk full(100);  // room for a progress file without boards, but not for the profile
    puzzle.Solve();
    return "";
  });
  ExpectOldOrNewAtLast();
}

}  // namespace
