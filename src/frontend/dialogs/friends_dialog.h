#pragma once

// Ranks the player among their friends by level. The Java side lists the friends, the game server says how
// far each is, and only then are the rows built.

#include <cstdint>
#include <string>
#include <vector>

#include "frontend/dialogs/generic_dialog.h"

struct FacebookFriend {
  std::string id;
  std::string pictureUrl;
  std::string name;
  int level = 1;
  int64_t puzzles = 0;  // finished
};

class FriendsDialog : public GenericDialog {
 public:
  bool init() override;
  void Init();

  // From the Java side.
  void AddFbFriend(const std::string& id, const std::string& name, const std::string& pictureUrl);
  void AllFriendsAdded();

  // From the game server.
  void UpdateFriendData(const std::string& id, int level, int64_t puzzles);
  void UpdateFriendsCompleted();
};
