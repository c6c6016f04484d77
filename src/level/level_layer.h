#pragma once

// The level screen: the board of one puzzle with its physics world, the strip where pieces wait, the HUD,
// and at the end the level-complete screen. It is one class in several files, one a concern; each group of
// operations below names its file.
//
// Three spaces meet here. The layer and the HUD use the window's design units. The field, which zooms and
// pans, is measured in pixels of the picture. Pieces on the board use picture coordinates, which start at
// `fieldOffset` in the field.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "data/profile_records.h"
#include "engine/scene/node.h"
#include "frontend/scene/layers_stack_child.h"
#include "level/label_counter.h"
#include "level/level_types.h"
#include "level/puzzle_region.h"

namespace engine {
class DrawNode;
}

class b2MouseJoint;
class b2World;
class CustomContactFilter;
class FramedPic;
class JigsawGenerator;
class MainContainer;
class MOXFont;
class MOXLayout;
class MOXLayoutButton;
class MOXLayoutProgressBar;
class ParticlesContainer;
class PuzzlePack;
class ResizeableSprite;
struct JigsawPiece;
struct SavedPiece;
struct SavedPuzzle;

class LevelLayer : public engine::Layer, public LayersStackChild {
 public:
  static constexpr int newZoneWidth = 120;

  LevelLayer();

  bool init() override;
  // Builds the board and starts cutting. Without a usable picture the level goes back to the menu instead.
  void Init(int packUid, int picUid, int seed, int rows, int cols, bool rotate, eGameMode gameMode,
            eInitMode initMode, bool newGame, int rewardCoins, int difficulty);
  void update(float dt) override;

  // Writes the board to the pack's progress file and its summary to the profile, and saves the profile.
  void SaveProgress();
  // Lets go of every finger, and of what it holds.
  void ResetTouches();

  // The HUD's level menu or its hints menu lies over the board.
  bool IsMenuOpen() const;
  // Also the strip, the clock's plate and the pieces on the board.
  ShownBoxes ScreenShows() const override;
  const engine::Sprite* GetSoundKnob() const { return soundKnob; }  // on the level menu's volume slider

  // Each shows what the profile now says.
  void UpdateBgPic();
  void UpdateCoins();
  void UpdateHintsUi();

  // Where the image of a piece is in the texture cache while the level lasts.
  std::string PieceTextureKey(int row, int col) const;

  // From here to `private`, for others to read.
  bool levelRunning = false;  // the pieces are built and play has begun
  bool levelCompleted = false;
  int packUid = 0;
  int picUid = 0;
  int seed = 0;
  int rows = 0;
  int cols = 0;
  bool rotate = false;    // pieces start turned, and can be turned
  double levelTimer = 0;  // seconds played
  float levelScore = 0;
  double levelExp = 0;  // the bonus from throws, combos and quick picks

  engine::Size picSize;
  engine::Size cellSize;
  engine::Size fieldSize;
  engine::Vec2 fieldOffset;  // of the picture's lower left corner in the field
  float minZoom = 1;         // shows the whole field
  float maxZoom = 1;

  std::vector<PuzzleRegion*> regions;         // every piece
  std::vector<PuzzleRegion*> newZoneRegions;  // waiting, top first
  std::vector<PuzzleRegion*> fieldRegions;    // loose on the board

  MainContainer* mainContainer = nullptr;   // the field
  engine::Sprite* pictureSprite = nullptr;  // under the pieces; shown only by the picture hint
  engine::Node* piecesNode = nullptr;
  engine::Node* newZoneNode = nullptr;
  MOXLayout* buttonsLayout = nullptr;   // the HUD
  MOXLayout* completeLayout = nullptr;  // null until the puzzle is solved
  FramedPic* framedPic = nullptr;       // null until it is first shown

 private:
  static constexpr float kFadeDelay = 0.2f;  // seconds that a finger rests before the placed pieces fade
  static constexpr size_t kHintsMenuSize = 4;

  ~LevelLayer() override;

  // The board (level_board.cpp).
  bool LoadPicture();
  void FitField();
  void AddPictureFrame();
  // Around the picture and its frame, in the window, as the board lies now.
  engine::Rect GetFrameBox() const;
  void AddBackground();
  void InitWorld();
  const PuzzlePack& GetPack() const;
  // Closes the level and opens the menu's main tab.
  void ReturnToMenu();

