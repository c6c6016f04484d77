#pragma once

// What the game data asks of the layers above it: the open menus, the Java side and the online services.
// The front end implements it. Until it has, and wherever a screen is not open, a call does nothing.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class GameServices {
 public:
  // Who is playing, for the feedback report.
  struct Installation {
    std::string version;
    std::string langCode;
    std::string uniqueId;
    std::string advId;
  };

  static GameServices& Get();
  // Not owned; null takes it away.
  static void Set(GameServices* services);

  virtual ~GameServices() = default;

  // The menus.
  virtual void UpdateAvatar() {}
  virtual void UpdateDailyPuzzleIcon() {}
  virtual void ReinitCustomTab() {}
  // With the pack detail view open: leaves it for the new-packs row and opens the download dialog.
  virtual void ShowGrantedPack(int /*packUid*/) {}

  // The Java side.
  virtual Installation GetInstallation() { return {}; }
  virtual void UpdateFacebookData() {}
  virtual void CancelNotifications() {}
  virtual void RegisterNotification(int64_t /*delay*/, const std::string& /*text*/,
                                    const std::string& /*secondText*/, int /*id*/) {}
  // After every save: whether all that it wrote reached the disk.
  virtual void SaveEnded(bool /*written*/) {}

  // The online services.
  virtual void SendBuyStat(const std::vector<int>& /*packUids*/) {}
  virtual void SendEvent(const std::string& /*name*/, const std::map<std::string, std::string>& /*params*/) {}
};
