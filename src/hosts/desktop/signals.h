#pragma once

// Turns SIGINT and SIGTERM into work on the game thread, where the game can be saved.

#include <functional>

// To be called before any other thread starts. It also takes a signal that the parent left ignored, as a
// shell does for a command in the background.
void PostOnQuitSignal(std::function<void()> work);

// For when there is no game to save, as while the start-up's message window waits for its OK: from now on
// SIGINT and SIGTERM end the process at once, ignored by the parent or not. One that came before does so
// now.
void EndAtQuitSignal();
