#pragma once

// How other threads reach the game, which has no locks of its own.

#include <chrono>
#include <functional>

namespace engine {

// Any thread may post. The work runs on the game thread in the order of posting, after the next frame's
// updates, and also while frames are stopped.
void postToGameThread(std::function<void()> work);

// For the frame loop: runs what has been posted so far.
void runPostedWork();
// For the frame loop: sleeps until there is posted work or the time is up.
void waitForPostedWork(std::chrono::milliseconds longest);

}  // namespace engine