  // Cutting the picture and setting the pieces out (level_generation.cpp).
  bool GeneratePuzzle(bool newGame);
  void JSNextPiece();
  PuzzleRegion* AddRegion(JigsawPiece piece);
  void JSPiecesCompleted();
  void SetInitialState(eInitMode rule);
  void SetInitialState2();
  void SetInitialState2AfterSave();
  void StartInPlace(PuzzleRegion* region);
  void PopUp(PuzzleRegion* region);
  void ShowTutorial();

  // One frame (level_frame.cpp).
  void UpdateCounters(float dt);
  void AdvanceTimers(float dt);
  void UpdateTimer();
  bool UpdateRegion(PuzzleRegion* region, float dt);
  bool UpdateZoneMembership(PuzzleRegion* region);
  void KeepBetweenTheSides(PuzzleRegion* region) const;
  // `margin`: how far inside the field's edges the body must lie, in picture pixels.
  void KeepOnField(PuzzleRegion* region, engine::Vec2 margin = {}) const;
  void GlideBoard();

  // The strip where pieces wait (level_new_zone.cpp).
  // Up to `count` pieces, or with -1 all, that are not handed out yet and border on `beside`, or without
  // one on any placed piece.
  std::vector<PuzzleRegion*> GetNextRegions(int count, PuzzleRegion* beside) const;
  void GetNextRegionsAndPutIt(PuzzleRegion* beside);
  // Hands the piece out at the end of the queue, below the window.
  void QueueInNewZone(PuzzleRegion* region, float rotation);
  void RelocateNewRegions(bool immediately, float delay);
  void PutInNewZone(PuzzleRegion* region, bool reorder);
  void PutInField(PuzzleRegion* region, bool noScaleAnimation);
  // Sorts the piece into the zone by its height; true when the order changed.
  bool SwapInNewZone(PuzzleRegion* region);
  bool IsOverNewZone(const PuzzleRegion* region) const;
  // How high above the zone's bottom a waiting piece in view must stay: clear of the hint and menu buttons.
  float GetZoneFloor() const;

  // Snapping, placing, joining and scoring (level_snapping.cpp).
  void CheckRegionForSnapping(PuzzleRegion* region);
  std::vector<EdgeLine> GetConnectedEdge(const EdgeLine& edge, const PuzzleRegion* region) const;
  // `holder`: the piece that the finger holds, `region` itself or another of its group.
  void UpdateSnapForces(PuzzleRegion* region, const PuzzleRegion* holder);
  void DrawSnapPreviews(const PuzzleRegion* region);
  void JoinNeighbours(PuzzleRegion* held);
  void ConnectRegions(PuzzleRegion* a, PuzzleRegion* b, bool withEffect);
  void CheckRegions();
  void PlaceRegion(PuzzleRegion* region);
  void RewardPlacement(const PuzzleRegion* region);
  bool IsSolved() const;
  void RunParticlesForRegion(const PuzzleRegion* region, float delay);
  void CheckNeighboursForSleep(PuzzleRegion* region);
  void CheckRegionForSleep(PuzzleRegion* region);
  void FallAsleep(PuzzleRegion* region) const;
  void ShowScoreEffect(engine::Vec2 position, float points);
  enum class Special { Thrown = 1, Combo = 2, QuickPick = 6 };
  void ShowSpecial(Special kind, engine::Vec2 position);
  void HideSpecial();
  enum class Tier { Placed, Loose, Held };
  // Gives the piece and its shadow the z orders of that tier.
  void SetTier(PuzzleRegion* region, Tier tier) const;

