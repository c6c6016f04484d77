#pragma once

// Changes to JSON and XML text that leave it well-formed more often than not, so that they get past the
// parser and reach the game: a value becomes an awkward one, or a member or an element is dropped or doubled.

#include <set>
#include <string>
#include <vector>

#include "support/dice.h"

std::string MutateValues(std::string text, Dice& dice);
// For any kind of file: a byte changed, a stretch dropped or doubled.
std::string MutateBytes(std::string bytes, Dice& dice);

// The names that the samples use, and the awkward values: a fuzzer's dictionary.
std::set<std::string> DictionaryOf(const std::vector<std::string>& samples);
