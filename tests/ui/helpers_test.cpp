/*
 * Checks the small text helpers for splitting, number and date forms, and the language table. The
 * helper tests call static functions and need no engine, while the Languages tests start a scene
 * and go through the LangManager singleton. That table and the static currentLang outlast a call,
 * so the order of loads within a test decides what is expected.
 */
#include <gmock/gmock.h>

#include <cstdlib>
#include <ctime>
#include <limits>

#include "engine/base/calendar.h"
#include "support/engine_test.h"
#include "ui/lang_manager.h"
#include "ui/mox_helpers.h"

using ::testing::ElementsAre;

TEST(Helpers, SplitKeepsEmptyPiecesExceptAfterAFinalSeparator) {
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"", {}}, {"|", {""}}, {"a|", {"a"}}, {"|a", {"", "a"}}, {"a|| b", {"a", "", " b"}}};
  for (const auto& [text, pieces] : cases) EXPECT_EQ(MOXHelpers::SplitString(text, '|'), pieces) << text;

  float numbers[3] = {7, 7, 255};
  MOXHelpers::SplitString("1.5x?", 'x', numbers);
  // The piece "?" is no number and writes 0 over the 7; the third place has no piece and keeps its
  // 255. Below, pieces beyond the array are dropped.
  EXPECT_THAT(numbers, ElementsAre(1.5f, 0, 255));
  MOXHelpers::SplitString("1|2|3|4|5", '|', numbers);
  EXPECT_THAT(numbers, ElementsAre(1, 2, 3));
}

// The first %d, %ld or %i takes the number and later ones stay as text. %% becomes one percent
// sign, and other conversions such as %s are copied.
TEST(Helpers, ARowTakesItsNumberButNeverActsAsAFormat) {
  const std::pair<const char*, const char*> cases[] = {
      {"Packs: %d", "Packs: 42"},     {"%ld pictures", "42 pictures"}, {"%d%% of %d", "42% of %d"},
      {"%s%n%x %i %", "%s%n%x 42 %"}, {"%%d is text", "%d is text"},   {"no number", "no number"}};
  for (const auto& [row, text] : cases) EXPECT_EQ(MOXHelpers::FillNumber(row, 42), text);
}

TEST(Helpers, FixedForms) {
  EXPECT_EQ(MOXHelpers::GetSDPicName("a.b.png"), "a.b-sd.png");
  EXPECT_EQ(MOXHelpers::GetSDPicName("plain"), "plain");

  const std::pair<float, const char*> durations[] = {
      {-5, "00:00"}, {59.9f, "00:59"}, {3599, "59:59"}, {3600, "1:00:00"}, {360061, "100:01:01"}};
  // Fractions of a second are cut, not rounded. Hours appear from 3600 on and are not padded:
  // 360061 is 100 hours and 61 seconds.
  for (const auto& [seconds, text] : durations) EXPECT_EQ(MOXHelpers::SecondsToFullTimeString(seconds), text);
  EXPECT_EQ(MOXHelpers::SecondsToFullTimeString(std::numeric_limits<float>::quiet_NaN()), "00:00");

  const std::pair<int64_t, const char*> amounts[] = {
      {0, "0"}, {999, "999"}, {1000, "1'000"}, {123456, "123'456"}, {1234567, "1'234'567"}, {-100, "-100"}};
  for (const auto& [amount, text] : amounts) EXPECT_EQ(Defines::FormatNumber(amount), text);
}

TEST(Helpers, DatesAreLocal) {
  // POSIX counts zones westwards, so -2 means two hours ahead of UTC and the time falls on the
  // next day.
  setenv("TZ", "EAST-2", 1);
  tzset();
  constexpr int64_t kLateOnMarchFourth = 1709593449;  // 23:04:09 UTC
  engine::setCalendar(kLateOnMarchFourth);
  EXPECT_EQ(MOXHelpers::GetDDMMYYYY(), "05-03-2024");
  EXPECT_EQ(MOXHelpers::TimestampToString(kLateOnMarchFourth), "05-03-2024, 01:04:09");
}

using Languages = EngineTest;

TEST_F(Languages, RowsGoByPositionAndKeepTheirTextWhereALanguageHasNone) {
  StartScene();
  AddAsset("Lang/strings.csv", "row;en;de;fr\n9;Yes;Ja\n\n;x\n;Short\n;Gone;;Parti");
  LangManager& table = *LangManager::GetInstance();
  const auto rowsIn = [&](const char* code) {
    LangManager::currentLang = code;
    table.Load();
    return std::vector{table.GetWord("000"), table.GetWord("002"), table.GetWord("003"),
                       table.GetWord("004")};
  };
  // Row 003 has no German cell and keeps "Short" from the English load before it, while the empty
  // cell in row 004 clears "Gone". An unknown code matches no column and changes nothing. The 9 in
  // the first column is not used as a row number.
  EXPECT_THAT(rowsIn("en"), ElementsAre("Yes", "", "Short", "Gone"));
  EXPECT_THAT(rowsIn("de"), ElementsAre("Ja", "", "Short", ""));
  EXPECT_THAT(rowsIn("xx"), ElementsAre("Ja", "", "Short", ""));
}

TEST_F(Languages, CodesAndNames) {
  StartScene();
  LangManager& table = *LangManager::GetInstance();
  table.SetLangByCode("pt");
  // Portuguese is the last language, so the next one wraps round to the first.
  EXPECT_EQ(table.GetNextLang(), "en");
  table.SetLangByCode("sv");
  // An unknown code falls back to English here, whereas the direct assignment at the end of this
  // test skips that step and has no next language.
  EXPECT_EQ(LangManager::currentLang, "en");
  EXPECT_EQ(table.GetNextLang(), "es");

  table.Load();
  const std::pair<const char*, const char*> rows[] = {
      {"en", "078"}, {"pt", "085"}, {"el", "092"}, {"ro", "097"}};
  for (const auto& [code, row] : rows) {
    EXPECT_NE(table.GetLangRepr(code), "");
    EXPECT_EQ(table.GetLangRepr(code), table.GetWord(row));
  }
  EXPECT_EQ(table.GetLangRepr("eng"), "");
  LangManager::currentLang = "xx";
  EXPECT_EQ(table.GetNextLang(), "");
}
