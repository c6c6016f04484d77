#pragma once

// The library's growable array: a standard vector that can tell where it has put a new element.

#include <vector>

template <typename T>
class engArray : public std::vector<T> {
 public:
  using std::vector<T>::vector;

  // Appends a copy and returns its index.
  int Add(const T& value) {
    this->push_back(value);
    return static_cast<int>(this->size()) - 1;
  }
};
