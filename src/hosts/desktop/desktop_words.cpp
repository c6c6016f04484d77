#include "hosts/desktop/desktop_words.h"

#include "ui/lang_manager.h"

namespace {

struct HostRow {
  int row;
  int hostRow;
};

// Each phone row that asks for a tap, a touch or a finger, and the row that says the same of the mouse.
constexpr HostRow kMouseRows[] = {
    {360, 608},  // the welcome: a click opens a pack
    {362, 609},  // the preview: a click on Play
    {364, 607},  // turning: the right button held and the mouse moved sideways, not a second finger
    {259, 611},  // the area hint: a click on a spot
};

}  // namespace

void UseDesktopWords() {
  for (const auto [row, hostRow] : kMouseRows) LangManager::GetInstance()->UseHostRow(row, hostRow);
}
