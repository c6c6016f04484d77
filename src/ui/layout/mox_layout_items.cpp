/*
 * Shows a label's language row; "%2 of %1" becomes "%s of %s", so the numbers no longer order the
 * arguments.
 */
#include "ui/layout/mox_layout_items.h"

#include "ui/lang_manager.h"
#include "ui/mox_helpers.h"

void MOXLayoutLabel::ShowRow() {
  text = LangManager::GetInstance()->GetWord(rowKey);
  for (const char* placeholder : {"%1", "%2", "%3"}) MOXHelpers::ReplaceString(text, placeholder, "%s");
  MOXHelpers::ReplaceString(text, "<br>", "\n");
  SetString(text);
}
