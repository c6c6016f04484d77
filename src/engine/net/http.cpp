/*
 * Collects a reply's body on the worker thread and hands the finished Response to the game thread.
 * Both ways of sending wrap request and handler in an Exchange and differ only in the kind, which
 * decides whether the worker makes it wait its turn.
 */
#include "engine/net/http.h"

#include "engine/base/game_thread.h"
#include "engine/net/transfer.h"

namespace engine::http {
namespace {

class Exchange : public Transfer {
 public:
  Exchange(Request request, Kind kind, ReplyHandler handler)
      : Transfer(std::move(request), kind), handler(std::make_shared<ReplyHandler>(std::move(handler))) {}

  bool receive(std::string_view bytes, int64_t) override {
    body += bytes;
    return true;
  }

  void finish(int status, const std::string& error) override {
    // A body cut short by an error is dropped here, so a failed Response never carries part of
    // one.
    Response response{error.empty(), status, error.empty() ? std::move(body) : std::string(), error};
    postToGameThread([handler = std::move(handler), response = std::move(response)] {
      if (*handler) (*handler)(response);
    });
  }

 private:
  // Behind a pointer, so that what it has captured is never copied or destroyed on the worker thread.
  std::shared_ptr<ReplyHandler> handler;
  std::string body;
};

}  // namespace

void send(Request request, ReplyHandler handler) {
  start(std::make_unique<Exchange>(std::move(request), Transfer::Kind::Queued, std::move(handler)));
}

void sendImmediately(Request request, ReplyHandler handler) {
  start(std::make_unique<Exchange>(std::move(request), Transfer::Kind::Immediate, std::move(handler)));
}

}  // namespace engine::http
