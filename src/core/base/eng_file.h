#pragma once

// A file that is opened through the platform interface and closed with its object, and a text file that is
// read line by line.

#include <optional>

#include "core/base/particle_api_interface.h"

class engFile {
 public:
  enum class OpenMode { Read, Write };

  explicit engFile(IParticleAPI* api) : api(api) {}
  engFile(const engFile&) = delete;
  engFile& operator=(const engFile&) = delete;
  virtual ~engFile() { Close(); }

  bool Open(const BaseString<char>& filePath, OpenMode openMode);
  void Close();

  // True only when all `length` bytes went through; `done` receives how many did.
  bool Read(void* buffer, int length, int* done = nullptr);
  bool Write(const void* buffer, int length, int* done = nullptr);

  int GetSize() const { return IsOpened() ? api->FileSize(handle) : 0; }
  const BaseString<char>& GetPath() const { return path; }
  bool IsEOF() const { return !IsOpened() || api->FileEof(handle) != 0; }
  bool IsOpened() const { return handle != 0; }
  bool Valid() const { return IsOpened(); }
  bool IsOpenRead() const { return IsOpened() && mode == OpenMode::Read; }
  bool IsOpenWrite() const { return IsOpened() && mode == OpenMode::Write; }

 protected:
  // Makes the next Read begin with this byte.
  void PutBack(char byte) { putBack = byte; }

 private:
  IParticleAPI* api;
  IParticleAPI::Handle handle = 0;
  BaseString<char> path;
  OpenMode mode = OpenMode::Read;
  std::optional<char> putBack;
};

class engTextFile : public engFile {
 public:
  static constexpr int kLongestLine = 511;

  using engFile::engFile;
  using engFile::Write;

  virtual bool Write(const BaseString<char>& text);
  // Reads a line without its ending and returns its length. A line longer than kLongestLine, whatever
  // `maximum` says, goes on in the next call.
  virtual int GetS(BaseString<char>* line, int maximum = kLongestLine);
};
