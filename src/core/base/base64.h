#pragma once

// Base64 of RFC 4648, in which the daily puzzle's file carries its pictures.

#include <string>
#include <string_view>

std::string base64_encode(const unsigned char* bytes, unsigned int length);

// Stops silently at the first character outside the alphabet: "=", but also a space or a line break.
std::string base64_decode(std::string_view text);
