/*
 * Pins down the edge cases of the base library: strings, bounded text helpers, seeded random
 * numbers, base64, 3x3 matrices and line-based text files. Most expectations are exact texts or
 * numbers, so a change in rounding, truncation or order shows up here. The tests share no state
 * but the fixture of the file test, which writes a file and reads it back through the same object.
 */
#include <gmock/gmock.h>

#include <climits>
#include <cmath>

#include "core/base/base64.h"
#include "core/base/eng_file.h"
#include "core/base/eng_quad.h"
#include "core/particle_fixture.h"
#include "engine/files/files.h"

using testing::ElementsAre;
using String = BaseString<char>;

namespace {

TEST(BaseString, SplitsOntoTheEndOfAnArray) {
  const struct {
    const char* text;
    StringArray withoutEmpty, withEmpty;
  } cases[] = {{"", {}, {""}}, {"a|", {"a"}, {"a", ""}}, {"|a||b", {"a", "b"}, {"", "a", "", "b"}}};
  for (const auto& [text, withoutEmpty, withEmpty] : cases) {
    StringArray dropped, kept;
    EXPECT_EQ(String(text).Split('|', dropped), std::ssize(withoutEmpty));
    String(text).Split('|', kept, 5, true);
    EXPECT_EQ(dropped, withoutEmpty);
    EXPECT_EQ(kept, withEmpty);
  }
  StringArray parts;
  parts << "x|y";
  // The source is an element of the array being filled, so Split must cope with the array moving
  // its elements as it grows. It returns the 2 parts added, not the new size of 3.
  EXPECT_EQ(parts[0].Split('|', parts), 2);
  EXPECT_THAT(parts, ElementsAre("x|y", "x", "y"));
}

TEST(BaseString, FindsTrimsAndReplaces) {
  EXPECT_EQ(String("xxaxbxx").Trim('x'), "axb");
  EXPECT_EQ(String("xxxx").Trim('x'), "");
  EXPECT_EQ(String("abcb").Find("b", 2), 3);
  // An empty text is found even at the very end, index 4, but not beyond it.
  EXPECT_EQ(String("abcb").Find("", 4), 4);
  EXPECT_EQ(String("abcb").Find("", 5), -1);
  EXPECT_EQ(String("abcb").Find("a", -1), -1);

  String text = "aba";
  // What was put in is not searched again, or replacing "a" by "aa" would not end.
  EXPECT_EQ(text.Replace("a", "aa"), 2);
  EXPECT_EQ(text.Replace("", "z"), 0);
  EXPECT_EQ(text, "aabaa");
  // Cuts at the last match: "aabaa" becomes "aab", where the first match would leave nothing.
  EXPECT_TRUE(text.TrimRightAtFind("aa"));
  EXPECT_FALSE(text.TrimRightAtFind("z"));
  EXPECT_EQ(text + String("c\0d", 3), "aabc");
  // The lowest number is filled first: 7 goes to both %2, -1 to %3, and 5 leaves %9 as it is.
  EXPECT_EQ(String("%3 %2 %2 %9").arg(7).arg(-1).arg(5), "-1 7 7 %9");
}

TEST(BaseString, WritesWholeFloatsAsIntegers) {
  // Whole values are written as an int, so those out of its range stop at its ends; others get six
  // decimals.
  const std::pair<float, const char*> cases[] = {{-12, "-12"},       {-0.0f, "0"},
                                                 {0.1f, "0.100000"}, {1e20f, "2147483647"},
                                                 {NAN, "nan"},       {-INFINITY, "-2147483648"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(String::FromFloat(value), text);
}

TEST(Platform, WritesNoFurtherThanTheDestination) {
  char text[5];
  wchar_t wide[5];
  Platform::string_itoa(-255, text, 5, 16);
  EXPECT_STREQ(text, "-ff");
  // In full this is "-1" and 31 zeros; four characters and the terminator fit. INT_MIN has no
  // positive int, so its digits cannot come from a plain negation.
  Platform::string_itoa(INT_MIN, wide, 5, 2);
  EXPECT_STREQ(wide, L"-100");
  Platform::string_itoa(9, text, 5, 17);
  EXPECT_STREQ(text, "");
  Platform::string_ftoa(1.5f, wide, 5);
  EXPECT_STREQ(wide, L"1.50");
  Platform::string_copy(text, 5, "abcdefg");
  EXPECT_STREQ(text, "abcd");
  Platform::string_ncopy(text, 5, "xy", 3);
  EXPECT_STREQ(text, "xy");
  // The result counts the characters kept, 4, where the standard snprintf would return 9.
  EXPECT_EQ(Platform::string_format(text, 5, "%s", std::string(9, 'a').c_str()), 4);
  EXPECT_EQ(Platform::string_format(wide, 5, L"%d", 1234567), 4);
  EXPECT_STREQ(wide, L"1234");
}

TEST(Platform, ComparesAndParses) {
  EXPECT_EQ(Platform::string_compare("Fire", "fIRE", false), 0);
  EXPECT_LT(Platform::string_compare("a", "AB", false), 0);
  EXPECT_NE(Platform::string_compare("a", "A", true), 0);
  // The wide form is expected to differ from the narrow one: "z" comes before the longer "aa", and
  // "a" and "A" are unequal even with `false`.
  EXPECT_EQ(Platform::string_compare(L"z", L"aa", false), -1);
  EXPECT_EQ(Platform::string_compare(L"a", L"A", false), 1);
  EXPECT_EQ(Platform::string_atoi(L" -42px"), -42);
  EXPECT_EQ(Platform::string_atof(L"2.5"), 2.5f);
}

TEST(Platform, RandomFloatsAreTheSameAfterEveryStart) {
  Platform::rand_seed(99);
  // Each value is a 23-bit integer over 2^23, which a float holds exactly, so equality is a fair
  // test. The first is 4401015 / 8388608, about 0.5246.
  for (const int mantissa : {0x432777, 0x305e6a, 0x5bfac1})
    EXPECT_EQ(Platform::rand_float(), std::ldexp(mantissa, -23));
}

TEST(Base64, GoesBothWaysAndStopsAtTheFirstStranger) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""}, {"M", "TQ=="}, {"Ma", "TWE="}, {"Many", "TWFueQ=="}, {{"\xff\0\xfe", 3}, "/wD+"}};
  for (const auto& [bytes, text] : cases) {
    EXPECT_EQ(base64_encode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()), text);
    EXPECT_EQ(base64_decode(text), bytes);
  }
  EXPECT_EQ(base64_decode("TWFu\nTWFu"), "Man");
  // A single letter after a full group holds 6 bits, too few for a byte, so it adds nothing.
  EXPECT_EQ(base64_decode("TWFuT\xe9"), "Man");
}

