#pragma once

// A file that is written under a temporary name and takes its real one only when it is whole and on the
// disk. If it is never committed, it leaves nothing behind and the old file stays.

#include <string>
#include <string_view>

#include "engine/files/files.h"

namespace engine {

class StagedFile {
 public:
  explicit StagedFile(const std::string& path);
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;
  ~StagedFile();

  // After one failure both keep failing.
  bool append(std::string_view bytes);
  bool commit();
  // The first failure; its error is 0 while there was none.
  files::WriteFailure failure() const;

 private:
  void fail();
  void discard();

  std::string path;
  std::string temporaryPath;
  int descriptor = -1;
  int error = 0;       // errno of the first failure
  bool begun = false;  // the temporary file was made, so a failure is the file's rather than its folder's
};

}  // namespace engine
