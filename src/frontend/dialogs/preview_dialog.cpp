/*
 * Flies a picture from its tile to the middle of the window, then lets the player choose a cut and
 * a rotation and start, resume or restart the puzzle. One layout is rendered twice: first as an
 * easel that carries the picture, then as the controls, which are built when the flight ends. A
 * change of choice refreshes the solved marks, the buttons, the progress badge and the reward from
 * the profile. Leaving disables the dialog first, then leads back to the tile or, under the
 * loading screen, to the level.
 */
#include "frontend/dialogs/preview_dialog.h"

#include <algorithm>

#include "core/base/random.h"
#include "data/config_loader.h"
#include "data/profile.h"
#include "engine/base/log.h"
#include "frontend/app/sound_manager.h"
#include "frontend/menu/tiles/progress_label.h"
#include "frontend/menu/tiles/thumbnail_frame.h"
#include "frontend/scene/main_scene.h"
#include "frontend/scene/pictures.h"
#include "level/tutorial_layer.h"
#include "ui/layout/mox_layout.h"
#include "ui/mox_shared_settings.h"

using engine::Ease;
using engine::format;
using engine::Node;
using engine::Size;
using engine::Vec2;
namespace act = engine::act;

namespace {

// Seeds run from 0 to 29999.
constexpr int kSeeds = 30000;

constexpr float kFlightInTime = 0.35f;
constexpr float kFlightOutTime = 0.25f;
constexpr float kControlsSlideTime = 0.2f;
constexpr float kPopTime = 0.1f;
// As long as the loading dialog takes to fade its cover in. A shorter wait would let the change of
// screens show through.
constexpr float kLoadingCoverTime = 0.25f;

// In the group of the two buttons.
constexpr float kLonePlayX = 25;
constexpr float kPairedButtonX = 260;

constexpr const char* kFittedLabels[] = {"TEXT_RESTART", "TEXT_CONTINUE", "TEXT_PLAY",
                                         "TEXT_S1",      "TEXT_S2",       "TEXT_S3",
                                         "TEXT_S4",      "TEXT_S5",       "TEXT_COMPLETED"};

// Counts the node's own scale, but not that of its parents.
Size ShownSize(const Node* node) { return node->getContentSize() * node->getScale(); }

// Both parts last equally long, so the picture reaches its place and its size together.
engine::ActionPtr Flight(float duration, Vec2 place, float scale) {
  return act::spawn(act::moveTo(duration, place, Ease::SineOut),
                    act::scaleTo(duration, scale, Ease::SineOut));
}

// Overshoots to the peak and settles at the rest scale, in two steps of kPopTime each.
engine::ActionPtr Pop(float peak, float rest) {
  return act::sequence(act::scaleTo(kPopTime, peak, Ease::SineOut),
                       act::scaleTo(kPopTime, rest, Ease::SineOut));
}

// A record with a negative pack matches no option. Rotation is not compared here, so a caller that
// cares about it has to do so itself.
bool IsCutAs(const PuzzleProgress& saved, const PuzzleSettings& option) {
  return saved.pack >= 0 && saved.rows == option.rows && saved.cols == option.cols;
}

}  // namespace

bool PreviewDialog::init() {
  // Single precision can round the largest draws up to the bound itself.
  seed = std::min(static_cast<int>(RandomFraction() * kSeeds), kSeeds - 1);
  return GenericDialog::init();
}

void PreviewDialog::Init(int pack, int pic, Node* source) {
  packUid = pack;
  picUid = pic;
  sourceNode = source;

  // The picture flies in over a rendering of the layout that has none of the controls.
  MOXLayout* easel = MOXLayout::Create("PreviewDialog", {"pattern", "ok", "ok1", "ok2", "PiecesGroup",
                                                         "AwardGroup", "LoadingGroup", "PicCompleted", "bg"});
  // The easel is not stored as the dialog's layout, which stays null during the flight, so touches
  // find no button until AfterScale has run.
  addChild(easel);
  easel->SnapToCenter("GROUP_CENTER");
  easel->RepositionForResolution("GROUP_CONTENT", MOXSharedSettings::posScale);
  easel->GetLayoutItem("GROUP_CONTENT")->setZOrder(1);

  thumbnail = SpriteOrBlank(ConfigLoader::GetInstance()->GetPuzzlePack(pack)->GetLocalThumbPath(pic));
  easel->GetLayoutItem("GROUP_CENTER")->addChild(thumbnail);
  thumbFrame = ThumbnailFrame::AddTo(thumbnail);

  const Size picture = thumbnail->getContentSize();
  // The thumbnail has to be in its parent by now, because PlaceOf converts into the parent's
  // coordinates.
  thumbnail->setPosition(PlaceOf(source));
  // The picture starts at the tile's width: a tile shown 150 wide and a thumbnail 600 wide give
  // 0.25. Without a tile it grows from nothing.
  thumbnail->setScale(source ? ShownSize(source).width / picture.width : 0);

  const Node* container = easel->GetLayoutItem("GROUP_PICCONTAINER");
  Size box = container->getContentSize();
  box.width *= MOXSharedSettings::posScale.x;
  thumbnail->runAction(act::sequence(Flight(kFlightInTime, PlaceOf(container), ScaleToFit(picture, box)),
                                     act::call([this] { AfterScale(); })));

  // The tile would otherwise be seen twice, in its place and in flight. ForceClose shows it again.
  if (source) source->setVisible(false);
  SoundManager::PlaySound(sndPicOut);
}

