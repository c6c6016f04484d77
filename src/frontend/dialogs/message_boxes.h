#pragma once

// The small messages, each with a button that agrees and one that closes it.

#include "frontend/dialogs/generic_dialog.h"

class MessageBox : public GenericDialog {
 public:
  void Init() { Appear(); }

 protected:
  bool InitWithLayout(const char* name, std::initializer_list<std::string> excluded = {});

  // By default the button that agrees only closes the message.
  virtual void OkButtonClicked() { CloseButtonClicked(); }
  virtual void CloseButtonClicked() = 0;
};

// The tapped picture is of a pack that the player does not own.
class MessageBoxDontBought : public MessageBox {
 public:
  bool init() override;
  void Init(int pack);

 private:
  void OkButtonClicked() override;
  void CloseButtonClicked() override;

  int packUid = -1;
};

// The pack's pictures have to be downloaded first.
class MessageBoxDownload : public MessageBox {
 public:
  bool init() override;
  void Init(int pack);

 private:
  void OkButtonClicked() override;
  void CloseButtonClicked() override;

  int packUid = -1;
};

// An invitation to log in to the social network.
class MessageBoxFB : public MessageBox {
 public:
  bool init() override;
  void Init();

 private:
  void OkButtonClicked() override;
  void CloseButtonClicked() override;
};

// Every number for a photo puzzle has been given, so the player's photo cannot be added. The game says so
// itself, since the Java side of a phone need not.
class MessageBoxNoPhotoNumber : public MessageBox {
 public:
  bool init() override;

 private:
  void CloseButtonClicked() override;
};
