/*
 * Other threads put work into one locked mailbox, and the frame loop sleeps on it and empties it.
 */
#include "engine/base/game_thread.h"

#include <condition_variable>
#include <mutex>
#include <vector>

#include "engine/base/immortal.h"

namespace engine {
namespace {

struct Mailbox {
  std::mutex mutex;
  std::condition_variable filled;
  std::vector<std::function<void()>> work;
};

}  // namespace

void postToGameThread(std::function<void()> work) {
  Mailbox& mailbox = immortal<Mailbox>();
  const std::lock_guard lock(mailbox.mutex);
  mailbox.work.push_back(std::move(work));
  mailbox.filled.notify_one();
}

void runPostedWork() {
  Mailbox& mailbox = immortal<Mailbox>();
  std::vector<std::function<void()>> due;
  {
    // The lock covers only the swap, so running work can post more without a deadlock; that waits
    // for the next call.
    const std::lock_guard lock(mailbox.mutex);
    due.swap(mailbox.work);
  }
  for (const auto& work : due) work();
}

void waitForPostedWork(std::chrono::milliseconds longest) {
  Mailbox& mailbox = immortal<Mailbox>();
  std::unique_lock lock(mailbox.mutex);
  // Work posted before the call ends the wait at once, and a spurious wake-up does not.
  mailbox.filled.wait_for(lock, longest, [&] { return !mailbox.work.empty(); });
}

}  // namespace engine
