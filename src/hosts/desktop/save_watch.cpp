#include "hosts/desktop/save_watch.h"

#include "engine/files/files.h"
#include "hosts/desktop/notice.h"

using Message = Notice::Message;

void SaveWatch::Ended(bool written) {
  if (!written && !failing) Notice::Show(Message::SaveFailed, engine::files::writablePath());
  failing = !written;
  if (written) toldAtClose = false;
}

bool SaveWatch::MayClose() {
  if (!failing || toldAtClose) return true;
  toldAtClose = true;
  Notice::Show(Message::SaveFailedAtClose, engine::files::writablePath());
  return false;
}
