#pragma once

// The desktop host's own small files: a "name = value" a line, and "#" before a comment line.

#include <map>
#include <string>

// Empty when the file cannot be read.
std::map<std::string, std::string> ReadConfFile(const std::string& path);
