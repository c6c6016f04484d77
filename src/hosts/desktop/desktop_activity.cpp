/*
 * Answers the static Java calls of the game with desktop counterparts: values, notices, the photo
 * chooser or the save handler.
 */
#include "hosts/desktop/desktop_activity.h"

#include "engine/platform/application.h"
#include "frontend/app/native_entries.h"
#include "hosts/desktop/notice.h"

using engine::java::Value;
using Message = Notice::Message;

std::optional<Value> DesktopActivity::callStatic(const std::string& name, const std::string& signature,
                                                 std::span<const Value> arguments) {
  // The signature is part of the key, so a method with the same name but other parameters does not
  // match.
  const std::string method = name + signature;
  if (method == "GetVersion()Ljava/lang/String;") return std::string(TH_VERSION);
  if (method == "GetUid()Ljava/lang/String;") return installationId;
  if (method == "GetLangCode()Ljava/lang/String;") return engine::deviceLanguage();

  if (method == "LaunchCustomPhotoImport(JZ)V") {
    photos.Choose();
  } else if (method == "SendFeedback(Ljava/lang/String;)V") {
    Notice::Show(Message::FeedbackSaved, std::get<std::string>(arguments[0]));
  } else if (method == "FeedbackNotWritten(Ljava/lang/String;I)V") {
    // The call passes the path first and the error code second; the notice takes them the other
    // way round.
    Notice::ShowWriteFailure(Message::FeedbackNotWritten,
                             {std::get<int32_t>(arguments[1]), std::get<std::string>(arguments[0])});
  } else if (method == "SaveEnded(Z)V") {
    saves.Ended(std::get<bool>(arguments[0]));
  } else if (method == "ShowRewardedVideo()V") {
    Notice::Show(Message::NoVideo);
  } else if (method == "FacebookLogin()V") {
    Notice::Show(Message::NoLogin);
  } else if (method == "LoadFBFriends()V") {
    // Only a saved game from a phone is signed in. Its ranking must not wait for ever.
    Notice::Show(Message::NoLogin);
    // Reports the friends list as complete straight away, since no friends will be loaded here.
    native::AllFriendsAdded();
  } else {
    // No value at all means the method is not handled, whereas the empty Value below means a void
    // method was carried out.
    return std::nullopt;
  }
  return Value();
}
