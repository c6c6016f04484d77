#pragma once

// The client of the game server's JSON API. It registers the installation, reports the player's progress and
// purchases, and asks how far the player's friends are. With no server set, nothing is sent.

#include <string>
#include <vector>

namespace engine::http {
struct Response;
}

class NetworkManager {
 public:
  static NetworkManager* GetInstance();

  void Init() {}
  // The reply may bring a user id, the packs' download counts and a coin bonus.
  void SendInitPacket();
  void SendBuyStat(const std::vector<int>& packUids);
  // The player's progress, once the server has given a user id.
  void SendFBStat();
  // The reply, or the lack of one, goes to the friends ranking, if that is open by then.
  void SendGetFBStat(const std::vector<std::string>& friendIds);

  std::string MakeSign() const;
  std::string MakeInitPacket() const;
  std::string MakeBuyStatPackPacket(const std::vector<int>& packUids) const;
  std::string MakeFBStatSendPacket() const;
  std::string MakeFBStatGetPacket(const std::vector<std::string>& friendIds) const;

 private:
  static void GotInitResponse(const engine::http::Response& response);
  static void GotFBStatGetResponse(const engine::http::Response& response);
  // The server has nothing to say to a report.
  static void GotBuyStatResponse(const engine::http::Response& /*response*/) {}
  static void GotFBStatSendResponse(const engine::http::Response& /*response*/) {}

  static inline NetworkManager* m_instance = nullptr;
};
