#pragma once

// What the Java activity, or a host that stands in for it, tells the game. Any thread may call these:
// each posts its work to the game thread and returns, and the work runs in the order of the calls.

#include <cstdint>
#include <string>

namespace native {

// Saves the game, even when the frames have stopped already.
void NativeRealPause();
void NativeRealForeground();

// The photo and its thumbnail are stored in the photo pack's folder under this id.
void CustomPhotoCompleted(int64_t id, int width, int height);
void ShowRaterDialogNative();

void SetVideoAdAvailable();
void VideoAdCompleted();
void AddCoins(int amount);

void SetPushToken(std::string token);
void SetAdvId(std::string id);

void FacebookLogined(std::string userId);
void FacebookUnlogined();
void UpdatedFacebookData(std::string name, std::string pictureUrl);
void CheckFBIcon(int mode);
void AddFbFriend(std::string id, std::string name, std::string pictureUrl);
void AllFriendsAdded();

}  // namespace native
