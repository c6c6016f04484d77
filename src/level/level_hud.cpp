// The HUD: its counters, the level menu and the framed picture.

#include <array>
#include <span>

#include "data/profile.h"
#include "data/puzzle_pack.h"
#include "engine/base/log.h"
#include "frontend/app/sound_manager.h"
#include "frontend/scene/main_scene.h"
#include "frontend/scene/pictures.h"
#include "level/framed_pic.h"
#include "level/level_layer.h"
#include "level/puzzle_region.h"
#include "ui/layout/mox_layout.h"
#include "ui/mox_helpers.h"
#include "ui/widgets/resizeable_sprite.h"

using engine::Vec2;

namespace {

// This z order counts among the children of `hudNode`, while the framed picture's counts among the
// layer's own children, so the two values are not compared with each other.
constexpr int kLayoutZ = 99;
constexpr int kFramedPicZ = 1001;
constexpr float kFramedPicShare = 0.4f;  // of the window

constexpr Vec2 kSliderOffset{-5, -5};
constexpr float kSliderScale = 0.8f;

// The coin and the amount behind it are centred together in a box.
constexpr int kCoinBoxWidth = 110;
// With the width above, the box runs from -65 to 45 in the space of the coin's parent.
constexpr int kCoinBoxLeft = -65;

}  // namespace

// The HUD may not be built yet, so a null layout only leaves the clock out. The strip has no such
// check and must exist.
ShownBoxes LevelLayer::ScreenShows() const {
  ShownBoxes boxes = LayersStackChild::ScreenShows();
  if (const engine::Node* clock = buttonsLayout ? buttonsLayout->GetLayoutItem("TEXT_TIME") : nullptr)
    boxes.push_back(clock->getParent()->getWorldBox());
  boxes.push_back(newZoneNode->getWorldBox());
  for (const PuzzleRegion* piece : regions) {
    // Waiting pieces are already covered by the strip's box, and pieces not handed out yet are
    // left out.
    if (piece->isPlaced || (piece->inUse && !piece->inNewZone))
      boxes.push_back(piece->imageSprite->getWorldBox());
  }
  return boxes;
}

// The order matters: the layout must exist before anything is looked up in it, and both the
// buttons and the groups must be set before `HideLevelMenu`, which goes through them without null
// checks.
void LevelLayer::BuildHud() {
  buttonsLayout = MOXLayout::Create("LevelButtons", {"bg", "music"});
  buttonsLayout->SnapToLeft("GROUP_LEFT");
  buttonsLayout->SnapToCenter("GROUP_CENTER");
  buttonsLayout->SnapToRight("GROUP_MENU");
  buttonsLayout->SetString("TEXT_TIME", "");
  hudNode->addChild(buttonsLayout, kLayoutZ);
  BindHudButtons();
  AddSoundSlider();
  FitCaptions(buttonsLayout);

  levelMenuGroup = buttonsLayout->GetLayoutItem("GROUP_BUTTONS");
  hintsMenuGroup = buttonsLayout->GetLayoutItem("GROUP_HINTS");
  strikeGroup = buttonsLayout->GetLayoutItem("GROUP_STRIKE");
  comboText = buttonsLayout->GetLabel("TEXT_COMBO");

  strikeGroup->setVisible(false);
  HideLevelMenu();
  ForceHideHintsMenu();
  HideHintsMenu();
  UpdateCoins();
  UpdateScore();
}

