#pragma once

// A device's log is no place for what lets somebody act as the player or push messages to them.

#include <string>

// A JSON object's text with the values of "sign" and "pushToken" starred out.
std::string MaskSecrets(const std::string& jsonText);