  // Fingers, zoom and pan (level_touch.cpp).
  void ListenToInput();
  bool TakesInput() const { return enabled && levelRunning; }
  MOXLayout* GetTouchedLayout() const { return completeLayout ? completeLayout : buttonsLayout; }
  bool OnTouchBegan(const engine::Touch& touch);
  bool HudTakesTouch(const engine::Touch& touch);
  void BeginBoardTouch(const engine::Touch& touch);
  PuzzleRegion* FindRegionAt(engine::Vec2 point) const;
  PuzzleRegion* FindNearestHeldRegion() const;
  void Grab(int touchId, PuzzleRegion* region, bool secondFinger);
  void OnTouchesMoved(std::span<const engine::Touch> moved);
  void OnTouchMoved(const engine::Touch& touch);
  void MoveSoundKnob(engine::Vec2 point);
  void Pinch();
  void OnTouchEnded(const engine::Touch& touch);
  void OnTouchCanceled();
  void OnTouchesCanceled();
  void Rescale(float delta, engine::Vec2 focus);
  bool MoveLevel(engine::Vec2 delta);
  void SelectRegion(int touchId, PuzzleRegion* region, bool secondFinger);
  void DeselectRegion(int touchId);
  void LetGo(int touchId);
  // Takes the piece from every finger that holds it; the fingers stay down.
  void ReleaseRegion(const PuzzleRegion* region);
  void UpdateSelectedRegionsFromGroup(PuzzleRegion* region, bool clear, int touchId);
  void SortSelectedRegionsFromGroup(int touchId);
  // The group that the finger holds, or else its one piece.
  std::vector<PuzzleRegion*> GetCarried(int touchId) const;
  bool IsHeld(const PuzzleRegion* region) const;
  const std::vector<PuzzleRegion*>* FindHeldGroup(const PuzzleRegion* region) const;
  // The piece held by a finger that carries this one: the piece itself, or one of its group; or null.
  const PuzzleRegion* FindHolder(const PuzzleRegion* region) const;
  void FadePieces();
  void UnfadePieces();
  void StopFading();

  // Saving and restoring (level_saving.cpp).
  bool ApplySave();
  void RestoreRegion(PuzzleRegion* region, const SavedPiece& saved);
  void RestoreJoins(const std::vector<PuzzleRegion*>& joined);
  void RestoreHud(const SavedPuzzle& saved);
  void DeleteProgress();

  // The HUD, its level menu and the framed picture (level_hud.cpp).
  // Fills `hudNode` and sets every HUD member below, with both menus closed. It needs no picture.
  void BuildHud();
  // Once the board is fitted to the window: the clock's column lies on its side in the margin above the
  // picture, where the one beside it is too narrow.
  void ArrangeClock();
  void BindHudButtons();
  void AddSoundSlider();
  // Shrinks every text that is wider than its room.
  static void FitCaptions(const MOXLayout* layout);
  void UpdateScore();
  void CoinsButtonClicked();
  void MenuButtonClicked();
  void MenuLevelMenuCloseClicked();
  void BgButtonClicked();
  void MenuExitButtonClicked();
  void FramedPicButtonClicked();
  void ShowLevelMenu();
  void HideLevelMenu();
  void SetLevelMenuShown(bool shown);
  void InitFramedPic();
  void ShowFramedPic();
  void KillNode(engine::Node* node);

  // Hints (level_hints.cpp).
  void HintsButtonClicked();
  void PicButtonClicked();
  void MenuHint1ButtonClicked();
  void MenuHint2ButtonClicked();
  void ShowHintsMenu();
  void HideHintsMenu();
  void ForceHideHintsMenu();
  void UseHint(eHintType kind, int& stock, int& used);
  void GetHint(eHintType kind);
  // A square hint that still waits ends unused.
  void CancelHint();
  void ApplyHint();
  void PlaceByHint(PuzzleRegion* piece, float appearDelay);
  // The piece whose cell is under the square hint's point, or else nearest to it.
  const PuzzleRegion* FindHintCell() const;
  void UpdateHintPreview();
  void DrawGrid();
  void FadeGrid();
  void HideGrid();
  void SwitchPicTip(bool on);

  // The win and its rewards (level_completion.cpp).
  void WinHandler();
  int GetLevelScore(bool atLevelOne) const;
  void ShowLevelUp(int newLevel);

  // The level-complete screen (level_complete_screen.cpp).
  void ShowLevelComplete(int64_t previousBestTime);
  void ZoomToPicture();
  void ClearSurroundings();
  void ShowGlowEffect();
  void BuildCompleteLayout();
  void ScheduleRewards();
  void ShowMedal();
  bool PrepareNextOffer();
  void ShowNextOffer();
  void ShowNextOffer2();
  void PlayTickerSound(int amount);
  void PlayNewRecordSound();
  void ReturnToMainTab();
  void LevelCompleteCloseButtonClicked();
  void NextOfferClicked();
  void NextOffer2Clicked();
  void VideoButtonClicked();