void PreviewDialog::Enable() {
  // Once the dialog is on its way out it cannot be enabled again, or a second press during the
  // flight or the loading cover could start another exit.
  if (!leaving) GenericDialog::Enable();
}

// The parts appear at different times, the thumbnail in Init and the piece buttons in AfterScale,
// so each is tested. The buttons' parent stands for their whole group.
ShownBoxes PreviewDialog::ScreenShows() const {
  ShownBoxes boxes = LayersStackChild::ScreenShows();
  if (thumbnail) boxes.push_back(thumbnail->getWorldBox());
  if (piecesButtons.front()) boxes.push_back(piecesButtons.front()->getParent()->getWorldBox());
  return boxes;
}

// The node and the thumbnail hang under different parents, so the node's middle is taken to world
// coordinates and from there into those of the thumbnail's parent.
Vec2 PreviewDialog::PlaceOf(const Node* node) const {
  const Vec2 world = node ? node->toWorld(node->getContentSize().center()) : Vec2();
  return thumbnail->getParent()->toLocal(world);
}

// The order matters. WidenContent comes before the entrance, which slides the content to wherever
// it finds it. SetUpChoices fills the options and buttons, and PlaceAward finds the solved mark;
// UpdateChoice uses all of these and so comes after both.
void PreviewDialog::AfterScale() {
  BuildLayout("PreviewDialog", {"pattern", "PicContainer", "bg"});
  WidenContent();
  layout->SetButtonCallback("BUTTON_PLAY", this, &PreviewDialog::PlayButtonClicked);
  layout->SetButtonCallback("BUTTON_CLOSE", this, &PreviewDialog::CloseButtonClicked);
  layout->SetButtonCallback("BUTTON_RESTART", this, &PreviewDialog::RestartButtonClicked);

  FitLabels();
  SetUpChoices();
  PlaceAward();
  UpdateChoice();

  Profile* profile = Profile::GetInstance();
  if (profile->t3 == 0) {
    MainScene::instance->ShowTutorialLayer(TutorialLayer::kPickPieces);
    profile->t3 = 1;
  }
  AppearanceAnim(0, kControlsSlideTime, true);
}

void PreviewDialog::FitLabels() {
  // A label is scaled about the middle of its box, and its text is centred on the box's corner.
  constexpr Vec2 kHalfLabelBox{15, 30};
  for (const char* handle : kFittedLabels) {
    MOXLayoutLabel* label = layout->GetLabel(handle);
    const float scale = label->ScaleToWrapWidth();
    // At scale 1 nothing moves. At 0.8 the label shifts by 3 to the left and 6 down, which makes
    // up for the smaller box.
    label->setPosition(label->getPosition() - kHalfLabelBox * (1 - scale));
  }
}

void PreviewDialog::SetUpChoices() {
  // The blank that stands in for a lost thumbnail is square, and other cuts would drop a saved board.
  const PicInfo& pic = *ConfigLoader::GetInstance()->GetPuzzlePack(packUid)->GetPic(picUid);
  const bool blank = !thumbnail->getTexture() && pic.w > 0 && pic.h > 0;
  options = MakePuzzleOptions(blank ? Size(pic.w, pic.h) : thumbnail->getContentSize());
  for (int i = 0; i < kPuzzleOptions; ++i) {
    if (packUid == CUSTOM_PACK_UID) options[i].reward = 0;
    // The layout counts its handles from 1, so option 0 is shown in TEXT_PIECES1 and chosen with
    // BUTTON_PIECES1.
    layout->SetString(format("TEXT_PIECES%d", i + 1), format("%d", options[i].Pieces()));
    piecesButtons[i] = layout->SetButtonCallback(format("BUTTON_PIECES%d", i + 1),
                                                 [this, i](MOXLayoutButton*) { PiecesButtonClicked(i); });
    piecesButtons[i]->checkable = true;
    solvedIcons[i] = layout->GetLayoutItem(format("PIC_SOLVED%d", i + 1));
  }
  rotateNoButton = layout->SetButtonCallback("BUTTON_ROTATION1", this, &PreviewDialog::RotateNoButtonClicked);
  rotateYesButton =
      layout->SetButtonCallback("BUTTON_ROTATION2", this, &PreviewDialog::RotateYesButtonClicked);
  rotateNoButton->checkable = rotateYesButton->checkable = true;

  const PuzzleProgress& saved = *Profile::GetInstance()->GetPuzzleProgress(packUid, picUid);
  const auto savedOption =
      std::ranges::find_if(options, [&](const PuzzleSettings& option) { return IsCutAs(saved, option); });
  const bool resumable = savedOption != options.end();
  // A saved board opens on its own cut and rotation, so that it can be continued at once. If no
  // option has its rows and columns, the default is chosen without rotation, and the record's
  // rotation is ignored.
  SelectOption(resumable ? static_cast<int>(savedOption - options.begin()) : kDefaultOption);
  SelectRotation(resumable && saved.rotate);
}

