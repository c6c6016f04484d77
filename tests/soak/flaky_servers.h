#pragma once

// Two content servers and a game server that often fail. They hold every answer back until they are told to
// deliver, so that a seed decides in which frame each reply arrives, and what it is.

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "support/http_server.h"

class FlakyServers {
 public:
  explicit FlakyServers(uint64_t seed);
  ~FlakyServers();

  std::string Url(const std::string& path = "") const { return server.Url(path); }
  // Returns when every transfer has ended and its reply waits for the game thread.
  void Deliver();
  int CountFailures() const { return failures; }

 private:
  HttpServer::Reply Answer(const HttpServer::Request& request);
  void SetOpen(bool value);

  std::mutex mutex;
  std::condition_variable opened;
  bool open = false;
  uint64_t luck;  // changes with each delivery
  std::atomic<int> failures = 0;
  HttpServer server;
};
