#include "hosts/desktop/signals.h"

#include <pthread.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <thread>

#include "engine/base/game_thread.h"

namespace {

constexpr int kQuitSignals[] = {SIGINT, SIGTERM};

std::atomic<bool> nothingToSave = false;
std::atomic<int> received = 0;  // the quit signal that came, if one did

sigset_t QuitSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  for (const int number : kQuitSignals) sigaddset(&signals, number);
  return signals;
}

// As the signal would have, had nobody caught it, so that the parent learns why.
[[noreturn]] void EndAsBy(int number) {
  std::signal(number, SIG_DFL);
  sigset_t signal;
  sigemptyset(&signal);
  sigaddset(&signal, number);
  pthread_sigmask(SIG_UNBLOCK, &signal, nullptr);
  raise(number);
  std::_Exit(128 + number);
}

}  // namespace

void PostOnQuitSignal(std::function<void()> work) {
  const sigset_t signals = QuitSignals();
  // Every later thread inherits the mask, so only sigwait ever sees them.
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  for (const int number : kQuitSignals) std::signal(number, SIG_DFL);

  std::thread([signals, work = std::move(work)] {
    int number = 0;
    sigwait(&signals, &number);
    received = number;
    if (nothingToSave) EndAsBy(number);
    engine::postToGameThread(work);
  }).detach();
}

void EndAtQuitSignal() {
  nothingToSave = true;
  if (const int number = received) EndAsBy(number);
  // Whichever thread then gets one, the waiting one or this, ends the process.
  for (const int number : kQuitSignals) std::signal(number, SIG_DFL);
  const sigset_t signals = QuitSignals();
  pthread_sigmask(SIG_UNBLOCK, &signals, nullptr);
}
