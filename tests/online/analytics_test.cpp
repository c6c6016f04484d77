/*
 * Checks the analytics from both ends: the events handed to the Java side and the XML store left
 * in the writable folder. The fixture fixes the answer to "GetUid" and turns the recorded calls
 * back into text, which the tests compare, like the store, with expected strings. What has to
 * outlast a run is tested with several THAnalytics objects in turn, one writing the store and the
 * next reading it in Init().
 */
#include "data/data_test.h"
#include "data/json.h"
#include "online/th_analytics.h"
#include "support/full_disk.h"

namespace {

namespace files = engine::files;
using testing::ElementsAre;

class Analytics : public DataTest {
 protected:
  Analytics() { java.answers["GetUid"] = "U"; }

  // Each as its name, a space and its parameters.
  std::vector<std::string> Events() const {
    std::vector<std::string> events;
    for (const auto& call : java.CallsOf("YandexSendEvent")) {
      events.push_back(std::get<std::string>(call.arguments.at(0)) + " " +
                       std::get<std::string>(call.arguments.at(1)));
    }
    return events;
  }

  // The last event has to be an "exit" one, since its name and the space are cut off by length,
  // unchecked. The summary is JSON text inside the "json" parameter, so it needs this second
  // reading.
  std::string LastSummary() const {
    json::Document params;
    json::Parse(Events().back().substr(std::string("exit ").size()), &params);
    return json::Get<std::string>(params, "json");
  }

  static std::string Store() { return files::read(files::writablePath() + "analytics.xml"); }

  THAnalytics analytics;
};

TEST_F(Analytics, AFinishedPuzzleIsSentAndStored) {
  EXPECT_FALSE(analytics.Init());
  // Neither id counts, the one all zeros and the other nine characters long, so nothing is stored.
  // A later test gets one of ten characters accepted.
  for (const char* id : {"00000000-0000-0000-0000-000000000000", "123456789"}) analytics.SetAdvId(id);
  EXPECT_EQ(Store(), "");

  // 95.4f has no exact float: the event cuts it to 95, while the store writes it out as 95.400002.
  analytics.AddCompletedPuzzle(12, 3, 48, 0, 1, 2, 4, 95.4f, kNow, 5);
  profile.uid = 777;
  analytics.YandexSendEvent("hintBought", {{"type", "pic"}});
  EXPECT_THAT(
      Events(),
      ElementsAre(
          R"(PuzzleCompleted {"uid":"U","pack":"12","pic":"3","pieces":"48","platform":"and","rot":"0","timer":"95","uid":"U"})",
          R"(hintBought {"uid":"U","platform":"and","playerId":"777","type":"pic","uid":"U"})"));

  const std::string store = Store();
  EXPECT_EQ(store, R"(<?xml version="1.0" encoding="utf-8" standalone="yes" ?>)"
                   R"(<root uid="U" advId="" pushToken="" langCode="" prevSendTs="0">)"
                   R"(<cp pack="12" pic="3" rotate="0" pieces="48" h1="1" h2="2" h3="4" sizeCode="5" )"
                   R"(ts="1709632830" timer="95.400002" /></root>)");
  {
    // The new store doesn't fit, and the failed write must leave the old one whole.
    const FullDisk disk(20);
    analytics.SetPushToken("token");
  }
  EXPECT_EQ(Store(), store);
}

TEST_F(Analytics, ADamagedTimeDoesNotCostTheSummary) {
  ASSERT_TRUE(
      files::write(files::writablePath() + "analytics.xml", R"(<root><cp pack="12" timer="1e308"/></root>)"));
  // 1e308 is far beyond what a float holds, yet the puzzle must still be reported.
  analytics.Init();
  analytics.SendData();
  EXPECT_THAT(LastSummary(), testing::HasSubstr(R"("packUid":12)"));
}

// Written back as it stands, a broken sequence would swallow the quote that ends its attribute.
TEST_F(Analytics, AStoredTextThatIsNoUtf8CountsAsAbsentAndTheStoreStaysReadable) {
  ASSERT_TRUE(
      files::write(files::writablePath() + "analytics.xml",
                   "<root uid=\"V\" advId=\"1234567890\xf0\" pushToken=\"\xff\"><cp pack=\"3\"/></root>"));
  EXPECT_TRUE(analytics.Init());
  // Setting the token rewrites the whole store, so the dropped advId comes out empty beside the
  // intact uid.
  analytics.SetPushToken("token");
  EXPECT_THAT(Store(), testing::HasSubstr(R"(<root uid="V" advId="" pushToken="token")"));
  EXPECT_TRUE(THAnalytics().Load());
}

TEST_F(Analytics, TheSummaryHoldsWhatHappenedSinceTheLastAndGoesTwiceADay) {
  THAnalytics earlier;
  earlier.Init();
  earlier.SetPushToken("secret<&>");
  earlier.SetAdvId("0123456789");
  earlier.AddCompletedPuzzle(12, 3, 48, 1, 1, 2, 4, 95.5f, 5'000'000'000, 5);
  java.calls.clear();

  // The uid in the store wins over a new answer from Java.
  java.answers["GetUid"] = "another";
  EXPECT_TRUE(analytics.Init());
  profile.wishList = {4};
  profile.AddPackToBought(3, 9, eBoughtType::Free);
  analytics.AppGoesToBackground();
  const std::string identity =
      R"({"uid":"U","pushToken":"secret<&>","advId":"0123456789","fbId":"","lang":"en",)"
      R"("platform":2,"exp":1,"level":1,"playerId":0)";
  EXPECT_EQ(LastSummary(),
            identity + R"(,"completed":[{"packUid":12,"picUid":3,"pieces":48,"rot":1,"h1":1,"h2":2,"h3":4,)"
                       R"("ts":5000000000,"timer":95.5,"sc":5}],"wishList":[4],)"
                       R"("boughtPacks":[{"uid":3,"ts":9,"type":3}]})");
  EXPECT_EQ(CountLogged(R"(send params {"uid":"U")"), 1);
  EXPECT_EQ(CountLogged("secret"), 0);

  // With these lists empty and the completed puzzle already reported, only the identity is left to
  // send.
  profile.wishList.clear();
  profile.boughtPacks.clear();
  THAnalytics later;
  later.Init();
  // Exactly twelve hours after the last summary is still too early; one second more is enough.
  engine::setCalendar(kNow + 43'200);
  later.AppGoesToBackground();
  EXPECT_EQ(Events().size(), 1u);
  engine::setCalendar(kNow + 43'201);
  later.AppGoesToBackground();
  EXPECT_EQ(LastSummary(), identity + "}");
}

}  // namespace
