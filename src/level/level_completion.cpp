// The win: what the player is credited with, and the step to a new player level.

#include "data/profile.h"
#include "data/puzzle_pack.h"
#include "engine/base/calendar.h"
#include "frontend/app/sound_manager.h"
#include "level/level_layer.h"
#include "level/line_effect.h"
#include "level/main_container.h"
#include "online/th_analytics.h"
#include "ui/lang_manager.h"
#include "ui/layout/mox_layout.h"
#include "ui/layout/mox_layout_effect.h"

using engine::Ease;
using engine::Vec2;
namespace act = engine::act;

namespace {

// Five points of level score make one point of experience, and the fraction is dropped: a score of
// 52 gives 10.
constexpr float kScorePerExp = 5;
constexpr double kRepeatFactor = 0.5;
constexpr double kRotationFactor = 1.5;
constexpr float kMostSpansAtOnce = 1.5f;

constexpr int kLevelUpZ = 100;
constexpr char kLevelUpRow[] = "464";

// Puts one line of light along each side of the picture. The length is divided by the scale that
// goes with it, so a side 600 long is passed as 300 at scale 2.
void LightEdges(engine::Node* field, const engine::Rect& picture) {
  const auto light = [field](Vec2 middle, float rotation, float length) {
    constexpr float kScale = 2;
    constexpr float kBreadth = 20;
    AddLineEffect(field, {"awarding_contin2", middle, rotation, {length / kScale, kBreadth}, kScale}, 0);
  };
  const Vec2 middle = picture.center();
  light({picture.x, middle.y}, -90, picture.height);
  light({middle.x, picture.maxY()}, 0, picture.width);
  light({picture.maxX(), middle.y}, 90, picture.height);
  light({middle.x, picture.y}, -180, picture.width);
}

}  // namespace

// The order matters. expBefore and the award are both taken from the profile before the award is
// added to it: GetLevelScore measures from the old experience, and UpdateCounters counts up from
// expBefore.
void LevelLayer::WinHandler() {
  // From the next frame on, update() runs nothing but the counters, so the clocks and the physics
  // stand still.
  levelCompleted = true;
  LightEdges(mainContainer, pictureSprite->getBoundingBox());

  Profile* profile = Profile::GetInstance();
  expBefore = static_cast<int64_t>(profile->exp);
  expAward = GetLevelScore(profile->GetLevel() == 1);
  profile->coins += rewardCoins;
  profile->exp += expAward;

  profile->DeleteProgress(packUid, picUid);
  const int64_t previousBestTime = profile->AddCompletedPuzzle(
      packUid, picUid, rows, cols, engine::now(), static_cast<int64_t>(levelTimer), rotate, gameMode, true);
  profile->statLevels += 1;
  profile->statPieces += rows * cols;
  profile->statTime += levelTimer;
  // The board goes only once the win is on the disk, or a crash or a full disk would leave neither.
  if (profile->Save()) DeleteProgress();

  if (!GetPack().IsPseudoPack()) {
    THAnalytics::GetInstance()->AddCompletedPuzzle(packUid, picUid, rows * cols, rotate, hintsPic,
                                                   hintsSquare, hintsRandom, static_cast<float>(levelTimer),
                                                   engine::now(), difficulty);
  }

  UnfadePieces();
  // A negative value fails the first test in AdvanceTimers, so no fade is pending any more.
  fadeTimer = -1;
  ShowLevelComplete(previousBestTime);
}

// Works out the award without changing the profile. A repeat halves only the part that comes from
// the score, while rotation multiplies the whole. With levelScore 500, levelExp 20, a repeat and
// rotation: 100, halved to 50, plus 20 is 70, times 1.5 is 105.
int LevelLayer::GetLevelScore(bool atLevelOne) const {
  int base = static_cast<int>(levelScore / kScorePerExp);
  if (alreadyCompleted) base = static_cast<int>(base * kRepeatFactor);
  int award = static_cast<int>(levelExp + base);
  if (rotate) award = static_cast<int>(award * kRotationFactor);

  const Profile* profile = Profile::GetInstance();
  const auto exp = static_cast<float>(std::trunc(profile->exp));
  float span = 0;
  const int level = profile->GetLevel(nullptr, &span);
  const int levelsGained = profile->GetLevelForExp(exp + static_cast<float>(award)) - level;
  // An award that would jump two levels or more is cut to one and a half spans of the current
  // level: 150 for a span of 100.
  if (levelsGained >= 2) return static_cast<int>(kMostSpansAtOnce * span);
  // A first puzzle always earns a new level.
  if (levelsGained <= 0 && atLevelOne) return static_cast<int>(span - exp + 1);
  return award;
}

void LevelLayer::ShowLevelUp(int newLevel) {
  MOXFont* label = MOXFont::Create("gold", 40, LangManager::GetInstance()->GetWord(kLevelUpRow));
  label->setPosition(expBar->toWorld(expBar->getContentSize().center()) + Vec2(0, 5));
  addChild(label, kLevelUpZ);
  // The label rises for a second, then fades, and is removed only after that.
  label->runAction(act::sequence(act::moveBy(1, {0, 40}, Ease::SineOut), act::fadeOut(0.4f, Ease::SineOut),
                                 act::call([this, label] { KillNode(label); })));

  completeLayout->Get<MOXLayoutEffect>("EFF_6")->Start();
  completeLayout->SetString("TEXT_LEVEL", std::to_string(newLevel));
  SoundManager::PlaySound(sndLevelUp);
}
