/*
 * Converts text both ways through UTF-16 units, mending invalid parts before the checked library
 * functions see them, since those throw on bad input.
 */
#include "hosts/jni/java_strings.h"

#include <utf8.h>

#include <iterator>
#include <vector>

namespace {

constexpr jchar kReplacement = 0xFFFD;

// The top six bits tell the halves apart: U+1F600 is D83D DE00, and D83D & FC00 gives D800.
bool IsLead(jchar unit) { return (unit & 0xFC00) == 0xD800; }
bool IsTrail(jchar unit) { return (unit & 0xFC00) == 0xDC00; }

void ReplaceLoneSurrogates(std::vector<jchar>& units) {
  for (size_t at = 0; at < units.size(); ++at) {
    if (IsLead(units[at]) && at + 1 < units.size() && IsTrail(units[at + 1])) {
      // Skips the trail, which would otherwise count as lone on the next round.
      ++at;
    } else if (IsLead(units[at]) || IsTrail(units[at])) {
      units[at] = kReplacement;
    }
  }
}

}  // namespace

std::string ToUtf8(JNIEnv* env, jstring text) {
  if (!text) return {};
  const jsize length = env->GetStringLength(text);
  std::vector<jchar> units(length);
  env->GetStringRegion(text, 0, length, units.data());
  ReplaceLoneSurrogates(units);

  std::string result;
  utf8::utf16to8(units.begin(), units.end(), std::back_inserter(result));
  return result;
}

jstring ToJava(JNIEnv* env, const std::string& text) {
  // The blank ends a character that is cut short, at which the library would throw.
  const std::string padded = text + ' ';
  std::string valid;
  utf8::replace_invalid(padded.begin(), padded.end(), std::back_inserter(valid));
  std::vector<jchar> units;
  utf8::utf8to16(valid.begin(), valid.end(), std::back_inserter(units));
  // Leaves out the blank, so empty text gives length 0.
  return env->NewString(units.data(), static_cast<jsize>(units.size() - 1));
}
