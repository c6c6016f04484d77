#include "hosts/desktop/desktop_words.h"

#include "ui/lang_manager.h"

namespace {

// A piece turns with the right button held and the mouse moved sideways, not with a second finger.
constexpr int kTurnHintRow = 364;
constexpr int kTurnHintForMouseRow = 607;

}  // namespace

void UseDesktopWords() { LangManager::GetInstance()->UseHostRow(kTurnHintRow, kTurnHintForMouseRow); }
