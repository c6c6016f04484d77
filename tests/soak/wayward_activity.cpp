/*
 * Act plays the Java side for one frame. It empties the list of calls that the game has made,
 * drops some and files the others under the frame in which Answer will reply through a native
 * entry. Now and then CallUnasked uses an entry that no call has asked for.
 */
#include "soak/wayward_activity.h"

#include "data/config_loader.h"
#include "data/profile.h"
#include "frontend/app/native_entries.h"

namespace {

// "%s%d" would show up wherever a name is used as a format string, and the last entry is not valid
// UTF-8.
constexpr const char* kNames[] = {"Ann", "", "Ζωή Παπαδοπούλου-Κωνσταντινίδου", "名前 😀", "%s%d", "\xff\xfe"};

}  // namespace

void WaywardActivity::Act() {
  ++frame;
  for (const RecordingActivity::Call& call : rig.java.calls) {
    // Delays are powers of two, so replies can overtake each other: a call of frame 10 that waits
    // 64 is answered in frame 74, one of frame 12 that waits 2 in frame 14.
    if (!dice.OneIn(8)) requests.emplace(frame + (1 << dice.Below(9)), call);
  }
  rig.java.calls.clear();
  while (!requests.empty() && requests.begin()->first <= frame)
    Answer(requests.extract(requests.begin()).mapped());
  if (dice.OneIn(300)) CallUnasked();
}

void WaywardActivity::Answer(const RecordingActivity::Call& call) {
  if (call.name == "FacebookLogin" && allowsLogin) {
    native::FacebookLogined("17");
  } else if (call.name == "UpdateFacebookData") {
    native::UpdatedFacebookData(dice.Pick(kNames), pictureUrl);
  } else if (call.name == "LoadFBFriends") {
    SendFriends();
  } else if (call.name == "LaunchCustomPhotoImport") {
    ImportPhoto();
  } else if (call.name == "ShowRewardedVideo") {
    native::VideoAdCompleted();
  } else {
    // Other calls, and a login while it is not allowed, stay unanswered and uncounted.
    return;
  }
  ++entriesCalled;
}

void WaywardActivity::CallUnasked() {
  const std::function<void()> calls[] = {
      native::ShowRaterDialogNative,
      native::SetVideoAdAvailable,
      native::VideoAdCompleted,
      native::FacebookUnlogined,
      [this] { native::AddCoins(dice.Roll(0, 20)); },
      [this] { native::SetPushToken(dice.Pick(kNames)); },
      [this] { native::SetAdvId(dice.Pick(kNames)); },
      [this] { native::CheckFBIcon(dice.Roll(0, 2)); },
      [this] { native::UpdatedFacebookData(dice.Pick(kNames), "null"); },
      [this] { SendFriends(); },
      [this] { ImportPhoto(); },
  };
  dice.Pick(calls)();
  ++entriesCalled;
}

void WaywardActivity::SendFriends() {
  // A roll of 0 sends an empty list, which is still closed by AllFriendsAdded.
  for (int id = dice.Roll(0, 12); id > 0; --id)
    native::AddFbFriend(std::to_string(id), dice.Pick(kNames), pictureUrl);
  native::AllFriendsAdded();
}

void WaywardActivity::ImportPhoto() {
  const int id = static_cast<int>(Profile::GetInstance()->customUid);
  const PuzzlePack& pack = *ConfigLoader::GetInstance()->GetPuzzlePack(CUSTOM_PACK_UID);
  const int width = dice.Roll(160, 900);
  const int height = dice.Roll(160, 768);
  // Both files are written before the game hears that the photo is complete.
  saveImage(SolidImage(width, height, {200, 120, 40, 255}), pack.GetLocalPicPath(id));
  // Multiplies first, since these are integers: 160 by 768 gives a width of 53, while 160 / 768
  // would already be 0.
  saveImage(SolidImage(width * 256 / height, 256, {200, 120, 40, 255}), pack.GetLocalThumbPath(id));
  native::CustomPhotoCompleted(id, width, height);
}
