/*
 * Wraps a platform file handle, whose nonzero value is the one sign that a file is open. Open
 * first closes whatever the object held, and a byte that GetS hands back is served by the next
 * Read ahead of the platform's data.
 */
#include "core/base/eng_file.h"

bool engFile::Open(const BaseString<char>& filePath, OpenMode openMode) {
  BaseString<char> wanted = filePath;  // it may be this file's own path, which closing empties
  Close();
  mode = openMode;
  if (!api || (mode != OpenMode::Read && mode != OpenMode::Write)) return false;
  handle = api->OpenFile(wanted, mode == OpenMode::Write);
  if (IsOpened()) path = std::move(wanted);
  return IsOpened();
}

void engFile::Close() {
  if (!IsOpened()) return;
  api->CloseFile(handle);
  handle = 0;
  path.clear();
  putBack.reset();
}

bool engFile::Read(void* buffer, int length, int* done) {
  if (!IsOpened()) return false;
  char* bytes = static_cast<char*>(buffer);
  int count = 0;
  // The byte put back counts toward `length`: a 4-byte read then asks the platform for only 3.
  if (putBack && length > 0) bytes[count++] = *std::exchange(putBack, std::nullopt);
  count += api->ReadFile(handle, bytes + count, 1, length - count);
  if (done) *done = count;
  return count == length;
}

bool engFile::Write(const void* buffer, int length, int* done) {
  if (!IsOpened()) return false;
  const int count = api->WriteFile(handle, buffer, 1, length);
  if (done) *done = count;
  return count == length;
}

bool engTextFile::Write(const BaseString<char>& text) {
  return Write(text.data(), static_cast<int>(text.size()));
}

// An empty line and a failed read both return 0.
int engTextFile::GetS(BaseString<char>* line, int /*maximum*/) {
  line->clear();
  for (char c = 0; Read(&c, 1) && c != '\n';) {
    if (c == '\r') continue;
    // The 512th character is put back to start the next call's line.
    if (line->size() == kLongestLine) {
      PutBack(c);
      break;
    }
    line->push_back(c);
  }
  return static_cast<int>(line->size());
}
