/*
 * Builds each small message from a named layout and ties its two buttons to a pair of virtual
 * handlers, so that a subclass only says what agreeing and closing do. Closing goes through the
 * main scene. Where agreeing leads further, to a download or a login, the message is closed first.
 */
#include "frontend/dialogs/message_boxes.h"

#include "data/profile.h"
#include "frontend/app/platform_wrapper.h"
#include "frontend/app/sound_manager.h"
#include "frontend/scene/main_scene.h"
#include "ui/layout/mox_layout.h"

bool MessageBox::InitWithLayout(const char* name, std::initializer_list<std::string> excluded) {
  GenericDialog::init();
  BuildLayout(name, excluded);
  WidenContent();
  // The handlers are virtual, so these pointers reach the subclass's overrides.
  layout->SetButtonCallback("BUTTON_OK", this, &MessageBox::OkButtonClicked);
  layout->SetButtonCallback("BUTTON_CLOSE", this, &MessageBox::CloseButtonClicked);
  return true;
}

bool MessageBoxDontBought::init() { return InitWithLayout("Message_notbought"); }

void MessageBoxDontBought::Init(int pack) {
  packUid = pack;
  Appear();
}

void MessageBoxDontBought::OkButtonClicked() { CloseButtonClicked(); }

void MessageBoxDontBought::CloseButtonClicked() { MainScene::instance->CloseMessageBoxDontBought(); }

bool MessageBoxDownload::init() { return InitWithLayout("Message_download"); }

void MessageBoxDownload::Init(int pack) {
  packUid = pack;
  Appear();
}

void MessageBoxDownload::OkButtonClicked() {
  // This also plays the click, which is why no sound is played here.
  CloseButtonClicked();
  MainScene::instance->ShowDownloadDialog(packUid);
}

void MessageBoxDownload::CloseButtonClicked() {
  SoundManager::PlaySound(sndButtonClick);
  MainScene::instance->CloseMessageBoxDownload();
}

bool MessageBoxFB::init() {
  // The time is taken when the message is made, whatever the player then answers.
  Profile::GetInstance()->fbMessageTime = engine::now();
  // Two messages share this layout: this one leaves out the photos' part, and
  // MessageBoxNoPhotoNumber the invitation's.
  return InitWithLayout("Message_FB", {"photos"});
}

void MessageBoxFB::Init() { Appear(); }

void MessageBoxFB::OkButtonClicked() {
  CloseButtonClicked();
  PlatformWrapper::GetInstance()->FacebookLoginIfNeeded();
}

void MessageBoxFB::CloseButtonClicked() { MainScene::instance->CloseMessageFB(); }

// The invitation's panel, with words of its own.
bool MessageBoxNoPhotoNumber::init() { return InitWithLayout("Message_FB", {"invitation"}); }

void MessageBoxNoPhotoNumber::CloseButtonClicked() { MainScene::instance->CloseMessageNoPhotoNumber(); }
