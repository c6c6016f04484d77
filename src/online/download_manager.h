#pragma once

// Fetches covers and thumbnails in the background, one at a time, and tells the open menus of each that
// arrives. A file that fails goes to the back and tries the next content server. The queue gives way to the
// download of a pack's archive.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class FileDownload;
}

enum class eDownloadType { Cover = 1, Thumbnail = 2 };

enum class eDownloadStatus { Finished = 1, Failed = 2, Dropped = 3 };

// One queued file.
class DownloadItem {
 public:
  DownloadItem(int64_t id, eDownloadType kind, std::vector<std::string> addresses, std::string localPath,
               int packUid, int picture);
  ~DownloadItem();

  // One attempt, at the next address.
  void Start();

  const int64_t id;
  const std::string localPath;
  int attempts = 0;

 private:
  void AttemptFailed(int status, const std::string& error);
  void CompleteHandler(eDownloadStatus status);

  const eDownloadType kind;
  const std::vector<std::string> addresses;
  const int packUid;
  const int picture;
  std::unique_ptr<engine::FileDownload> downloader;
};

class DownloadManager {
 public:
  static constexpr int64_t kNoItem = -1;

  static DownloadManager* GetInstance();

  // `picture` is -1 for a cover. A file that is queued already is not queued again. Null without an address.
  DownloadItem* StartDownload(eDownloadType kind, const std::vector<std::string>& addresses,
                              const std::string& localPath, int packUid, int picture);
  // The running item included.
  int GetQueueSize() const { return static_cast<int>(items.size()); }

  // Clears `hold` and starts the item whose turn was put off, if any.
  void Resume();

  // Set by the download dialog. The end of a transfer then hands the turn to the dialog, and the item that
  // would have been next is only remembered.
  bool hold = false;
  int64_t resumeId = kNoItem;

 private:
  friend class DownloadItem;

  void DownloadCompleted(int64_t id);
  void DownloadFailed(int64_t id, bool drop);
  void TransferEnded(int64_t id);

  static inline DownloadManager* m_instance = nullptr;

  // Unless the queue is held, exactly one of them has a transfer under way.
  std::map<int64_t, std::unique_ptr<DownloadItem>> items;
  int64_t nextId = 0;
};