TEST(Matrix3, ScalesThenTurnsClockwiseThenMoves) {
  const matrix3 placed = matrix3::Transform({10, 20}, 90, {2, 3});
  const matrix3 composed =
      matrix3::Scale(2, 3).Multiply(matrix3::RotateDeg(90)).Multiply(matrix3::Translate(10, 20));
  for (const matrix3& matrix : {placed, composed}) {
    // (1, 0) is scaled to (2, 0), turned to (0, -2) and moved to (10, 18). In the chain above, the
    // leftmost matrix acts first.
    EXPECT_TRUE(IsAt(matrix.Multiply(vec2<float>(1, 0)), {10, 18}));
    EXPECT_TRUE(IsAt(matrix.Multiply(vec2<float>(0, 1)), {13, 20}));
  }
  EXPECT_TRUE(IsAt((placed * engQuad({0, 0, 10, 4}, 1)).GetCenter(), {16, 10}));

  // The determinant is 1, so the inverse has whole numbers too.
  const matrix3 skewed(1, 2, 3, 0, 1, 4, 5, 6, 0);
  EXPECT_TRUE(matrix3::Inverse(skewed).Multiply(skewed).IsIdentity());
  // Works row by row: the second row loses its 7 along the first, and then each is brought to
  // length 1.
  EXPECT_TRUE(matrix3::Orthonormalize({2, 0, 0, 7, 3, 0, 0, 0, 4}).IsIdentity());
}

using Files = ParticleTest;

TEST_F(Files, ALongLineGoesOnInTheNextWithNothingLost) {
  const std::string full(engTextFile::kLongestLine, 'x');
  const std::string path = engine::files::writablePath() + "lines.txt";
  engTextFile file(&api);
  ASSERT_TRUE(file.Open(path, engFile::OpenMode::Write));
  EXPECT_TRUE(file.Write("ab\r\n" + full + "yz\n" + full + "\r\ncd"));

  // Nothing closes the file in between, so Open itself must finish the writing for all of it to be
  // read.
  ASSERT_TRUE(file.Open(file.GetPath(), engFile::OpenMode::Read));
  std::vector<std::string> lines;
  for (String line; file.GetS(&line) > 0;) {
    lines.push_back(line);
    // Two full lines of 511 and 11 other characters, line ends included, make 1033; reading does
    // not change it.
    EXPECT_EQ(file.GetSize(), 1033);
  }
  // A full line followed by its line end gives no empty line, and the last line needs no line end.
  EXPECT_THAT(lines, ElementsAre("ab", full, "yz", full, "cd"));
  EXPECT_FALSE(file.Write("read only"));

  EXPECT_FALSE(file.Open("missing.txt", engFile::OpenMode::Read));
  EXPECT_TRUE(file.IsEOF());
}

}  // namespace