// Turns the plate from a column (time above score) into a row twice as wide, but only if the
// column overlaps the picture's frame and the row would not. Otherwise the layout stays as it is.
void LevelLayer::ArrangeClock() {
  auto* plate = static_cast<ResizeableSprite*>(buttonsLayout->GetLayoutItem("PIC_CLOCKBASE"));
  const engine::Size size = plate->getContentSize();
  const engine::Rect column = plate->getWorldBox();
  const engine::Rect frame = GetFrameBox();
  if (!column.intersects(frame)) return;

  // The star and the score go beside the clock and the time, under the same top edge.
  const std::array<Node*, 2> clock{buttonsLayout->GetLayoutItem("PIC_CLOCK"),
                                   buttonsLayout->GetLabel("TEXT_TIME")};
  const std::array<Node*, 2> score{buttonsLayout->GetLayoutItem("PIC_STAR"),
                                   buttonsLayout->GetLabel("TEXT_SCORE")};
  // How far the time stands above the score, which is also the height the plate loses. With a
  // plate of 100 by 160, the time at 110 and the score at 50, the step is 60 and the row measures
  // 200 by 100.
  const float pairStep = clock[1]->getPositionY() - score[1]->getPositionY();
  const float scale = column.width / size.width;
  const engine::Size row(2 * size.width, size.height - pairStep);
  // The row keeps the column's left and top edges. `scale` converts the plate's own units to the
  // window's, in which the frame is given.
  const engine::Rect rowBox(column.x, column.maxY() - row.height * scale, row.width * scale,
                            row.height * scale);
  if (rowBox.intersects(frame)) return;

  // Positions on the plate count from its lower left corner, which rises by `pairStep` as the
  // plate gets shorter. Lowering the clock and the time by that much keeps them where they were in
  // the window, and the score, left at its old value, rises to their height.
  for (Node* item : clock) item->setPositionY(item->getPositionY() - pairStep);
  for (Node* item : score) item->setPositionX(item->getPositionX() + size.width);
  plate->ResizeSprite(row.width, row.height);
  // Resizing spreads from the plate's middle, so half of each change is added to bring the left
  // and top edges back.
  plate->setPosition(plate->getPosition() + Vec2(size.width / 2, pairStep / 2));
}

// Asks the nodes themselves rather than the `...MenuShown` flags. A group that is still null
// counts as closed, so this may be called before `BuildHud`.
bool LevelLayer::IsMenuOpen() const {
  return (levelMenuGroup && levelMenuGroup->isVisible()) || (hintsMenuGroup && hintsMenuGroup->isVisible());
}

void LevelLayer::BindHudButtons() {
  const auto bind = [this](const char* handle, void (LevelLayer::*handler)()) {
    return buttonsLayout->SetButtonCallback(handle, this, handler);
  };
  bind("BUTTON_COINS", &LevelLayer::CoinsButtonClicked);
  // The order is relied on: `SetLevelMenuShown` skips the first `kHintsMenuSize` entries and
  // switches the rest, and `picButton` is taken by index below. A new button must go into its own
  // menu's part, and one for the hints menu changes that constant too.
  menuButtons = {bind("BUTTON_PIC2", &LevelLayer::FramedPicButtonClicked),
                 bind("BUTTON_PIC", &LevelLayer::PicButtonClicked),
                 bind("BUTTON_HINT1", &LevelLayer::MenuHint1ButtonClicked),
                 bind("BUTTON_HINT2", &LevelLayer::MenuHint2ButtonClicked),
                 bind("BUTTON_EXIT", &LevelLayer::MenuExitButtonClicked),
                 bind("BUTTON_BACKGROUND", &LevelLayer::BgButtonClicked),
                 bind("BUTTON_MENUCLOSE", &LevelLayer::MenuLevelMenuCloseClicked)};
  menuButton = bind("BUTTON_MENU", &LevelLayer::MenuButtonClicked);
  hintsButton = bind("BUTTON_HINTS", &LevelLayer::HintsButtonClicked);
  picButton = menuButtons[1];
  for (MOXLayoutButton* toggle : {menuButton, hintsButton, picButton}) toggle->checkable = true;
}

void LevelLayer::AddSoundSlider() {
  Node* group = buttonsLayout->GetLayoutItem("GROUP_SOUNDSLIDER");
  soundSlider = SpriteOrBlank("gfx/ui/SliderBg.png");
  group->addChild(soundSlider);
  soundSlider->setPosition(group->getContentSize().center() + kSliderOffset);
  soundSlider->setScale(kSliderScale);

  soundSliderFill = AddSliderFill(soundSlider);
  const engine::Size bar = soundSlider->getContentSize();
  soundKnob = SpriteOrBlank("gfx/ui/SliderKnob.png");
  soundSlider->addChild(soundKnob);
  // The knob is the slider's child, so its place is in the bar's unscaled units: volume 0.25 on a
  // bar 200 wide gives x = 50. The fill reaches up to the knob and is therefore updated after it.
  soundKnob->setPosition(Profile::GetInstance()->soundVol * bar.width, bar.height / 2);
  ShowSliderLevel(soundSliderFill, soundKnob);
}

void LevelLayer::FitCaptions(const MOXLayout* layout) {
  for (Node* item : layout->GetItems()) {
    auto* label = dynamic_cast<MOXLayoutLabel*>(item);
    // A label without a width of its own has no limit to fit and is left alone.
    if (label && label->GetWidth() > 0) label->ShrinkToWidth(static_cast<float>(label->GetWidth()));
  }
}

