/*
 * Fetches one address into a staged file on the worker thread and reports to handlers on the game
 * thread. The two sides meet in a shared State: the worker counts bytes there and posts closures
 * that hold it, so it can outlive the FileDownload. Destroying the download sets the flag that
 * stops the worker and empties the handlers, so closures already posted call nothing.
 */
#include "engine/net/file_download.h"

#include <filesystem>
#include <optional>

#include "engine/base/game_thread.h"
#include "engine/files/files.h"
#include "engine/files/staged_file.h"
#include "engine/net/transfer.h"

namespace engine {

struct FileDownload::State {
  Handlers handlers;  // the game thread's alone, and emptied when the download is abandoned
  std::atomic<bool> abandoned = false;
  std::atomic<bool> progressPosted = false;
  std::atomic<int64_t> received = 0;
  std::atomic<int64_t> expected = 0;
};

// The worker thread's side of a download. Each handler is copied before it is called, because it may
// destroy the FileDownload and itself with it.
class FileDownload::Writer : public http::Transfer {
 public:
  Writer(const std::string& url, std::string path, std::shared_ptr<State> state)
      : Transfer({url}, Kind::Download), path(std::move(path)), state(std::move(state)) {}

  bool receive(std::string_view bytes, int64_t expected) override {
    state->received += static_cast<int64_t>(bytes.size());
    state->expected = expected;
    // One progress call waits at a time: three parts of 1000 bytes that arrive before the game
    // thread gets to it give one call with 3000. The flag is cleared before the counts are read,
    // so later bytes post a new call.
    if (!state->progressPosted.exchange(true)) {
      postToGameThread([state = state] {
        state->progressPosted = false;
        if (const auto progress = state->handlers.progress) progress(state->received, state->expected);
      });
    }
    unwritable = !openFile().append(bytes);
    return !unwritable;
  }

  void finish(int status, const std::string& transferError) override {
    // With an empty body receive was never called, so the file may be opened only here. After a
    // transfer error nothing is committed.
    if (transferError.empty()) unwritable = !openFile().commit();
    file.reset();
    postToGameThread([state = state, status, error = unwritable ? "Cannot write " + path : transferError] {
      const Handlers handlers = state->handlers;
      if (error.empty() && handlers.succeeded) handlers.succeeded();
      if (!error.empty() && handlers.failed) handlers.failed(status, error);
    });
  }

 private:
  StagedFile& openFile() { return file ? *file : file.emplace(path); }

  std::string path;
  std::shared_ptr<State> state;
  std::optional<StagedFile> file;
  bool unwritable = false;
};

FileDownload::FileDownload(const std::string& url, const std::string& path, Handlers handlers)
    : state(std::make_shared<State>()) {
  state->handlers = std::move(handlers);
  files::createDirectory(std::filesystem::path(path).parent_path());
  // This pointer to the flag shares ownership of the whole State.
  http::start(std::make_unique<Writer>(url, path, state), {state, &state->abandoned});
}

FileDownload::~FileDownload() {
  state->abandoned = true;
  state->handlers = {};
}

}  // namespace engine
