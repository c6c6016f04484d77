#pragma once

// The HTTP client. Transfers run on a worker thread and every reply is handed to the game thread. Only http
// and https are spoken, also after a redirect, and certificates are checked.

#include <chrono>
#include <functional>
#include <string>

namespace engine::http {

enum class Method { Get, Post };

struct Request {
  std::string url;
  Method method = Method::Get;
  std::string body{};  // sent as it stands, as a form
};

struct Response {
  bool succeeded = false;  // a 2xx status and the whole body
  int status = 0;          // 0 when no server answered
  std::string body{};      // empty after a failure
  std::string error{};
};

// Called exactly once, never from inside send. It may outlive the screen that asked. It may be empty.
using ReplyHandler = std::function<void(const Response&)>;

// Queued: these requests go out one after another, in the order of sending.
void send(Request request, ReplyHandler handler);
// Does not wait for the queue.
void sendImmediately(Request request, ReplyHandler handler);

struct Limits {
  std::chrono::milliseconds stall{45'000};        // without a byte, connecting included
  std::chrono::milliseconds request{120'000};     // for a whole request
  std::chrono::milliseconds download{3'600'000};  // for a whole file download
  size_t replyBytes = 32 << 20;
  size_t downloadBytes = 512 << 20;
  std::string trustedCertificates{};  // a PEM file; empty for the system's bundle
};

// For the transfers that start from now on, file downloads included.
void setLimits(const Limits& limits);

// Waits until no transfer is running or queued; false when the time ran out first.
bool waitUntilIdle(std::chrono::milliseconds longest);
// Drops every transfer without a reply and ends the worker thread. The next transfer starts a new one.
void shutDown();

}  // namespace engine::http
