/*
 * Runs every transfer on one worker thread through a single libcurl multi handle. start puts a Job
 * into arrivals under the mutex and wakes the worker, which in each round takes the arrivals over,
 * drops jobs that are over, begins those whose turn it is, lets libcurl move data and finishes
 * what has ended. A finished job is only marked and goes in the next round. The jobs list belongs
 * to the worker until shutDown has joined it.
 */
#include "engine/net/transfer.h"

#include <curl/curl.h>

#include <algorithm>
#include <condition_variable>
#include <list>
#include <mutex>
#include <thread>

#include "engine/base/immortal.h"
#include "engine/base/log.h"

namespace engine::http {
namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kProtocols = "http,https";
constexpr long kMostRedirects = 5;
constexpr int kMostDownloads = 6;
constexpr int kBusyPollMs = 50;  // how late a stall or an abandoned transfer may be noticed
// Long, because add and shutDown wake the poll themselves.
constexpr int kIdlePollMs = 60'000;

// One transfer with its libcurl handle, which it has only while it runs.
class Job {
 public:
  Job(std::unique_ptr<Transfer> transfer, std::shared_ptr<const std::atomic<bool>> abandoned, Limits limits)
      : transfer(std::move(transfer)), abandoned(std::move(abandoned)), limits(std::move(limits)) {}
  Job(const Job&) = delete;
  Job& operator=(const Job&) = delete;
  // A job that never began has no handle. One that did must leave the multi handle before its own
  // is cleaned up.
  ~Job() {
    if (!handle) return;
    curl_multi_remove_handle(multi, handle);
    curl_easy_cleanup(handle);
  }

  Transfer::Kind kind() const { return transfer->kind; }
  bool runsOn(const CURL* other) const { return handle == other; }
  bool isRunning() const { return handle != nullptr; }
  bool isOver() const { return finished || (abandoned && *abandoned); }

  // libcurl keeps the pointers to this job and to the request's body without copying either, so a
  // Job must stay at its address, which std::list grants even when splicing.
  void begin(CURLM* owner) {
    const Request& request = transfer->request;
    const bool download = kind() == Transfer::Kind::Download;
    multi = owner;
    handle = curl_easy_init();
    bytesAllowed = download ? limits.downloadBytes : limits.replyBytes;
    lastHeard = Clock::now();

    curl_easy_setopt(handle, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, kProtocols);
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, kMostRedirects);
    curl_easy_setopt(handle, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    // Without this, dropping a transfer waits for its name lookup, and every other transfer waits too.
    curl_easy_setopt(handle, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS,
                     static_cast<long>((download ? limits.download : limits.request).count()));
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(
        handle, CURLOPT_WRITEFUNCTION, +[](char* bytes, size_t, size_t count, void* job) {
          // Any count other than the one given makes libcurl abort the transfer with a write
          // error.
          return static_cast<Job*>(job)->receive({bytes, count}) ? count : 0;
        });
    if (!limits.trustedCertificates.empty()) {
      curl_easy_setopt(handle, CURLOPT_CAINFO, limits.trustedCertificates.c_str());
    }
    if (request.method == Method::Post) {
      curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
      curl_easy_setopt(handle, CURLOPT_POSTFIELDS, request.body.data());
    }
    curl_multi_add_handle(multi, handle);
  }

  void finish(CURLcode result) {
    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    // A 404 becomes "The server answered 404", whereas a 200 whose body broke off gets libcurl's
    // text, unless receive has already set a more exact reason.
    if (status != 0 && (result == CURLE_OK || result == CURLE_HTTP_RETURNED_ERROR) && status / 100 != 2) {
      error = format("The server answered %ld", status);
    } else if (result != CURLE_OK && error.empty()) {
      error = curl_easy_strerror(result);
    }
    finished = true;
    transfer->finish(static_cast<int>(status), error);
  }

  void finishIfStalled() {
    // Waiting for a turn does not count, since lastHeard starts in begin.
    if (isRunning() && !isOver() && Clock::now() - lastHeard > limits.stall) finish(CURLE_OPERATION_TIMEDOUT);
  }

 private:
  bool receive(std::string_view bytes) {
    lastHeard = Clock::now();
    // With 10 bytes left, a part of 4 leaves 6 and a following part of 7 is refused whole.
    // Checking first keeps the unsigned subtraction from wrapping.
    if (bytes.size() > bytesAllowed) {
      error = "The reply is too large";
      return false;
    }
    bytesAllowed -= bytes.size();
    curl_off_t expected = 0;
    curl_easy_getinfo(handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &expected);
    // libcurl gives -1 for an unknown length, which becomes 0.
    return transfer->receive(bytes, std::max<int64_t>(expected, 0));
  }

