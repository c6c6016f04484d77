#pragma once

namespace engine {

// The process's one T, made on first use and never destroyed: the game has no shutdown step, and worker
// threads and nodes may still reach it while the process ends.
template <typename T>
T& immortal() {
  static T* const instance = new T;
  return *instance;
}

}  // namespace engine