// On the picture's lower right corner.
void PreviewDialog::PlaceAward() {
  // The inset is in the picture's pixels and is halved for the smaller pictures. It keeps the same
  // spot on both: (500, 80) on one 600 wide, and (250, 40) on one 300 wide.
  const Vec2 inset = Vec2(-100, 80) / (MOXSharedSettings::hiRes ? 1 : 2);
  const Vec2 corner = thumbnail->toWorld(Vec2(thumbnail->getContentSize().width, 0) + inset);

  Node* award = layout->GetLayoutItem("GROUP_AWARD");
  // The corner is in world coordinates, while the group's position counts from the middle of the
  // window.
  award->setPosition(corner - engine::windowSize().center());
  award->setScale(0);
  award->runAction(act::sequence(act::delay(0.15f), act::scaleTo(kPopTime, 1, Ease::SineOut)));

  solvedMark = layout->GetLayoutItem("PIC_SOLVEDMAIN");
  solvedMark->setPosition(award->getPosition() + Vec2(0, 24));
  solvedMark->setScale(0);

  // The player's own photos pay nothing, solved or not.
  award->setVisible(packUid != CUSTOM_PACK_UID);
  solvedMark->setVisible(packUid != CUSTOM_PACK_UID);
}

// Writes the state of every button, so that exactly one is checked afterwards, even when the
// chosen one is pressed again.
void PreviewDialog::SelectOption(int option) {
  selectedOption = option;
  for (int i = 0; i < kPuzzleOptions; ++i) piecesButtons[i]->SetChecked(i == option);
}

void PreviewDialog::SelectRotation(bool rotate) {
  rotateYesButton->SetChecked(rotate);
  rotateNoButton->SetChecked(!rotate);
}

// The button itself holds the choice, so SelectRotation has to have run before anyone asks.
bool PreviewDialog::IsRotationOn() const { return rotateYesButton->checked; }

std::vector<CompletedPuzzle> PreviewDialog::SolvedRecords(const PuzzleSettings& option) const {
  return Profile::GetInstance()->GetCompletedPuzzle(packUid, picUid, option.rows, option.cols);
}

void PreviewDialog::PiecesButtonClicked(int option) {
  SelectOption(option);
  ChoiceChanged();
}

void PreviewDialog::RotateNoButtonClicked() {
  SelectRotation(false);
  ChoiceChanged();
}

void PreviewDialog::RotateYesButtonClicked() {
  SelectRotation(true);
  ChoiceChanged();
}

void PreviewDialog::ChoiceChanged() {
  SoundManager::PlaySound(sndButtonClick);
  UpdateChoice();
  // The reward is the one that UpdateChoice has just worked out for the new choice, so the coin is
  // heard only if there is something to earn.
  if (reward > 0) SoundManager::PlaySound(sndCoin2);
}

void PreviewDialog::UpdateChoice() {
  UpdateCompletedIcons();
  UpdateUIWithProgress();
  UpdateReward();
}

void PreviewDialog::UpdateCompletedIcons() {
  for (int i = 0; i < kPuzzleOptions; ++i) {
    // An icon stands for a cut solved with the rotation now chosen, so switching the rotation can
    // change the icon of each option.
    solvedIcons[i]->setVisible(std::ranges::any_of(
        SolvedRecords(options[i]),
        [this](const CompletedPuzzle& record) { return record.rotate == IsRotationOn(); }));
  }
}

void PreviewDialog::UpdateReward() {
  const PuzzleSettings& option = options[selectedOption];
  // Kept in a member because GoToLevel hands it on to the level.
  reward = option.RewardFor(IsRotationOn(), SolvedRecords(option));

  Node* award = layout->GetLayoutItem("GROUP_AWARD");
  // The award and the solved mark share a spot and take turns: one pops up while the other shrinks
  // to nothing. An earlier pop of the mark must not go on running against its new scale.
  solvedMark->stopAllActions();
  if (reward > 0) {
    layout->SetString("TEXT_AWARDING", format("%d", reward));
    award->runAction(Pop(1.2f, 1));
    solvedMark->runAction(act::scaleTo(kPopTime, 0));
  } else {
    award->stopAllActions();
    award->runAction(act::scaleTo(kPopTime, 0));
    solvedMark->runAction(Pop(0.85f, 0.75f));
  }
}

