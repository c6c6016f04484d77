/*
 * Plays the friends ranking in the running game, from the menu button to the rows on screen. Its
 * data arrives in two steps: the Java side lists the friends through the native entries, then the
 * game server answers with their levels. The tests mix up the order of these steps, leave one out
 * or spoil a reply, and read the result from the labels. Pictures are a further round of requests,
 * so a test that looks at them waits for replies twice.
 */
#include <gmock/gmock.h>

#include "data/profile.h"
#include "data/server_settings.h"
#include "engine/base/log.h"
#include "engine/net/http.h"
#include "frontend/app/native_entries.h"
#include "frontend/dialogs/friends_dialog.h"
#include "frontend/dialogs/remote_sprite.h"
#include "player/game.h"
#include "player/layout_faults.h"
#include "support/http_server.h"
#include "ui/layout/mox_layout.h"

namespace {

using engine::Color4;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr Color4 kPortrait{230, 120, 60, 255};

class Friends : public Game {
 protected:
  void LogIn(Device device = {}) {
    // The device is taken by value, so a test can choose its screen and language while the server
    // address is filled in here.
    device.gameServer = server.Url();
    player.Launch(device);
    Profile& profile = *Profile::GetInstance();
    profile.fbUid = "me";
    profile.fbName = "Robin";
    // The player's own row comes from the profile, not from the reply, which has no entry for
    // "me".
    profile.statLevels = 3;
  }

  void Open() {
    player.Tap("BUTTON_FRIENDS");
    ASSERT_NE(Scene().friendsDialog, nullptr);
  }

  void Close() {
    player.Tap("BUTTON_OK");
    player.WaitUntil("the menu", [this] { return !Scene().friendsDialog; });
  }

  // As the Java side answers.
  void ListFriends(const std::vector<std::string>& names) {
    for (const std::string& name : names) native::AddFbFriend("id-" + name, name, server.Url("/" + name));
    // Ends the list. Without it the dialog would not know that no more friends are coming.
    native::AllFriendsAdded();
    Step();
  }

  void AwaitReplies() {
    ASSERT_TRUE(engine::http::waitUntilIdle(std::chrono::seconds(30)));
    Step();
  }

  // Needs an open dialog, as friendsDialog isn't checked for null.
  const std::vector<PlayerRow*>& Rows() const { return Scene().friendsDialog->GetRows(); }

  std::vector<std::string> Ranking() const {
    std::vector<std::string> lines;
    for (const PlayerRow* row : Rows()) {
      // Reads what the labels show, so that a wrong text fails even when the data behind it is
      // right.
      const auto text = [&](const char* handle) { return row->GetLayout()->GetLabel(handle)->currentText; };
      lines.push_back(text("TEXT_NUM") + " " + text("TEXT_NAME") + ": level " + text("TEXT_LEVEL") +
                      ", solved " + text("TEXT_PUZZLES"));
    }
    return lines;
  }

  static HttpServer::Reply Answer(const HttpServer::Request& request) {
    if (request.path == "/Ada") return {.body = engine::encodePng(SolidImage(200, 100, kPortrait))};
    if (request.method == "GET") return {.body = "no picture"};
    // Mixes good entries with bad ones. Ada's count is beyond 32 bits and must survive. Cy's level
    // is out of range and falls back to 1, and the count, a number instead of a string, reads as
    // 0. The stranger, the entry without an id and the empty array must add no row.
    return {
        .body =
            R"({"f":[{"fbid":"id-Ada","lvl":"12","compl":"5000000000","exp":"1"},{"fbid":"id-Bo","lvl":"30","compl":"7"},
                             {"fbid":"id-Cy","lvl":"99999999999","compl":4},{"fbid":"stranger","lvl":"50"},{"lvl":"9"},[]]})"};
  }

  HttpServer server{Answer};
};

TEST_F(Friends, AreRankedByLevelWithTheirPictures) {
  LogIn();
  Open();
  EXPECT_EQ(java.CallsOf("LoadFBFriends").size(), 1u);
  ListFriends({"Cy", "Ada", "Bo"});
  AwaitReplies();
  EXPECT_THAT(Ranking(), ElementsAre("1 Bo: level 30, solved 7", "2 Ada: level 12, solved 5000000000",
                                     "3 Cy: level 1, solved 0", "4 Robin: level 1, solved 3"));
  EXPECT_THAT(server.Requests(),
              testing::Contains(testing::Field(&HttpServer::Request::body,
                                               HasSubstr(R"("fuids":["id-Cy","id-Ada","id-Bo"])"))));

  // The first wait brought the ranking, and its rows then asked for their pictures.
  AwaitReplies();
  RunFor(1);
  const RemoteSprite* picture = NodesBelow<RemoteSprite>(Rows().at(1)).at(0);
  // The picture is 200 by 100, so a quarter of each side keeps its shape.
  EXPECT_EQ(picture->getBoundingBox().size(), engine::Size(50, 25));
  EXPECT_TRUE(IsNear(ColorAt(CenterOf(picture)), kPortrait));
  EXPECT_THAT(FindLayoutFaults(Scene().friendsDialog), testing::IsEmpty());
  SaveScreenshot("friends");

  const float rest = Rows()[0]->getPositionY();
  Drag({500, 200}, {500, 500});
  RunFor(3);
  EXPECT_NEAR(Rows()[0]->getPositionY(), rest, 0.2f) << "a list that fits springs back";
}