  std::unique_ptr<Transfer> transfer;
  std::shared_ptr<const std::atomic<bool>> abandoned;
  Limits limits;
  CURLM* multi = nullptr;
  CURL* handle = nullptr;
  size_t bytesAllowed = 0;
  Clock::time_point lastHeard;
  std::string error;
  bool finished = false;
};

class Worker {
 public:
  Worker() { curl_global_init(CURL_GLOBAL_DEFAULT); }

  void add(std::unique_ptr<Transfer> transfer, std::shared_ptr<const std::atomic<bool>> abandoned) {
    const std::lock_guard lock(mutex);
    if (!thread.joinable()) {
      multi = curl_multi_init();
      thread = std::thread([this] { run(); });
    }
    // The job takes a copy of the limits, so a later setLimits leaves it alone.
    arrivals.emplace_back(std::move(transfer), std::move(abandoned), limits);
    busy = true;
    curl_multi_wakeup(multi);
  }

  void setLimits(const Limits& value) {
    const std::lock_guard lock(mutex);
    limits = value;
  }

  bool waitUntilIdle(std::chrono::milliseconds longest) {
    std::unique_lock lock(mutex);
    return idle.wait_for(lock, longest, [this] { return !busy; });
  }

  void shutDown() {
    if (!thread.joinable()) return;
    stopping = true;
    curl_multi_wakeup(multi);
    // Joined without the mutex, which the worker needs to finish its round. The jobs go before the
    // multi handle, because their destructors still use it.
    thread.join();
    jobs.clear();
    arrivals.clear();
    curl_multi_cleanup(multi);
    stopping = busy = false;
  }

 private:
  void run() {
    while (!stopping) {
      takeArrivals();
      beginWhatIsDue();
      int running = 0;
      curl_multi_perform(multi, &running);
      const bool anyEnded = finishWhatHasEnded();
      // When something ended, the next round follows without a wait, so that the job is removed
      // and a waiting one can begin.
      if (!anyEnded) curl_multi_poll(multi, nullptr, 0, jobs.empty() ? kIdlePollMs : kBusyPollMs, nullptr);
    }
  }

  void takeArrivals() {
    std::unique_lock lock(mutex);
    jobs.splice(jobs.end(), arrivals);
    lock.unlock();  // dropping a job goes to the disk, which the game thread must not wait for

    // Before anything begins: a new download may want the file of an abandoned one.
    jobs.remove_if([](const Job& job) { return job.isOver(); });

    lock.lock();
    // Arrivals count too, as one may have come while the mutex was free.
    busy = !jobs.empty() || !arrivals.empty();
    if (!busy) idle.notify_all();
  }

  // Running jobs are counted along with waiting ones, in order of age. Of eight downloads the
  // first six begin and the other two wait until earlier ones are removed; immediate requests are
  // never held back.
  void beginWhatIsDue() {
    int queued = 0;
    int downloads = 0;
    for (Job& job : jobs) {
      if (job.kind() == Transfer::Kind::Queued && ++queued > 1) continue;
      if (job.kind() == Transfer::Kind::Download && ++downloads > kMostDownloads) continue;
      if (!job.isRunning()) job.begin(multi);
    }
  }

  bool finishWhatHasEnded() {
    int left = 0;
    while (const CURLMsg* message = curl_multi_info_read(multi, &left)) {
      Job& job =
          *std::ranges::find_if(jobs, [&](const Job& one) { return one.runsOn(message->easy_handle); });
      // A job that was abandoned in the meantime gets no finish.
      if (!job.isOver()) job.finish(message->data.result);
    }
    for (Job& job : jobs) job.finishIfStalled();
    return std::ranges::any_of(jobs, &Job::isOver);
  }

  std::mutex mutex;  // for the next four
  std::condition_variable idle;
  std::list<Job> arrivals;
  Limits limits;
  bool busy = false;

  std::list<Job> jobs;  // the worker thread's own, oldest first
  std::atomic<bool> stopping = false;
  CURLM* multi = nullptr;
  std::thread thread;
};

}  // namespace

void start(std::unique_ptr<Transfer> transfer, std::shared_ptr<const std::atomic<bool>> abandoned) {
  immortal<Worker>().add(std::move(transfer), std::move(abandoned));
}

void setLimits(const Limits& limits) { immortal<Worker>().setLimits(limits); }

bool waitUntilIdle(std::chrono::milliseconds longest) { return immortal<Worker>().waitUntilIdle(longest); }

void shutDown() { immortal<Worker>().shutDown(); }

}  // namespace engine::http
