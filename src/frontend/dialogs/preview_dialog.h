#pragma once

// The only road from the menus into a puzzle. The picture flies up from the tile that was tapped, and the
// player chooses how many pieces and whether they are turned, then starts, continues or restarts it.

#include <array>
#include <vector>

#include "engine/scene/sprite.h"
#include "frontend/dialogs/generic_dialog.h"
#include "frontend/dialogs/puzzle_settings.h"

class MOXLayoutButton;
class ProgressLabel;
class ThumbnailFrame;

class PreviewDialog : public GenericDialog {
 public:
  bool init() override;
  // `source` is the tapped tile, or null. The dialog has no layout, and so no buttons, until the picture
  // has landed.
  void Init(int pack, int pic, engine::Node* source);
  void Enable() override;

  engine::Node* GetSourceNode() const { return sourceNode; }
  // The picture that flies up from the tile and stays above the choices.
  const engine::Sprite* GetPicture() const { return thumbnail; }
  // Also the picture and the panel of the choices.
  ShownBoxes ScreenShows() const override;

 private:
  static constexpr int kDefaultOption = 1;

  void AfterScale();
  void FitLabels();
  void SetUpChoices();
  void PlaceAward();

  void PiecesButtonClicked(int option);
  void RotateNoButtonClicked();
  void RotateYesButtonClicked();
  void PlayButtonClicked();
  void RestartButtonClicked();
  void CloseButtonClicked();

  void SelectOption(int option);
  void SelectRotation(bool rotate);
  void ChoiceChanged();
  void UpdateChoice();
  void UpdateCompletedIcons();
  void UpdateReward();
  void UpdateUIWithProgress();
  void RenderProgressLabel(float progress, int pieces);

  void StopTakingPresses();
  void ForceClose();
  void ShowLoading();
  void GoToLevel();

  bool IsRotationOn() const;
  std::vector<CompletedPuzzle> SolvedRecords(const PuzzleSettings& option) const;
  // Where a node's middle is, or the window's origin for null, as a position for the thumbnail.
  engine::Vec2 PlaceOf(const engine::Node* node) const;

  int packUid = -1;
  int picUid = -1;
  int seed = 0;                          // of the cut
  engine::Ref<engine::Node> sourceNode;  // held, since its row may be rebuilt while the dialog is open
  engine::Sprite* thumbnail = nullptr;
  ThumbnailFrame* thumbFrame = nullptr;    // the thumbnail's child, behind it
  ProgressLabel* progressBadge = nullptr;  // made when first needed
  engine::Node* solvedMark = nullptr;      // stands in for the award when the choice pays nothing
  std::array<MOXLayoutButton*, kPuzzleOptions> piecesButtons{};
  std::array<engine::Node*, kPuzzleOptions> solvedIcons{};
  MOXLayoutButton* rotateYesButton = nullptr;
  MOXLayoutButton* rotateNoButton = nullptr;

  PuzzleOptions options;
  int selectedOption = kDefaultOption;
  int reward = 0;  // of the current choice
  bool restart = false;
  bool leaving = false;  // Play, Restart or Close has been pressed
};
