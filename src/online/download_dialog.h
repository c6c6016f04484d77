#pragma once

// Fetches the archive of one pack, trying the content servers in turn, and unpacks its pictures into the
// pack's folder. The player can close it only once that has worked or failed.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/puzzle_pack.h"
#include "frontend/dialogs/generic_dialog.h"

namespace engine {
class FileDownload;
class ZipArchive;
}  // namespace engine

class DownloadDialog : public GenericDialog {
 public:
  DownloadDialog();

  bool init() override;
  void Init(int packUid);
  void update(float dt) override;
  // The download queue calls this to hand over its turn. Only the first call counts.
  void StartDownload();

  // Closing the dialog then opens the invitation to the social network.
  bool showMessageFB = false;

 protected:
  ~DownloadDialog() override;

  void onExit() override;

 private:
  enum class State { Waiting, Downloading, Unpacking, Unpacked, Failed };

  void TryServer();
  void AttemptFailed(const std::string& error);
  void UpdateProgress();
  void UnzipArchive();
  void UnpackSingleItem();
  void UnpackCompleted();
  void ArchiveCorrupted();
  void DownloadFailed(const std::string& message);
  void Finish(State outcome);
  void ReleaseQueue();
  void ShowProgress(float fraction, const std::string& text);
  void OkButtonClicked();

  PuzzlePack pack;
  State state = State::Waiting;
  bool holdsQueue = false;

  size_t serverIndex = 0;
  std::unique_ptr<engine::FileDownload> downloader;
  int64_t receivedBytes = 0;
  int64_t expectedBytes = 0;
  float progressTimer = 1;  // seconds since the text was refreshed; the first frame is due

  std::unique_ptr<engine::ZipArchive> archive;
  std::vector<std::string> entries;
  size_t entryIndex = 0;
};
