/*
 * Builds a ranking in stages. Friends are collected one by one, their ids go to the server in a
 * single request, the replies fill in levels and puzzle counts, and the end of the reply adds the
 * player, sorts everybody and creates the rows. The flag asked marks the step from collecting to
 * waiting, and rows that are not empty mark a finished ranking. The rows lie in a clipping node
 * and are moved by the scroller, which hears both the touches and the wheel.
 */
#include "frontend/dialogs/friends_dialog.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "data/json.h"
#include "data/profile.h"
#include "engine/scene/clipping_node.h"
#include "frontend/app/platform_wrapper.h"
#include "frontend/app/sound_manager.h"
#include "frontend/dialogs/remote_sprite.h"
#include "frontend/scene/main_scene.h"
#include "online/network_manager.h"
#include "ui/lang_manager.h"
#include "ui/layout/mox_layout.h"
#include "ui/mox_shared_settings.h"

namespace {

constexpr char kLayoutName[] = "FriendsDialog";
constexpr float kListTopInHeader = 50;  // above the origin of "GROUP_FRIENDS"
constexpr float kListBottomMargin = 10;
// Half a row would put the first one flush with the top. With rows 100 high, 0.55 puts its middle
// 55 below the top and so leaves a gap of 5.
constexpr float kFirstRowDrop = 0.55f;  // row heights from the list's top to the first row's middle
constexpr engine::Size kAvatarSize{50, 50};
constexpr engine::Color3 kStripeColor{0, 128, 178};

constexpr float kLongestListing = 30;  // seconds; the Java side never reports that it has failed
constexpr char kUnavailableRow[] = "553";

}  // namespace

PlayerRow::PlayerRow(const FacebookFriend& player, int rank)
    : layout(MOXLayout::CreatePrefab(kLayoutName, "AnchorCenter/rowItem")) {
  layout->RepositionForResolution("GROUP_FRIENDROW1", MOXSharedSettings::posScale);
  layout->RescaleForResolution("PIC_ROWBG", MOXSharedSettings::posScale);
  // Ranks 1, 3, 5 and so on get the stripe; the even ones keep the layout's own colour.
  if (rank % 2 == 1) layout->GetLayoutItem("PIC_ROWBG")->setColor(kStripeColor);
  // The group goes to the row's own origin, so that the position given to the row in AddRow is
  // where it shows.
  layout->GetLayoutItem("GROUP_FRIENDROW1")->setPosition(0, 0);
  addChild(layout);

  MOXFont* name = layout->SetString("TEXT_NAME", player.name);
  name->ShrinkToOneLine();
  name->ScaleToWrapWidth();
  layout->SetString("TEXT_NUM", std::to_string(rank));
  layout->SetString("TEXT_PUZZLES", std::to_string(player.puzzles));
  layout->SetString("TEXT_LEVEL", std::to_string(player.level));

  Node* frame = layout->GetLayoutItem("PIC_AVATAR");
  auto* avatar = engine::create<RemoteSprite>();
  avatar->Init(player.pictureUrl, kAvatarSize);
  avatar->setPosition(frame->getContentSize().center());
  frame->addChild(avatar);
}

float PlayerRow::GetHeight() const {
  return layout->GetLayoutItem("GROUP_FRIENDROW1")->getContentSize().height;
}

bool FriendsDialog::init() {
  if (!GenericDialog::init()) return false;
  // The sample row is left out, since each PlayerRow makes a copy of its own from the same layout.
  BuildLayout(kLayoutName, {"rowItem", "rowItem1", "BG_"});
  layout->RescaleForResolution("PIC_BG", MOXSharedSettings::posScale);
  layout->RepositionForResolution("GROUP_FRIENDS", MOXSharedSettings::posScale);
  layout->SetButtonCallback("BUTTON_OK", this, &FriendsDialog::CloseButtonClicked);

  const Node* footer = layout->GetLayoutItem("GROUP_FRIENDS2");
  // These edges are in world coordinates, so they are measured only after the layout has been
  // fitted to the window above.
  listTop = std::trunc(layout->GetLayoutItem("GROUP_FRIENDS")->toWorld({0, kListTopInHeader}).y);
  listBottom = std::trunc(footer->toWorld({0, footer->getContentSize().height}).y);
  const float lowestShown = listBottom + kListBottomMargin;
  // The clip spans the window's width. With listTop at 600 and listBottom at 100 it runs from 110
  // up to 600.
  list = engine::create<engine::ClippingNode>(
      engine::Rect(0, lowestShown, engine::windowSize().width, listTop - lowestShown));
  addChild(list);

  // As a finger's drag, the wheel scrolls the ranking wherever it is over the dialog.
  addWheelListener([this](const engine::Wheel& turn) {
    if (enabled) scroller.OnWheel(turn.scroll);
  });
  scheduleUpdate();
  return true;
}

