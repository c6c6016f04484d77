#pragma once

// One address fetched into one file, under the rules and limits of the HTTP client. Partial data lives
// under the file's name with ".tmp" appended; the file itself appears only when it is whole.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class FileDownload {
 public:
  // Called on the game thread, never from inside the constructor. Exactly one of `succeeded` and `failed`
  // ends the download. Any of them may destroy the FileDownload.
  struct Handlers {
    std::function<void(int64_t received, int64_t expected)> progress{};  // bytes; expected is 0 when unknown
    std::function<void()> succeeded{};
    std::function<void(int status, const std::string& error)> failed{};  // status 0: no server answered
  };

  // Starts at once. The file's folder is made when missing.
  FileDownload(const std::string& url, const std::string& path, Handlers handlers);
  FileDownload(const FileDownload&) = delete;
  FileDownload& operator=(const FileDownload&) = delete;
  // Abandons an unfinished transfer; no handler is called afterwards.
  ~FileDownload();

 private:
  class Writer;
  struct State;

  std::shared_ptr<State> state;
};

}  // namespace engine
