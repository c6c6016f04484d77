#include "hosts/desktop/signals.h"

#include <csignal>
#include <thread>

#include "engine/base/game_thread.h"

void PostOnQuitSignal(std::function<void()> work) {
  constexpr int kQuitSignals[] = {SIGINT, SIGTERM};
  sigset_t signals;
  sigemptyset(&signals);
  for (const int number : kQuitSignals) sigaddset(&signals, number);
  // Every later thread inherits the mask, so only sigwait ever sees them.
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  for (const int number : kQuitSignals) std::signal(number, SIG_DFL);

  std::thread([signals, work = std::move(work)] {
    int number = 0;
    sigwait(&signals, &number);
    engine::postToGameThread(work);
  }).detach();
}
