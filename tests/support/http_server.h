#pragma once

// A scripted HTTP server on loopback, which can also misbehave. It answers on threads of its own and keeps
// what it was asked.

#include <functional>
#include <memory>
#include <string>
#include <vector>

class HttpServer {
 public:
  struct Request {
    std::string method;
    std::string path;
    std::string body;
  };

  enum class Fault {
    None,
    Stall,     // sends half of the body, then nothing more
    CutShort,  // sends half of the body and hangs up
  };

  struct Reply {
    int status = 200;
    std::string body{};
    std::string location{};  // for a redirect
    Fault fault = Fault::None;
  };

  // `script` runs on a server thread, for one request at a time.
  explicit HttpServer(std::function<Reply(const Request&)> script);
  ~HttpServer();

  // "http://127.0.0.1:<port>" followed by the path.
  std::string Url(const std::string& path = "") const;
  std::vector<Request> Requests() const;

  // An address on loopback at which nothing listens.
  static std::string DeadUrl(const std::string& path = "");

 private:
  struct State;
  std::unique_ptr<State> state;
};
