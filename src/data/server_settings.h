#pragma once

// Where the game server is and the key it shares with the game. The host hands them in before the launch.

#include <string>

struct ServerSettings {
  static ServerSettings& Get();

  // The address of a path that starts with "/"; empty when there is no game server.
  std::string Url(const std::string& path) const;

  std::string address;     // scheme and host, as "https://games.example.com"; empty: nothing is sent
  std::string signingKey;  // 32 lower-case letters and digits
};
