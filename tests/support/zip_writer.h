#pragma once

#include <string>
#include <utility>
#include <vector>

// The bytes of a zip archive of these names and contents. Short entries are stored as they stand, so that
// a test can find and damage them.
std::string MakeZip(const std::vector<std::pair<std::string, std::string>>& entries);
