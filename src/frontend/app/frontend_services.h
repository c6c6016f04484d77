#pragma once

// The front end's answer to what the game data asks of the layers above it. It finds the open screens
// through the main scene, and passes the rest on to the Java side and the online services.

#include "data/game_services.h"

class FrontendServices : public GameServices {
 public:
  void UpdateAvatar() override;
  void UpdateDailyPuzzleIcon() override;
  void ReinitCustomTab() override;
  void ShowGrantedPack(int packUid) override;

  Installation GetInstallation() override;
  void UpdateFacebookData() override;
  void CancelNotifications() override;
  void RegisterNotification(int64_t delay, const std::string& text, const std::string& secondText,
                            int id) override;
  void SaveEnded(bool written) override;

  void SendBuyStat(const std::vector<int>& packUids) override;
  void SendEvent(const std::string& name, const std::map<std::string, std::string>& params) override;
};
