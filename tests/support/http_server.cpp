/*
 * Accepts connections on one thread and serves each on a thread of its own: read one request,
 * record it, ask the script, send the reply, wait for the client to leave. One mutex guards the
 * list of connections and the recorded requests, another keeps the script to one call at a time.
 * The destructor first stops the accepting thread and then wakes and joins the serving ones, so
 * the list no longer grows while it is walked.
 */
#include "support/http_server.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <list>
#include <mutex>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <utility>

#include "engine/base/log.h"

namespace {

struct BoundSocket {
  int descriptor = -1;
  int port = 0;
};

BoundSocket BindToFreePort() {
  const int descriptor = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  auto* generic = reinterpret_cast<sockaddr*>(&address);
  if (bind(descriptor, generic, size) != 0 || getsockname(descriptor, generic, &size) != 0) {
    throw std::runtime_error("no free port on loopback");
  }
  return {descriptor, ntohs(address.sin_port)};
}

std::string UrlOf(const BoundSocket& bound, const std::string& path) {
  return "http://127.0.0.1:" + std::to_string(bound.port) + path;
}

bool ReceiveMore(int connection, std::string& text) {
  char chunk[4096];
  const ssize_t count = recv(connection, chunk, sizeof chunk, 0);
  if (count > 0) text.append(chunk, count);
  return count > 0;
}

std::optional<HttpServer::Request> ReceiveRequest(int connection) {
  constexpr std::string_view kEndOfHead = "\r\n\r\n";
  constexpr std::string_view kLength = "Content-Length: ";
  std::string text;
  while (text.find(kEndOfHead) == text.npos) {
    if (!ReceiveMore(connection, text)) return std::nullopt;
  }

  HttpServer::Request request;
  const std::string head = text.substr(0, text.find(kEndOfHead));
  std::istringstream(head) >> request.method >> request.path;
  request.body = text.substr(head.size() + kEndOfHead.size());
  const size_t lengthAt = head.find(kLength);
  // For a head with a Content-Length of 5 and two bytes of body already read along with it, the
  // loop below waits for three more. Without the header the body is taken as it came.
  const size_t length = lengthAt == head.npos ? 0 : std::stoul(head.substr(lengthAt + kLength.size()));
  while (request.body.size() < length) {
    if (!ReceiveMore(connection, request.body)) return std::nullopt;
  }
  return request;
}

void SendReply(int connection, const HttpServer::Reply& reply) {
  std::string text = engine::format("HTTP/1.1 %d Scripted\r\nContent-Length: %zu\r\nConnection: close\r\n",
                                    reply.status, reply.body.size());
  if (!reply.location.empty()) text += "Location: " + reply.location + "\r\n";
  // The head announces the whole body even when half is sent: of 10 bytes 5 arrive, and the client
  // can tell that some are missing.
  const bool whole = reply.fault == HttpServer::Fault::None;
  text += "\r\n" + reply.body.substr(0, whole ? reply.body.size() : reply.body.size() / 2);
  send(connection, text.data(), text.size(), MSG_NOSIGNAL);
  if (reply.fault != HttpServer::Fault::Stall) shutdown(connection, SHUT_WR);
  // Closing with unread input could reset the connection and cost the client the end of the reply,
  // so this reads until the client hangs up or the destructor shuts the socket down.
  while (ReceiveMore(connection, text)) {
  }
}

}  // namespace

struct HttpServer::State {
  struct Connection {
    int descriptor;  // -1 once it is closed
    std::thread thread{};
  };

  void Accept() {
    for (int descriptor; (descriptor = accept4(listener.descriptor, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
      const std::lock_guard lock(mutex);
      // Long runs make thousands of connections.
      connections.remove_if([](Connection& old) {
        // Serve sets -1 as its last act under the lock that is held here, so the join is short and
        // cannot deadlock.
        if (old.descriptor < 0) old.thread.join();
        return old.descriptor < 0;
      });
      // The thread keeps this reference, which a list leaves valid while other elements come and
      // go.
      Connection& connection = connections.emplace_back(Connection{descriptor});
      connection.thread = std::thread([this, &connection] { Serve(connection); });
    }
  }

  void Serve(Connection& connection) {
    if (const auto request = ReceiveRequest(connection.descriptor))
      SendReply(connection.descriptor, Answer(*request));
    const std::lock_guard lock(mutex);
    // Closed and marked under the lock, or the destructor could shut down a descriptor number that
    // has been given out again.
    close(std::exchange(connection.descriptor, -1));
  }

  Reply Answer(const Request& request) {
    {
      // Released before the script runs, so that the script may itself call Requests().
      const std::lock_guard lock(mutex);
      requests.push_back(request);
    }
    const std::lock_guard lock(scriptMutex);
    return script(request);
  }

  std::function<Reply(const Request&)> script;
  BoundSocket listener = BindToFreePort();
  std::thread acceptor;
  std::mutex scriptMutex;
  std::mutex mutex;  // for the next two
  std::list<Connection> connections;
  std::vector<Request> requests;
};

HttpServer::HttpServer(std::function<Reply(const Request&)> script) : state(std::make_unique<State>()) {
  state->script = std::move(script);
  listen(state->listener.descriptor, SOMAXCONN);
  state->acceptor = std::thread([this] { state->Accept(); });
}

HttpServer::~HttpServer() {
  shutdown(state->listener.descriptor, SHUT_RDWR);
  state->acceptor.join();
  close(state->listener.descriptor);
  {
    const std::lock_guard lock(state->mutex);
    for (const State::Connection& connection : state->connections) shutdown(connection.descriptor, SHUT_RDWR);
  }
  // Outside the lock, which Serve needs to finish.
  for (State::Connection& connection : state->connections) connection.thread.join();
}

std::string HttpServer::Url(const std::string& path) const { return UrlOf(state->listener, path); }

std::vector<HttpServer::Request> HttpServer::Requests() const {
  const std::lock_guard lock(state->mutex);
  return state->requests;
}

std::string HttpServer::DeadUrl(const std::string& path) {
  // Bound, so that no other test gets the port, but not listening.
  static const BoundSocket dead = BindToFreePort();
  return UrlOf(dead, path);
}