void PreviewDialog::UpdateUIWithProgress() {
  const PuzzleProgress& saved = *Profile::GetInstance()->GetPuzzleProgress(packUid, picUid);
  // Rotation counts as well: a board saved with rotation is not continued by the same cut without
  // it, and the badge then gets a progress of 0.
  const bool continues = IsCutAs(saved, options[selectedOption]) && saved.rotate == IsRotationOn();
  const float pairedX = MOXSharedSettings::posScale.x * kPairedButtonX;

  MOXLayoutButton* restartButton = layout->GetButton("BUTTON_RESTART");
  restartButton->SetAvailable(continues);
  restartButton->setPositionX(-pairedX);
  // With a posScale.x of 1.5 the pair stands at -390 and 390. Without a board to continue, Play
  // stands alone near the middle.
  layout->GetButton("BUTTON_PLAY")->setPositionX(continues ? pairedX : kLonePlayX);
  layout->SetItemVisible("TEXT_PLAY", !continues);
  layout->SetItemVisible("TEXT_CONTINUE", continues);
  RenderProgressLabel(continues ? saved.progress : 0, options[selectedOption].Pieces());
}

void PreviewDialog::RenderProgressLabel(float progress, int pieces) {
  // The badge is made at the first progress above 0. After that it is kept and told each new
  // value, 0 included. As a child of the thumbnail it flies and scales with the picture.
  if (!progressBadge && progress > 0) {
    const bool hiRes = MOXSharedSettings::hiRes;
    progressBadge = engine::create<ProgressLabel>();
    progressBadge->setPosition(hiRes ? 50 : 40, thumbnail->getContentSize().height);
    progressBadge->setScale(hiRes ? 1 : 0.6f);
    thumbnail->addChild(progressBadge, 2);
  }
  if (progressBadge) progressBadge->SetProgress(progress, pieces);
}

void PreviewDialog::StopTakingPresses() {
  leaving = true;
  Disable();
}

void PreviewDialog::PlayButtonClicked() {
  SoundManager::PlaySound(sndButtonClick);
  MainScene::instance->HideTutorialLayer();
  restart = false;
  ShowLoading();
}

void PreviewDialog::RestartButtonClicked() {
  SoundManager::PlaySound(sndButtonClick);
  restart = true;
  ShowLoading();
}

void PreviewDialog::CloseButtonClicked() {
  // Comes before the tutorial is hidden and the flight starts, so that neither leaves the buttons
  // open to another press.
  StopTakingPresses();
  MainScene::instance->HideTutorialLayer();
  SoundManager::PlaySound(sndButtonClick);
  SoundManager::PlaySound(sndPicIn);
  // A tile that has left the scene has no place to fly back to.
  if (!sourceNode || !sourceNode->isRunning()) {
    ForceClose();
    return;
  }

  Node* controls = layout->GetLayoutItem("GROUP_CONTENT");
  // A slide-in that is still running would pull the controls back while they are leaving.
  controls->stopAllActions();
  controls->runAction(act::moveBy(kFlightOutTime, {engine::windowSize().width, 0}, Ease::SineOut));
  const float scale = ScaleToFit(thumbnail->getContentSize(), ShownSize(sourceNode));
  // The tile's place is read now rather than remembered from the opening, so the picture flies to
  // where the tile is at present. The dialog closes only when it has arrived.
  thumbnail->runAction(
      act::sequence(Flight(kFlightOutTime, PlaceOf(sourceNode), scale), act::call([this] { ForceClose(); })));
}

void PreviewDialog::ForceClose() {
  // The tile reappears before the dialog goes, so there is no moment with neither the tile nor the
  // flying picture.
  if (sourceNode) sourceNode->setVisible(true);
  MainScene::instance->ClosePreviewDialog();
}

void PreviewDialog::ShowLoading() {
  StopTakingPresses();
  MainScene::instance->ShowLoadingDialog();
  runAfter(kLoadingCoverTime, [this] { GoToLevel(); });
}

void PreviewDialog::GoToLevel() {
  const PuzzleSettings& option = options[selectedOption];
  MainScene* scene = MainScene::instance;
  scene->ClosePreviewDialog();
  scene->CloseMainMenu();
  // The seed was drawn once in init, and the option is passed on counted from 1, so index 2 goes
  // out as 3.
  scene->ShowLevel(packUid, picUid, seed, option.rows, option.cols, IsRotationOn(), eGameMode::Jigsaw,
                   eInitMode::Default, restart, reward, selectedOption + 1);
}
