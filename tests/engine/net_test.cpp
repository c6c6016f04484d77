/*
 * Checks requests and file downloads against a small local server whose Script picks a reply, or a
 * fault, by path. Callbacks arrive while RunUntil turns the loop, so Fetch and Download can wait
 * for an outcome and hand it back like plain calls. Downloads go to one fixed path, which lets a
 * test see what a failed or abandoned one leaves for the next. A replaced getaddrinfo holds up the
 * lookup of one host name, for the test that gives up a download at that moment.
 */
#include <dlfcn.h>
#include <gmock/gmock.h>
#include <netdb.h>

#include <atomic>
#include <cstdlib>
#include <semaphore>

#include "engine/files/files.h"
#include "engine/net/file_download.h"
#include "engine/net/http.h"
#include "support/engine_test.h"
#include "support/full_disk.h"
#include "support/http_server.h"

namespace {

using namespace std::chrono_literals;
using engine::FileDownload;
using ::testing::ElementsAre;
using Fault = HttpServer::Fault;
namespace files = engine::files;
namespace http = engine::http;

const std::string kPicture(100'000, 'p');

// A name server that takes its time over one name.
const std::string kSlowHost = "slow.invalid";
// Set by the thread that does the lookup and read by the test, hence atomic. The semaphore starts
// at 0, so the lookup waits until the test releases it.
std::atomic<bool> lookingUp = false;
std::binary_semaphore lookupMayEnd{0};

}  // namespace

// Being exported from the program, this definition is found ahead of the C library's, also by
// calls from shared libraries. The real one is fetched through RTLD_NEXT and serves all other
// names, and calls without a name.
extern "C" [[gnu::visibility("default")]] int getaddrinfo(const char* name, const char* service,
                                                          const addrinfo* hints, addrinfo** found) {
  static const auto real = reinterpret_cast<decltype(&getaddrinfo)>(dlsym(RTLD_NEXT, "getaddrinfo"));
  if (!name || name != kSlowHost) return real(name, service, hints, found);
  lookingUp = true;
  // The time limit keeps a test that failed before its release from hanging the lookup for good.
  std::ignore = lookupMayEnd.try_acquire_for(10s);
  lookingUp = false;
  return EAI_AGAIN;
}

namespace {

HttpServer::Reply Script(const HttpServer::Request& request) {
  if (request.path == "/picture") return {.body = kPicture};
  if (request.path == "/moved") return {.status = 302, .location = "/picture"};
  if (request.path == "/to-file") return {.status = 302, .location = "file:///etc/passwd"};
  if (request.path == "/loop") return {.status = 302, .location = "/loop"};
  if (request.path == "/not-modified") return {.status = 304};
  if (request.path == "/missing") return {.status = 404, .body = "a page about it"};
  if (request.path == "/cut") return {.body = kPicture, .fault = Fault::CutShort};
  if (request.path == "/stall") return {.body = kPicture, .fault = Fault::Stall};
  if (request.path == "/vast") return {.body = kPicture + kPicture};
  // Other paths echo the method and the body, so a test can see what was sent.
  return {.body = request.method + " " + request.body};
}

class Network : public EngineTest {
 protected:
  http::Response Fetch(const std::string& url) {
    std::optional<http::Response> reply;
    http::send({url}, [&](const http::Response& response) { reply = response; });
    EXPECT_TRUE(RunUntil([&] { return reply.has_value(); }));
    // After a timeout the test is already marked as failed; an empty response lets the caller go
    // on without reading an unset optional.
    return reply.value_or(http::Response());
  }

  // The error, or "" after a success.
  std::string Download(const std::string& url) {
    std::optional<std::string> outcome;
    std::unique_ptr<FileDownload> download;
    const auto end = [&](int, const std::string& error) {
      // The download is destroyed from inside its own handler, as a game object might do.
      // FileDownload has to keep the running handler and the error text alive until the handler
      // returns.
      download.reset();
      outcome = error;
    };
    download = std::make_unique<FileDownload>(url, path,
                                              FileDownload::Handlers{[&](int64_t received, int64_t expected) {
                                                                       progress = {received, expected};
                                                                     },
                                                                     [end] { end(200, ""); }, end});
    EXPECT_TRUE(RunUntil([&] { return outcome.has_value(); }));
    return outcome.value_or("no answer");
  }

