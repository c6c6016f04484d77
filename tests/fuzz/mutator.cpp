/*
 * Changes text by looking for runs of digits or letters and for separators, without parsing it, so
 * one set of rules serves both JSON and XML. Callers pass the text by value and get the changed
 * copy back. All chance comes from the Dice that is handed in, so the same dice and text give the
 * same result.
 */
#include "fuzz/mutator.h"

#include <cctype>
#include <string_view>

namespace {

// Many sit at the edges of number types. 2147483648 is one more than an int holds, 4294967297
// turns into 1 when cut to 32 bits, and 1e308 fits a double but not a float.
constexpr const char* kAwkwardNumbers[] = {"0",
                                           "1",
                                           "-1",
                                           "2",
                                           "3",
                                           "7",
                                           "0.5",
                                           "255",
                                           "10000",
                                           "11000",
                                           "99999999",
                                           "-99999999",
                                           "2147483647",
                                           "-2147483648",
                                           "1e-30",
                                           "3e38",
                                           "-3e38",
                                           "2147483648",
                                           "4294967297",
                                           "1e308",
                                           "-1e308",
                                           "9223372036854775807",
                                           "-9223372036854775808"};
constexpr const char* kAwkwardOthers[] = {
    "",         "null", "true",    "false",          "[]",  "{}", "nan", "inf", "%s%n",
    "../../up", "\xff", "\\u0000", "\\ud83d\\ude00", "\"\""};

struct Span {
  size_t at;
  size_t length;
};

bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
// The point and the minus belong to a number, so -0.5 is replaced as a whole. An exponent splits
// it: 1e-30 gives the runs 1 and -30.
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-'; }

std::vector<Span> RunsOf(const std::string& text, bool (*belongs)(char)) {
  std::vector<Span> runs;
  for (size_t i = 0; i < text.size(); ++i) {
    if (!belongs(text[i])) continue;
    // A run is opened with length 0 at its first character, and the line below counts that
    // character like the rest. For digits, a12,-3 gives the runs {1, 2} and {4, 2}.
    if (i == 0 || !belongs(text[i - 1])) runs.push_back({i, 0});
    ++runs.back().length;
  }
  return runs;
}

// From one separator up to the next of its kind.
Span Clause(const std::string& text, Dice& dice) {
  // In a,b,c a start at 0 finds the comma at 1 and the next at 3, so the clause is ",b". Dropping
  // it leaves a,c and doubling it gives a,b,b,c. Without a second separator the span is empty, and
  // replacing it changes nothing.
  const size_t at = text.find_first_of(",{< ", dice.Below(text.size()));
  const size_t end = at == text.npos ? at : text.find(text[at], at + 1);
  return end == text.npos ? Span{0, 0} : Span{at, end - at};
}

void DropOrDouble(std::string& text, Span span, Dice& dice) {
  const std::string part = text.substr(span.at, span.length);
  text.replace(span.at, span.length, dice.OneIn(2) ? "" : part + part);
}

void MutateOneValue(std::string& text, Dice& dice) {
  if (dice.OneIn(6)) return DropOrDouble(text, Clause(text, dice), dice);
  const bool number = !dice.OneIn(5);
  const std::vector<Span> runs = RunsOf(text, number ? IsDigit : IsLetter);
  if (runs.empty()) return;

  const Span run = dice.Pick(runs);
  const Span other = dice.Pick(runs);
  std::string value = number && !dice.OneIn(12) ? dice.Pick(kAwkwardNumbers) : dice.Pick(kAwkwardOthers);
  // A value from elsewhere in the same text is often plausible where it lands, such as the uid of
  // another pack.
  if (dice.OneIn(5)) value = text.substr(other.at, other.length);
  // Comes after the other choices and overrides them, so a flag is flipped and remains a valid
  // flag.
  if (text.compare(run.at, run.length, "true") == 0) value = "false";
  if (text.compare(run.at, run.length, "false") == 0) value = "true";
  text.replace(run.at, run.length, value);
}

}  // namespace

std::string MutateValues(std::string text, Dice& dice) {
  // Makes 1, 2, 4 or 8 changes, and stops early once the text is empty, as there is no position
  // left to draw.
  for (int changes = 1 << dice.Below(4); changes > 0 && !text.empty(); --changes) MutateOneValue(text, dice);
  return text;
}

std::string MutateBytes(std::string bytes, Dice& dice) {
  for (int changes = dice.Roll(1, 3); changes > 0 && !bytes.empty(); --changes) {
    const size_t at = dice.Below(bytes.size());
    if (dice.OneIn(4)) {
      // The + 1 lets the stretch reach the end: at position 7 of 10 bytes its length is 0 to 3.
      DropOrDouble(bytes, {at, dice.Below(bytes.size() - at + 1)}, dice);
    } else {
      bytes[at] = static_cast<char>(dice.Below(256));
    }
  }
  return bytes;
}

std::set<std::string> DictionaryOf(const std::vector<std::string>& samples) {
  constexpr size_t kLongestName = 20;
  std::set<std::string> words(std::begin(kAwkwardNumbers), std::end(kAwkwardNumbers));
  words.insert(std::begin(kAwkwardOthers), std::end(kAwkwardOthers));
  words.erase("");
  for (const std::string& sample : samples) {
    for (const Span run : RunsOf(sample, IsLetter)) {
      // Names are recognised by what follows them: a quote, =, >, a dot or a space. For a run at
      // the very end the index equals the size, where a std::string yields a null character, and
      // that is not among them.
      const bool isName =
          std::string_view("\"=>. ").find(sample[run.at + run.length]) != std::string_view::npos;
      if (isName && run.length <= kLongestName) words.insert(sample.substr(run.at, run.length));
    }
  }
  return words;
}
