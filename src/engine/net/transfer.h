#pragma once

// What HTTP requests and file downloads share: one worker thread that runs every transfer.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/net/http.h"

namespace engine::http {

// Its virtual operations are called on the worker thread.
class Transfer {
 public:
  enum class Kind { Queued, Immediate, Download };

  Transfer(Request request, Kind kind) : request(std::move(request)), kind(kind) {}
  virtual ~Transfer() = default;

  // The next part of a 2xx reply's body; `expected` is 0 when the server did not say. False gives up.
  virtual bool receive(std::string_view bytes, int64_t expected) = 0;
  // The error is empty after a success.
  virtual void finish(int status, const std::string& error) = 0;

  const Request request;
  const Kind kind;
};

// The worker destroys the transfer after finish, or without calling it once `abandoned` is set.
void start(std::unique_ptr<Transfer> transfer, std::shared_ptr<const std::atomic<bool>> abandoned = nullptr);

}  // namespace engine::http
