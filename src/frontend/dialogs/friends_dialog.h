#pragma once

// Ranks the player among their friends by level. The Java side lists the friends, the game server says how
// far each is, and only then are the rows built.

#include <cstdint>
#include <string>
#include <vector>

#include "frontend/dialogs/generic_dialog.h"
#include "frontend/menu/kinetic_scroller.h"

struct FacebookFriend {
  std::string id;
  std::string pictureUrl;
  std::string name;
  int level = 1;
  int64_t puzzles = 0;  // finished
};

// One line of the ranking, centred on its position.
class PlayerRow : public engine::Node {
 public:
  // `rank` counts from 1.
  PlayerRow(const FacebookFriend& player, int rank);

  MOXLayout* GetLayout() const { return layout; }
  float GetHeight() const;

 private:
  MOXLayout* layout;
};

class FriendsDialog : public GenericDialog {
 public:
  bool init() override;
  void Init();
  void update(float dt) override;

  // From the Java side.
  void AddFbFriend(const std::string& id, const std::string& name, const std::string& pictureUrl);
  void AllFriendsAdded();

  // From the game server.
  void UpdateFriendData(const std::string& id, int level, int64_t puzzles);
  void UpdateFriendsCompleted();
  void UpdateFriendsFailed();

  // From the first rank down; none until the server has answered.
  const std::vector<PlayerRow*>& GetRows() const { return rows; }

 protected:
  bool OnTouchBeganInner(const engine::Touch& touch) override;
  void OnTouchMovedInner(const engine::Touch& touch) override;
  void OnTouchEndedInner(const engine::Touch& touch) override;
  void DropTouches() override;

 private:
  void ShowUnavailable();
  void AddRow(const FacebookFriend& player);
  void SetScrollBounds();
  void CloseButtonClicked();

  std::vector<FacebookFriend> friends;
  bool asked = false;  // the server, about all of them
  std::vector<PlayerRow*> rows;
  engine::Node* list = nullptr;  // holds the rows and clips them
  float listTop = 0;             // in the world
  float listBottom = 0;
  KineticScroller scroller{KineticScroller::Axis::Vertical};
};
