#pragma once

// Why the program cannot start, as one line for the player.

#include <stdexcept>

class StartError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The command line itself is wrong.
class UsageError : public StartError {
 public:
  using StartError::StartError;
};

// The saved game cannot be kept where it should be. A game started from a menu has no terminal, so this is
// said in a window too.
class DataFolderError : public StartError {
 public:
  using StartError::StartError;
};
