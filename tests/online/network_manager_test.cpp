/*
 * Checks what the game sends to its server and what the replies may change. The fixture's server
 * gives the current "reply" to each request, and the tests compare complete request bodies, then
 * the profile and the shop's order. AnswerInit() sets a reply, sends the init packet and waits, so
 * its effects can be read as soon as it returns.
 */
#include "online/network_manager.h"

#include "data/data_test.h"
#include "data/grant_pack.h"
#include "data/server_settings.h"
#include "online/th_analytics.h"
#include "support/http_server.h"
#include "support/nginx.h"

namespace {

using testing::ElementsAre;

constexpr char kKey[] = "abcdefghijklmnopqrstuvwxyz012345";
// The MD5 digests of "777" and of "0", each followed by the key.
const std::string kSign = "7a70b32fcae68ea1854211f080b3c03c";
const std::string kSignWithoutUid = "ad53ce6d725b0af2d9e40061db689f39";

class GameServer : public DataTest {
 protected:
  GameServer() {
    // The table has to be there before Launch(). It makes 120 experience level 2, as that lies
    // between 100 and 250.
    AddAsset("data/player_level.csv", "Lv;Exp\n1;0\n2;100\n3;250");
    Launch();
    // Set after Launch(), so that nothing done there can replace the local server and the key.
    ServerSettings::Get() = {server.Url(), kKey};
  }

  // Waits first, as a request may still be on its way. At least one must have been made, since
  // back() on an empty list is undefined.
  std::string LastBody() {
    AwaitReplies();
    const HttpServer::Request request = server.Requests().back();
    EXPECT_EQ(request.method + " " + request.path, "POST /jigsaw/server/simpleApi.php");
    return request.body;
  }

  void AnswerInit(const std::string& body, int status = 200) {
    reply = {.status = status, .body = body};
    network.SendInitPacket();
    AwaitReplies();
  }

  NetworkManager& network = *NetworkManager::GetInstance();
  HttpServer::Reply reply{.body = "{}"};
  // Declared after "reply", which its handler reads through "this", so that the server is
  // destroyed first.
  HttpServer server{[this](const HttpServer::Request&) { return reply; }};
};

TEST_F(GameServer, ANewInstallationAsksForAUserId) {
  network.SendFBStat();
  network.SendGetFBStat({});
  // Without a user id the "uid" field is left out and the number 0 is signed instead.
  EXPECT_EQ(LastBody(), R"(json={"act":13,"fb":"","sign":")" + kSignWithoutUid + R"(","fuids":[]})");
  EXPECT_EQ(server.Requests().size(), 1u) << "there is no progress report without a user id";

  AnswerInit(R"({"uid":"777"})");
  EXPECT_EQ(LastBody(),
            R"(json={"act":20,"pl":2,"lvl":1,"exp":1,"compl":0,"coins":50.0,"packs":"{\"packs\":[]}"})");
  EXPECT_EQ(profile.uid, 777);

  // An empty address means nothing is sent, so the count below stays at the two earlier requests.
  ServerSettings::Get().address = "";
  AnswerInit("{}");
  EXPECT_EQ(server.Requests().size(), 2u) << "no server is set";
}

TEST_F(GameServer, AKnownPlayersRequestsAreSignedAndTheLogShowsNoSecret) {
  profile.uid = 777;
  profile.fbUid = "f1";
  profile.exp = 120.9;
  profile.statLevels = 4;
  GrantPack("two", eBoughtType::Coins);
  THAnalytics::GetInstance()->SetAdvId("0123456789");
  THAnalytics::GetInstance()->SetPushToken("to ken&=");
  const std::string device = R"("uid":777,"advId":"2-0123456789","pushToken":"to ken&=",)";
  // The packs are JSON text inside a JSON string, hence the escaped quotes. Experience is cut to a
  // whole number, 120.9 to 120.
  const std::string progress = R"("lvl":2,"exp":120,"compl":4,"coins":50.0,"sign":")" + kSign +
                               R"(","packs":"{\"packs\":[{\"uid\":2,\"ts\":1709632830,\"type\":2}]}"})";

  network.SendInitPacket();
  EXPECT_EQ(LastBody(), R"(json={"act":20,)" + device + R"("fb":"f1","pl":2,)" + progress);
  network.SendFBStat();
  EXPECT_EQ(LastBody(), R"(json={"act":12,)" + device + R"("pl":2,"fb":"f1",)" + progress);
  // This request carries neither the user id nor a signature.
  network.SendBuyStat({4, 2});
  EXPECT_EQ(LastBody(), R"(json={"act":10,"packs":[4,2]})");
  network.SendGetFBStat({"b", "a"});
  EXPECT_EQ(LastBody(), R"(json={"uid":777,"act":13,"fb":"f1","sign":")" + kSign + R"(","fuids":["b","a"]})");

  EXPECT_EQ(CountLogged(R"(Send init json={"act":20,"uid":777)"), 1);
  EXPECT_EQ(CountLogged(R"(Save post data: json={"act":12,"uid":777)"), 1);
  // The requests are logged, but without the signature, the push token or the key.
  EXPECT_EQ(CountLogged(kSign) + CountLogged("to ken") + CountLogged(kKey), 0);
}