void FriendsDialog::Init() {
  Appear();
  PlatformWrapper::GetInstance()->LoadFBFriends();
  // The timer is never cancelled; it looks at the flag when it fires, so a list that has arrived
  // by then makes it do nothing. From that point on a failure is reported by UpdateFriendsFailed
  // instead.
  runAfter(kLongestListing, [this] {
    if (!asked) ShowUnavailable();
  });
}

void FriendsDialog::update(float /*dt*/) { scroller.update(); }

void FriendsDialog::AddFbFriend(const std::string& id, const std::string& name,
                                const std::string& pictureUrl) {
  // Reopened quickly, the dialog gets the list of the earlier opening and then its own.
  if (asked) return;
  friends.push_back({.id = id, .pictureUrl = pictureUrl, .name = name});
}

void FriendsDialog::AllFriendsAdded() {
  std::vector<std::string> ids;
  for (const FacebookFriend& entry : friends) ids.push_back(entry.id);
  // Set before the request goes out, as UpdateFriendsCompleted turns away a reply that finds it
  // false. It also closes the list: AddFbFriend adds nothing more.
  asked = true;
  NetworkManager::GetInstance()->SendGetFBStat(ids);
}

// An unknown id changes nothing, and a friend that the server leaves out keeps level 1 and 0
// puzzles. The loop goes on after a match, so an id that was listed twice is updated in both
// entries.
void FriendsDialog::UpdateFriendData(const std::string& id, int level, int64_t puzzles) {
  for (FacebookFriend& entry : friends) {
    if (entry.id != id) continue;
    entry.level = level;
    entry.puzzles = puzzles;
  }
}

void FriendsDialog::UpdateFriendsCompleted() {
  // The reply to an earlier opening may come before this one has its friends, or on top of its own.
  if (!asked || !rows.empty()) return;

  const Profile& profile = *Profile::GetInstance();
  // The player joins only now, from the profile, and so is not among the ids that were sent.
  friends.push_back({profile.fbUid, profile.fbIcon, profile.fbName, profile.GetLevel(),
                     json::Truncate(profile.statLevels)});
  // The sort is stable and the player was added last, so they rank below friends of the same
  // level: with friends at 7 and 5, a player at 5 comes third. It has to precede AddRow, which
  // takes the rank from the number of rows so far.
  std::ranges::stable_sort(friends, std::greater(), &FacebookFriend::level);
  for (const FacebookFriend& player : friends) AddRow(player);
  SetScrollBounds();
  layout->SetItemVisible("TEXT_WAITING", false);
}

void FriendsDialog::UpdateFriendsFailed() {
  // Before this opening has asked, a failure can only concern an earlier one, and the waiting text
  // stays.
  if (asked) ShowUnavailable();
}

// An answer that comes after all still builds the ranking, and hides this.
void FriendsDialog::ShowUnavailable() {
  layout->SetString("TEXT_WAITING", LangManager::GetInstance()->GetWord(kUnavailableRow));
}

// Rows must be added in rank order. With listTop at 600 and rows 100 high, the middles of the
// first three lie at 545, 445 and 345.
void FriendsDialog::AddRow(const FacebookFriend& player) {
  const int index = static_cast<int>(rows.size());
  auto* row = engine::create<PlayerRow>(player, index + 1);
  row->setPosition(engine::windowSize().width / 2,
                   listTop - row->GetHeight() * (static_cast<float>(index) + kFirstRowDrop));
  list->addChild(row);
  rows.push_back(row);
  scroller.AddItem(row);
}

// Needs at least one row, which the player's own guarantees. Both bounds are positions of the
// first row, and equal ones leave nothing to scroll. With listTop 600, listBottom 100 and six rows
// of 100, the last middle is at 45 and the upper bound is 600 - 45 + 100 + 10 = 665. The first row
// can then rise by 120, which brings the last to 165, as far above the clip's lower edge as the
// first row began below its top.
void FriendsDialog::SetScrollBounds() {
  const float first = rows.front()->getPositionY();
  const float last = rows.back()->getPositionY();
  const bool allFit = last > listBottom;
  scroller.SetBounds(first, allFit ? first : listTop - last + listBottom + kListBottomMargin);
  scroller.Stop();
}

bool FriendsDialog::OnTouchBeganInner(const engine::Touch& touch) {
  // The base class decides first, so a disabled dialog does not start a scroll either.
  if (!GenericDialog::OnTouchBeganInner(touch)) return false;
  scroller.OnTouchBegan();
  return true;
}

void FriendsDialog::OnTouchMovedInner(const engine::Touch& touch) {
  scroller.OnTouchMoved(touch.delta());
  GenericDialog::OnTouchMovedInner(touch);
}

void FriendsDialog::OnTouchEndedInner(const engine::Touch& touch) {
  scroller.OnTouchEnded();
  GenericDialog::OnTouchEndedInner(touch);
}

// Disabling the dialog ends up here too, so the list does not go on gliding under whatever covers
// it.
void FriendsDialog::DropTouches() {
  scroller.Stop();
  GenericDialog::DropTouches();
}

void FriendsDialog::CloseButtonClicked() {
  SoundManager::PlaySound(sndButtonClick);
  MainScene::instance->CloseFriendsDialog();
}