TEST_F(Friends, AreListedOnceWhateverArrivesLate) {
  LogIn();
  // The reply to an earlier opening, before this one has its friends.
  Open();
  ListFriends({"Ada"});
  // The request is already out when the dialog closes, so its reply finds a new dialog that has no
  // friends yet and must stay empty.
  Scene().CloseFriendsDialog();
  Scene().update(1);
  Scene().ShowFriendsDialog();
  AwaitReplies();
  EXPECT_THAT(Ranking(), ElementsAre());

  // Both lists come before either reply.
  for (int opening = 0; opening < 2; ++opening) {
    // Called directly, because ListFriends() would step the game between the two lists.
    native::AddFbFriend("id-Ada", "Ada", "");
    native::AllFriendsAdded();
  }
  Step();
  AwaitReplies();
  EXPECT_THAT(Ranking(), ElementsAre(HasSubstr("Ada"), HasSubstr("Robin")));
  Close();
}

TEST_F(Friends, ARankingThatCannotBeFetchedSaysSo) {
  const std::string unavailable = "The ranking is not available right now.";
  const HttpServer refusing([](const HttpServer::Request&) { return HttpServer::Reply{.body = "{}"}; });
  LogIn();
  // Three ways to fail: no address at all, an address where nobody listens, and valid JSON without
  // the "f" list.
  for (const std::string& address : {std::string(), HttpServer::DeadUrl("/"), refusing.Url()}) {
    ServerSettings::Get().address = address;
    Open();
    // Rules out that the text was there from the start, which would make the check below
    // worthless.
    EXPECT_NE(player.Read("TEXT_WAITING"), unavailable);
    ListFriends({"Ada"});
    AwaitReplies();
    EXPECT_EQ(player.Read("TEXT_WAITING"), unavailable) << address;
    Close();
  }

  // The Java side is silent for long, and then answers after all.
  ServerSettings::Get().address = server.Url();
  Open();
  // After this long without a list the dialog gives up, but a late one must still replace the
  // message with rows, here Ada's and the player's own.
  RunFor(31);
  EXPECT_EQ(player.Read("TEXT_WAITING"), unavailable);
  SaveScreenshot("friends-unavailable");
  ListFriends({"Ada"});
  AwaitReplies();
  EXPECT_EQ(Rows().size(), 2u);
  EXPECT_FALSE(player.Sees("TEXT_WAITING"));
}

TEST_F(Friends, APictureForAClosedRankingIsDropped) {
  StartScene();
  engine::create<RemoteSprite>()->Init(server.Url("/Ada"), {50, 50});
  // Nothing else holds the sprite, so this destroys it while its request is under way. The reply
  // still arrives, but must leave no texture behind.
  engine::drainAutoreleasePool();
  AwaitReplies();
  EXPECT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(engine::textures::find(server.Url("/Ada")), nullptr);
}

TEST_F(Friends, ALongRankingScrollsToItsLastRow) {
  LogIn({.width = 1920, .height = 1080, .language = "ru"});
  Open();
  // Fifteen friends and the player make sixteen rows, more than fit, and one name is long enough
  // to strain its label.
  std::vector<std::string> names{"Ada", "Bo", "Maximiliane Wolkenstein-Rodenegg the Younger"};
  for (int i = 1; i <= 12; ++i) names.push_back(engine::format("Friend%d", i));
  ListFriends(names);
  AwaitReplies();
  AwaitReplies();
  RunFor(1);
  SaveScreenshot("friends-long");
  // A negative position means the last row starts out below the visible list, so there is
  // something to scroll.
  EXPECT_LT(Rows().back()->getPositionY(), 0);
  const float top = Rows().front()->getPositionY();

  Drag({600, 100}, {600, 650});
  RunFor(3);
  const float listBottom = CenterOf(player.Find("GROUP_FRIENDS2")).y;
  // Positions are row centers, so half the height is taken off to get the lower edge. It should
  // rest about 10 above the list's bottom.
  EXPECT_NEAR(Rows().back()->getPositionY() - Rows().back()->GetHeight() / 2, listBottom + 10, 5);

  // The wheel scrolls it as far either way.
  const float end = Rows().back()->getPositionY();
  // Sixty notches are more than the list needs, so it has to stop at the same two ends that
  // dragging gave.
  Roll({600, 400}, -1, 0, 60);
  RunFor(3);
  EXPECT_NEAR(Rows().front()->getPositionY(), top, 0.2);
  Roll({600, 400}, 1, 0, 60);
  RunFor(3);
  EXPECT_NEAR(Rows().back()->getPositionY(), end, 0.2);
}

}  // namespace