TEST_F(GameServer, TheInitReplyBringsAnIdCountsAndABonus) {
  profile.uid = 5;
  // The bonus is read from the front of its text, past the blank and the plus sign, and the words
  // behind it are ignored: 50 + 250.5 = 300.5. Both an array and an object work as a download
  // count, and the unknown pack 99 is passed over. The uid is not taken over with this loginType.
  AnswerInit(
      R"({"uid":"6","loginType":"3","bc":" +250.5 coins","packsStat":[["4","9"],{"3":"7"},["99","8"]]})");
  EXPECT_EQ(profile.uid, 5);
  EXPECT_EQ(profile.coins, 300.5);
  EXPECT_THAT(config.shopOrder, ElementsAre(4, 3, 2));

  // A new count alone doesn't reorder the shop, nor does a reply without "packsStat". Even an
  // empty "packsStat" does: 100 downloads for pack 2, then 9 and 7.
  config.SetPackDownloads(2, 100);
  // The id is 2^53 + 1, which a double can't hold, so it must never pass through one. This
  // loginType lets it replace the known id.
  AnswerInit(R"({"uid":"9007199254740993","loginType":"10"})");
  EXPECT_EQ(profile.uid, 9007199254740993);
  EXPECT_THAT(config.shopOrder, ElementsAre(4, 3, 2));
  AnswerInit(R"({"packsStat":[]})");
  EXPECT_THAT(config.shopOrder, ElementsAre(2, 4, 3));
}

TEST_F(GameServer, HttpsWorksOnlyWithATrustedCertificateOfThatHost) {
  const Nginx front(server.Url());
  std::string& address = ServerSettings::Get().address;
  address = front.Url();
  AnswerInit(R"({"uid":"777"})");
  EXPECT_EQ(server.Requests().size(), 0u) << "nobody vouches for the certificate";

  engine::http::setLimits({.trustedCertificates = front.CertificatePath()});
  // Same port, other host name: the certificate is now trusted but doesn't match the host.
  address = "https://localhost" + address.substr(address.rfind(':'));
  AnswerInit(R"({"uid":"777"})");
  EXPECT_EQ(server.Requests().size(), 0u) << "the certificate is another host's";

  address = front.Url();
  AnswerInit(R"({"uid":"777"})");
  ASSERT_EQ(profile.uid, 777);
  EXPECT_THAT(LastBody(), testing::StartsWith(R"(json={"act":20,)"));
}

TEST_F(GameServer, ABadReplyChangesNothing) {
  profile.uid = 5;
  profile.Save();
  const std::string before = profile.GetSaveString();

  // The same body with status 200 would be a valid bonus of 5 coins, so the status alone has to
  // stop it.
  AnswerInit(R"({"bc":"5"})", 500);
  // Several entries are picked to pass a careless conversion: 4294967306 is 2^32 + 10 and turns
  // into the accepted loginType 10 when cut to 32 bits, and 4294967298 likewise into pack 2. Four
  // hundred nines overflow a double, and the 200,000 nested brackets would exhaust the stack of a
  // parser that recurses without a limit.
  for (
      const std::string& body : std::vector<std::string>{
          "", "<html>", R"([{"bc":"5"}])", R"({"errorCode":null,"bc":"5"})",
          R"({"uid":6,"loginType":"10","bc":5,"packsStat":"2"})",
          R"({"uid":"99999999999999999999","loginType":"10"})", R"({"uid":"6","loginType":"4294967306"})",
          R"({"bc":"10000"})", R"({"bc":"-5"})", R"({"bc":"nan"})", R"({"bc":"0x10"})",
          R"({"bc":")" + std::string(400, '9') + R"("})",
          R"({"packsStat":[null,[],["2"],[2,3],{},{"2":3},["4294967298","3"],["2","99999999999999999999"]]})",
          R"({"packsStat":)" + std::string(200'000, '[') + std::string(200'000, ']') + "}"}) {
    AnswerInit(body);
    profile.Save();
    ASSERT_EQ(profile.GetSaveString(), before) << body.substr(0, 80);
  }
}

}  // namespace
