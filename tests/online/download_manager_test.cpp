/*
 * Runs the download queue against a local server and judges it by the order in which paths are
 * asked for. Tests queue files with one or more addresses each, and Settle() lets the queue run
 * dry before the order is compared. The server puts the path into the body, so a stored file also
 * tells which address it came from.
 */
#include "online/download_manager.h"

#include "data/data_test.h"
#include "support/http_server.h"

namespace {

namespace files = engine::files;
using testing::ElementsAre;

class Queue : public DataTest {
 protected:
  // The server has every path with "ok" in it.
  DownloadItem* Add(const std::string& file, const std::vector<std::string>& paths) {
    std::vector<std::string> addresses;
    for (const std::string& path : paths) addresses.push_back(server.Url(path));
    return queue.StartDownload(eDownloadType::Cover, addresses, files::writablePath() + file, 2, -1);
  }

  // The paths asked for so far, once the queue has come to a stop.
  std::vector<std::string> Settle() {
    // A reply can start the next download, so one wait isn't enough: it goes on until a round logs
    // no new start. The -1 makes the first round run.
    for (int started = -1; started != CountLogged("Start download");) {
      started = CountLogged("Start download");
      AwaitReplies();
    }
    std::vector<std::string> paths;
    for (const auto& request : server.Requests()) paths.push_back(request.path);
    return paths;
  }

  DownloadManager& queue = *DownloadManager::GetInstance();
  HttpServer server{[](const HttpServer::Request& request) -> HttpServer::Reply {
    return {.status = request.path.find("ok") == std::string::npos ? 404 : 200, .body = request.path};
  }};
};

TEST_F(Queue, AFailingFileTakesTurnsWithTheOthersUntilItIsDropped) {
  const DownloadItem* first = Add("a", {"/a1", "/a2"});
  Add("b", {"/b1", "/b-ok"});
  Add("c", {"/c-ok"});
  // A file already queued yields its existing item, and the new address is never asked for.
  EXPECT_EQ(Add("a", {"/other-ok"}), first);
  EXPECT_EQ(Add("nowhere", {}), nullptr);
  EXPECT_EQ(queue.GetQueueSize(), 3);

  // A failure sends a file to the back of the queue and on to its next address, round and round:
  // "a" tries /a1, /a2, /a1, /a2, /a1 and is dropped after the fifth.
  EXPECT_THAT(Settle(), ElementsAre("/a1", "/b1", "/c-ok", "/a2", "/b-ok", "/a1", "/a2", "/a1"));
  EXPECT_EQ(queue.GetQueueSize(), 0);
  EXPECT_THAT(files::listFiles(files::writablePath()), ElementsAre("b", "c"));
  EXPECT_EQ(files::read(files::writablePath() + "b"), "/b-ok");
  EXPECT_EQ(CountLogged("Delete download task because of errors (attempts 5)"), 1);
}

TEST_F(Queue, AHeldQueueRemembersWhoseTurnItIs) {
  Add("a", {"/a", "/a-ok"});
  queue.hold = true;
  // Holding doesn't stop the transfer already under way, only the one that would follow.
  EXPECT_THAT(Settle(), ElementsAre("/a"));

  Add("b", {"/b-ok"});
  EXPECT_THAT(Settle(), ElementsAre("/a"));
  queue.Resume();
  EXPECT_THAT(Settle(), ElementsAre("/a", "/a-ok", "/b-ok"));
}

TEST_F(Queue, AHoldThatIsGivenUpEarlyStartsNoSecondTransfer) {
  Add("a", {"/a-ok"});
  Add("b", {"/b-ok"});
  queue.hold = true;
  // "a" is still being transferred here, so resuming must not start "b" beside it.
  queue.Resume();
  EXPECT_EQ(CountLogged("Start download"), 1);
  EXPECT_THAT(Settle(), ElementsAre("/a-ok", "/b-ok"));
}

}  // namespace
