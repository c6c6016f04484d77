#pragma once

// The game's requests to the Java activity. None waits for an answer: those come later, through the
// native entries. A request that the activity does not offer is dropped.

#include <cstdint>
#include <string>

class PlatformWrapper {
 public:
  static PlatformWrapper* GetInstance();

  std::string GetVersion();

  // Answered by FacebookLogined.
  void FacebookLogin();
  // The same, unless the player is logged in.
  void FacebookLoginIfNeeded();
  // Only forgets the account on this device.
  void FacebookUnlogin();
  // Answered by UpdatedFacebookData.
  void UpdateFacebookData();
  // Answered by one AddFbFriend a friend, then AllFriendsAdded.
  void LoadFBFriends();

  // Answered by CustomPhotoCompleted. Once every photo number is given, the Java side, which names the
  // photo's files by the number, is not asked, and the game tells the player itself.
  void LaunchCustomPhotoImport();
  void SendFeedback(const std::string& path);
  // In its place when the report could not be written: the system's error number and the path it refused.
  void FeedbackNotWritten(const std::string& path, int error);
  // Answered by VideoAdCompleted.
  void ShowRewardedVideo();

  void CancelNotifications();
  // `delay` is in seconds from now.
  void RegisterNotification(int64_t delay, const std::string& text, const std::string& extra, int id);
  // After every save, so that the player can be told when saving stops working. `written` is false when
  // something of it did not reach the disk.
  void SaveEnded(bool written);

  // The reminders are scheduled one by one, so there is nothing left to do here.
  void RegisterNotifications() {}
};