void LevelLayer::UpdateScore() {
  // The text is fitted again on each update, because its length changes with the score.
  buttonsLayout->SetString("TEXT_SCORE", engine::format("%.0f", levelScore))->ScaleToWrapWidth();
}

void LevelLayer::UpdateCoins() {
  const auto coins = static_cast<int64_t>(Profile::GetInstance()->coins);
  MOXFont* label = buttonsLayout->SetString("TEXT_COINS", Defines::FormatNumber(coins));
  const float textWidth = label->realSize.width * label->ScaleToWrapWidth();

  // The label is the coin's child, so it shares the coin's scale and moves with it.
  Node* coin = buttonsLayout->GetLayoutItem("PIC_COIN");
  // A coin 40 wide with 60 of text at scale 0.8 takes 80 units, which leaves 30 of the box's 110,
  // so x = -65 + 15 = -50. A pair wider than the box sticks out on both sides alike.
  const int width = static_cast<int>((coin->getContentSize().width + textWidth) * coin->getScaleX());
  const int x = kCoinBoxLeft + (kCoinBoxWidth - width) / 2;  // in whole units, as the layout places it
  coin->setPositionX(static_cast<float>(x));
}

void LevelLayer::CoinsButtonClicked() {
  SoundManager::PlaySound(sndButtonClick);
  MainScene::instance->ShowMoneyDialog();
}

void LevelLayer::MenuButtonClicked() {
  SoundManager::PlaySound(sndButtonClick);
  if (levelMenuShown) {
    HideLevelMenu();
  } else {
    ShowLevelMenu();
  }
}

void LevelLayer::MenuLevelMenuCloseClicked() {
  SoundManager::PlaySound(sndButtonClick);
  HideLevelMenu();
}

void LevelLayer::BgButtonClicked() {
  HideLevelMenu();
  MainScene::instance->ShowBgsSlider();
}

void LevelLayer::MenuExitButtonClicked() {
  MainScene::instance->HideTutorialLayer();
  SoundManager::PlaySound(sndButtonClick);
  // Saving comes before `ReturnToMenu`, which closes the level. A solved puzzle is not written as
  // a board in progress.
  if (!IsSolved()) SaveProgress();
  ReturnToMenu();
}

void LevelLayer::ShowLevelMenu() {
  // The hints menu closes first, so that the two menus do not lie open together.
  HideHintsMenu();
  SetLevelMenuShown(true);
}

void LevelLayer::HideLevelMenu() {
  SetLevelMenuShown(false);
  // A drag of the volume knob ends with the menu that holds the slider.
  soundSliderDragged = false;
}

// The one place that changes the level menu's state: the group's visibility, its three buttons,
// the flag and the menu button's check mark change together. `MenuButtonClicked` decides by the
// flag, so setting any of them elsewhere would put them out of step.
void LevelLayer::SetLevelMenuShown(bool shown) {
  levelMenuGroup->setVisible(shown);
  for (MOXLayoutButton* button : std::span(menuButtons).subspan(kHintsMenuSize)) button->SetAvailable(shown);
  levelMenuShown = shown;
  menuButton->SetChecked(shown);
}

void LevelLayer::FramedPicButtonClicked() {
  SoundManager::PlaySound(sndButtonClick);
  // Hiding keeps the node, and the next click shows the same one again.
  if (framedPic && framedPic->shown) {
    framedPic->Hide();
  } else {
    ShowFramedPic();
  }
  HideHintsMenu();
}

// The fallback borrows the texture of `pictureSprite`, so the level's picture must be loaded by
// then.
void LevelLayer::InitFramedPic() {
  framedPic = engine::create<FramedPic>();
  framedPic->Init(GetPack().GetLocalThumbPath(picUid));
  // Without a thumbnail the puzzle's own picture serves.
  if (!framedPic->picture->getTexture()) framedPic->picture->setTexture(pictureSprite->getTexture());
  addChild(framedPic, kFramedPicZ);
}

// Size and place are set only when the node is created. In a window of 1000 by 600 the picture is
// fitted into 400 by 240, and later calls just show it again.
void LevelLayer::ShowFramedPic() {
  if (!framedPic) {
    InitFramedPic();
    framedPic->FitInto(engine::windowSize() * kFramedPicShare);
    framedPic->setPosition(engine::windowSize().center());
  }
  framedPic->setVisible(true);
  framedPic->shown = true;
}

// Null is accepted. The pointer is passed by value, so a caller that keeps its own copy must clear
// it.
void LevelLayer::KillNode(Node* node) {
  if (node) node->removeFromParent();
}
