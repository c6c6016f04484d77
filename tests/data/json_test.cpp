/*
 * Checks the JSON layer that the saved files rest on: strict parsing, reading with a fallback,
 * building and writing. A document is always an object, and a value of the wrong type or range
 * reads as if it were not there. Most cases go from text to a document and back, since a save must
 * survive that trip unchanged.
 */
#include "data/json.h"

#include <cmath>
#include <random>

#include "engine/files/files.h"
#include "support/engine_test.h"

namespace {

using Json = EngineTest;

TEST_F(Json, OnlyOneWholeObjectParses) {
  for (const char* text :
       {"", " ", "[]", "7", "null", "{", R"({"a":1} x)", R"({"a":1}{})", R"({"a":NaN})", R"({"a":[1,]})"}) {
    json::Document document;
    // The old member shows that a failed parse leaves an empty object and not the former content.
    json::Builder(document).Add("old", 1);
    EXPECT_FALSE(json::Parse(text, &document)) << text;
    EXPECT_EQ(json::ToText(document), "{}") << text;
  }
}

TEST_F(Json, AnyDepthIsReadAndWrittenBack) {
  // At this depth a parser, writer or destructor that recursed once per level would be likely to
  // run out of stack.
  constexpr size_t kDepth = 300'000;
  const std::string text =
      R"({"a":)" + std::string(kDepth, '[') + R"({"b":"c"},1.5)" + std::string(kDepth, ']') + "}";
  json::Document document;
  ASSERT_TRUE(json::Parse(text, &document));
  // Comparing inside EXPECT_TRUE keeps a failure from printing 600,000 brackets.
  EXPECT_TRUE(json::ToText(document) == text);
}

TEST_F(Json, AValueThatDoesNotFitCountsAsAbsent) {
  json::Document document;
  ASSERT_TRUE(json::Parse(
      R"({"text":"7","half":1.5,"wide":4294967296,"huge":1e300,"beyond":99999999999999999999,"tiny":1e-99999999999,"one":1})",
      &document));
  for (const char* key : {"text", "half", "wide", "huge", "beyond", "tiny", "missing"}) {
    EXPECT_EQ(json::Get(document, key, -1), -1) << key;
  }
  // 4294967296 is 2^32, too wide for an int but fine for 64 bits, so the type asked for decides
  // whether the value is there.
  EXPECT_EQ(json::Get<int64_t>(document, "wide"), 4294967296);
  EXPECT_EQ(json::Get<int64_t>(document, "beyond", -1), -1);
  EXPECT_EQ(json::Get(document, "huge", -1.0f), -1);
  EXPECT_EQ(json::Get(document, "one", -1.0f), 1);
  EXPECT_FALSE(json::Get(document, "one", false));
  EXPECT_TRUE(json::Elements(document, "text").empty());
  EXPECT_EQ(json::Find(*json::Find(document, "one"), "inner"), nullptr);

  int value = -1;
  // Both bounds are inclusive, and a value outside them leaves the output variable untouched.
  EXPECT_FALSE(json::ReadInRange(document, "one", 2, 9, &value));
  EXPECT_EQ(value, -1);
  EXPECT_TRUE(json::ReadInRange(document, "one", 1, 1, &value));
}

TEST_F(Json, NumbersComeBackToTheLastDigit) {
  // A fixed seed makes a failure repeatable.
  std::mt19937_64 random(1);
  for (int i = 0; i < 2000; ++i) {
    const double number = std::uniform_real_distribution(-1e6, 1e6)(random);
    json::Document written, read;
    json::Builder(written).Add("n", number);
    json::Parse(json::ToText(written), &read);
    ASSERT_EQ(json::Get<double>(read, "n"), number);
  }
}

TEST_F(Json, ADocumentWithANaNNeverReplacesAFile) {
  const std::string path = engine::files::writablePath() + "file.txt";
  json::Document document;
  json::Builder(document).OpenObject("a").Add("text", "x\"y").AddArray("list").Append(true).Append(2.0f);
  ASSERT_TRUE(json::WriteFile(path, document));

  json::Builder(document).OpenObject("a").Add("bad", NAN);
  EXPECT_FALSE(json::WriteFile(path, document));
  // The file still holds the first document, so the refusal comes before anything on disk is
  // changed.
  EXPECT_EQ(engine::files::read(path), R"({"a":{"text":"x\"y","list":[true,2.0]}})");
}

}  // namespace
