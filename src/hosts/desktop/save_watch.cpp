#include "hosts/desktop/save_watch.h"

#include "hosts/desktop/notice.h"

using Message = Notice::Message;

void SaveWatch::Ended(bool written) {
  // Every save that fails has a write that failed, the latest of them its own.
  if (!written) failure = engine::files::lastWriteFailure();
  if (!written && !failing) Notice::ShowWriteFailure(Message::SaveFailed, failure);
  failing = !written;
  if (written) toldAtClose = false;
}

bool SaveWatch::MayClose() {
  if (!failing || toldAtClose) return true;
  toldAtClose = true;
  Notice::ShowWriteFailure(Message::SaveFailedAtClose, failure);
  return false;
}