  HttpServer server{Script};
  // Download does not create this folder; the download itself has to, as the redirect test relies
  // on it.
  std::string folder = files::writablePath() + "packs/";
  std::string path = folder + "1.jpg";
  std::pair<int64_t, int64_t> progress;
};

TEST_F(Network, QueuedRequestsAreAnsweredInOrderAndAnImmediateOneDoesNotWait) {
  std::vector<std::string> replies;
  const auto keep = [&](const http::Response& response) { replies.push_back(response.body); };
  http::send({server.Url("/echo"), http::Method::Post, "json={\"a\":\"%20&\"}"}, keep);
  http::send({server.Url("/echo"), http::Method::Post}, keep);
  // This reply does not come to an end, so the request after it stays in the queue. The immediate
  // one must get past both.
  http::send({server.Url("/stall")}, keep);
  http::send({server.Url("/behind-the-stall")}, keep);
  ASSERT_TRUE(RunUntil([&] { return replies.size() == 2; }));
  http::sendImmediately({server.Url("/echo")}, keep);
  ASSERT_TRUE(RunUntil([&] { return replies.size() == 3; }));
  // The body arrives as it was given, with %20 and & neither encoded nor decoded, and a POST
  // without a body is still a POST.
  EXPECT_THAT(replies, ElementsAre("POST json={\"a\":\"%20&\"}", "POST ", "GET "));
}

TEST_F(Network, ARedirectIsFollowedAndADownloadReportsItsProgress) {
  EXPECT_EQ(Fetch(server.Url("/moved")).body, kPicture);
  EXPECT_EQ(Download(server.Url("/moved")), "");
  EXPECT_EQ(files::read(path), kPicture);
  // The last report has received equal to expected.
  EXPECT_EQ(progress, (std::pair<int64_t, int64_t>(100'000, 100'000)));
}

TEST_F(Network, AnythingButAWholeGoodReplyFailsAndLeavesTheOldFile) {
  // The picture of 100,000 bytes fits these limits and the 200,000 of /vast do not. The short
  // stall time makes /stall fail within the test's patience.
  http::setLimits({.stall = 500ms, .replyBytes = 150'000, .downloadBytes = 150'000});
  ASSERT_TRUE(files::createDirectory(folder) && files::write(path, "old"));

  std::vector<std::string> urls{HttpServer::DeadUrl("/"), "file:///etc/passwd", ""};
  for (const char* bad : {"/missing", "/not-modified", "/cut", "/stall", "/vast", "/to-file", "/loop"}) {
    urls.push_back(server.Url(bad));
  }
  for (const std::string& url : urls) {
    SCOPED_TRACE(url);
    const http::Response response = Fetch(url);
    EXPECT_FALSE(response.succeeded);
    // Even the 404, which comes with a page, must not pass that text on as a body.
    EXPECT_EQ(response.body, "");
    EXPECT_NE(Download(url), "");
    EXPECT_EQ(files::read(path), "old");
    // No partial file may remain next to the old one.
    EXPECT_THAT(files::listFiles(folder), ElementsAre("1.jpg"));
  }
}

TEST_F(Network, ADownloadOntoAFullDiskFails) {
  const FullDisk disk(1000);
  EXPECT_THAT(Download(server.Url("/picture")), ::testing::StartsWith("Cannot write"));
  EXPECT_THAT(files::listFiles(folder), ElementsAre());
}

TEST_F(Network, AnAbandonedDownloadSaysNoMoreAndIsNotInTheWayOfTheNext) {
  {
    const FileDownload stalled(server.Url("/stall"), path,
                               {.failed = [](int, const std::string&) { FAIL(); }});
    // The temporary file shows that the transfer has begun, so the block's end abandons it midway
    // and not before its start.
    ASSERT_TRUE(RunUntil([&] { return files::fileExists(path + ".tmp"); }));
  }
  EXPECT_EQ(Download(server.Url("/picture")), "");
  EXPECT_EQ(files::read(path), kPicture);
}

TEST_F(Network, ADownloadAbandonedDuringItsNameLookupHoldsNothingUp) {
  // With a proxy set in the environment the proxy would look the name up, and the getaddrinfo
  // above would not be reached.
  setenv("no_proxy", "*", 1);
  {
    const FileDownload slow("http://" + kSlowHost + "/", path, {});
    ASSERT_TRUE(RunUntil([] { return lookingUp.load(); }));
  }
  EXPECT_TRUE(Fetch(server.Url("/picture")).succeeded);
  // The lookup is still waiting, so neither destroying the download nor the fetch after it waited
  // for that thread. The release then lets it finish.
  EXPECT_TRUE(lookingUp);
  lookupMayEnd.release();
}

}  // namespace
