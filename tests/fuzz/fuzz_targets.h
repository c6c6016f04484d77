#pragma once

// Everything that reaches the game from outside, as targets for a fuzzer. A target hands its input to the
// launched game the way a file or a server would, and then uses what the game made of it. Besides a crash, a
// broken promise is a fault: that throws std::runtime_error.

#include <memory>
#include <string>
#include <vector>

class Rig;

class FuzzTarget {
 public:
  static std::vector<std::string> Names();
  // Launches the game, so once a process. Null for an unknown name.
  static std::unique_ptr<FuzzTarget> Create(const std::string& name, Rig& rig);

  virtual ~FuzzTarget() = default;

  // Sound inputs, written by the game itself or made from the package's files.
  virtual std::vector<std::string> MakeSeeds() = 0;
  // What an input does depends on no earlier one.
  virtual void Run(const std::string& input) = 0;
};