  // The puzzle.
  eGameMode gameMode = eGameMode::Jigsaw;
  eInitMode initMode = eInitMode::Default;
  int rewardCoins = 0;
  int difficulty = 0;             // 1 to 5
  bool alreadyCompleted = false;  // at this size and rotation; it then earns no score
  int colorNumber = 0;
  double levelCoins = 0;  // on top of the reward
  std::string picPath;
  float timerTick = 0;  // seconds since the HUD's clock was refreshed
  float timeSincePickUp = 0;
  float timeSinceLastPlacement = 0;

  // The board.
  int boardWidth = 0;  // the window's width left of the new zone
  float cellWidth = 0;
  float snapUnit = 0;  // a piece is pulled home from four of these away
  engine::Node* bgNode = nullptr;
  engine::Sprite* bgSprite = nullptr;  // this and the strip exist even when their picture is missing
  engine::Sprite* newZoneBg = nullptr;
  engine::DrawNode* snapPreviewNode = nullptr;
  std::unique_ptr<CustomContactFilter> contactFilter;
  std::unique_ptr<b2World> world;
  b2Body* groundBody = nullptr;  // the fixed end of every drag and snap joint

  // While the pieces are built.
  std::unique_ptr<JigsawGenerator> generator;
  std::unique_ptr<SavedPuzzle> progressDoc;  // this puzzle's entry of the progress file, if it has one
  int genRow = 0;
  int genCol = 0;

  // Fingers, by touch id.
  std::set<int> claimedTouches;          // every finger that came down while the level took input
  std::map<int, engine::Touch> touches;  // those on the board or on the volume knob
  std::map<int, PuzzleRegion*> selectedRegions;
  std::map<int, std::vector<PuzzleRegion*>> selectedGroups;
  std::map<int, b2MouseJoint*> mouseJoints;
  engine::Vec2 lastTouchPos;  // in the field; it is also the square hint's point
  engine::Vec2 panVelocity;   // design units a frame
  int panSamples = 1;
  bool isPanning = false;
  float fadeTimer = -1;  // seconds that a finger has rested on the empty board; -1 while none does

  // The HUD.
  engine::Node* hudNode = nullptr;
  std::vector<MOXLayoutButton*> menuButtons;  // the four of the hints menu, then the three of the level menu
  MOXLayoutButton* menuButton = nullptr;
  MOXLayoutButton* picButton = nullptr;
  MOXLayoutButton* hintsButton = nullptr;
  engine::Node* levelMenuGroup = nullptr;
  engine::Node* hintsMenuGroup = nullptr;
  bool levelMenuShown = false;
  bool hintsMenuShown = false;
  engine::Sprite* soundSlider = nullptr;
  engine::Sprite* soundKnob = nullptr;          // a child of the slider
  ResizeableSprite* soundSliderFill = nullptr;  // the slider's groove up to the knob
  int soundSliderMin = 0;
  int soundSliderMax = 1;
  bool soundSliderDragged = false;
  engine::Node* strikeGroup = nullptr;  // the popup for a throw, a combo or a quick pick
  MOXFont* comboText = nullptr;

  // Hints.
  eHintType hintMode = eHintType::None;
  bool hintPointSet = false;  // the square hint was just asked for, and no finger has pointed yet
  bool picHintBought = false;
  bool picOn = false;
  int hintsPic = 0;  // these three count the hints used in this puzzle
  int hintsSquare = 0;
  int hintsRandom = 0;
  engine::Node* hintLayer = nullptr;
  engine::DrawNode* gridNode = nullptr;
  ParticlesContainer* hintFrame = nullptr;

  // The level-complete screen.
  int64_t expBefore = 0;
  int expAward = 0;
  int offeredPack = -1;
  std::vector<LabelCounter> labelCounters;  // coins, experience, time
  MOXLayoutProgressBar* expBar = nullptr;
  engine::Node* glowNode = nullptr;
};
