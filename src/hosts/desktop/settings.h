#pragma once

// What the desktop host takes from its surroundings: the folders of the package and of the saved game, and
// the game server with its key.

#include <string>
#include <string_view>

#include "data/server_settings.h"

// Empty when it is not set.
std::string EnvironmentValue(const char* name);

// The folder that holds assets/: the program's own, or where it was installed to. Throws StartError.
std::string FindPackageRoot();
// Under the XDG data home. Throws StartError when the player has no home.
std::string DefaultDataDir();

bool IsServerAddress(std::string_view text);
// The option comes before the environment, and that before the settings file. The key is taken out of the
// environment, which the file chooser would inherit, and never from a file that others can read. Throws
// StartError.
ServerSettings ReadServerSettings(const std::string& serverOption);
