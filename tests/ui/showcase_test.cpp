// The packaged fonts, art and texts together, as a screen uses them.

#include "core/particles/emitter/eng_particle_emitter.h"
#include "core/particles/eng_particle_manager.h"
#include "core/particles/particle_api.h"
#include "support/engine_test.h"
#include "ui/lang_manager.h"
#include "ui/layout/mox_layout.h"
#include "ui/layout/mox_layout_effect.h"
#include "ui/layout/mox_layout_manager.h"
#include "ui/text/mox_font_manager.h"

using engine::Image;

namespace {

// The outer group has size zero, so its middle is its origin and the centres below count from the
// middle of the window once the group is snapped there. Negative second numbers lie above it. The
// texts are centred both ways by 32769.
constexpr char kEveryKind[] = R"(<layout size="1024|768">
<obj class="group" var="GROUP_CENTER" size="0|0">
  <obj class="image" image0="gfx/ui/Panel" size="960|720" resize="1" resizetype="scale"/>
  <obj class="text" var="TEXT_GOLD" font="gold" string="2" height="72" align="32769" center="0|-295"/>
  <obj class="text" var="TEXT_DIGITS" font="big_digits" height="120" align="32769" center="0|-190"/>
  <obj class="image" image0="gfx/ui/Inset" size="880|190" center="0|-25" resize="1">
    <obj class="text" var="TEXT_MAIN" font="main" height="36" align="32769" center="0|-60"/>
    <obj class="text" var="TEXT_SMALL" font="main small" height="24" width="820" align="32769" center="0|10"/>
    <obj class="text" var="TEXT_TINY" font="main small" height="18" align="32769" center="0|70"/>
  </obj>
  <obj class="image" image0="gfx/ui/PillWhite" size="420|44" center="0|115" resize="1" resizetype="scale">
    <obj class="text" var="TEXT_DARK" font="main_black" string="104" height="30" align="32769"/>
  </obj>
  <obj class="bar" var="BAR" image0="gfx/ui/Bar" image1="gfx/ui/BarFill" center="0|185" scale="0.8|0.8"/>
  <obj class="image" image0="gfx/ui/icons/home" center="-300|280" color="255|201|79"/>
  <obj class="effect" var="EFFECT" effect="sparks" center="300|280" size="80|80" resizeable="1"/>
  <obj class="button" var="BUTTON" center="0|280" size="360|72" resize="1" resizetype="scale"
       image0="gfx/ui/Buttons/Green" image2="gfx/ui/Buttons/Green_h">
    <obj class="text" var="TEXT_BUTTON" font="main" string="11" height="40" align="32769" center="0|-3"/>
  </obj>
</obj></layout>)";

class Showcase : public EngineTest {
 protected:
  // The keys given here are those the layout names in its font attributes, so this has to run
  // before a layout is created.
  engine::Scene* Start(int width = 1024, int height = 768) {
    engine::Scene* scene = StartScene(width, height);
    MOXFontManager& fonts = *MOXFontManager::GetInstance();
    fonts.LoadReplacementRules();
    fonts.Load("Fonts/font_007.fnt", "main");
    fonts.Load("Fonts/font_008.fnt", "main small");
    fonts.Load("Fonts/font_009.fnt", "gold");
    fonts.Load("Fonts/font_010.fnt", "big_digits");
    fonts.Load("Fonts/font_013.fnt", "main_black");
    return scene;
  }

  // Makes the effect that the layout asks for by the name sparks, and has to run before the layout
  // is created. The static manager pointer refers to this fixture's own member.
  void DefineSparks() {
    CParticleAPI::InitPool();
    CParticleAPI::g_manager = &particles;
    AddAsset("gfx/particles/spark.png", SolidImage(8, 8, {255, 201, 79}));
    engParticleSystem* layer = particles.GetEmitter(particles.CreateEmitter("sparks"))->CreatePS("layer");
    // The texture goes by its bare name, without the folder and ending that the asset has.
    layer->texture = "spark";
    layer->number.base = {{0, 10}};
    layer->size.base = {{0, 40}};
  }

  // Fonts, effect and XML come first because creating the layout looks them up. It is then snapped
  // to the middle, which is what makes one layout of 1024 by 768 serve both window sizes.
  void ShowEveryKind(int width, int height) {
    engine::Scene* scene = Start(width, height);
    DefineSparks();
    AddAsset("Layouts/EveryKind.xml", kEveryKind);
    MOXLayoutManager::GetInstance()->LoadXml("EveryKind");
    MOXLayout* layout = MOXLayout::Create("EveryKind");
    scene->addChild(layout);
    layout->SnapToCenter("GROUP_CENTER");
    layout->SetBarValue("BAR", 0.6f, false);
    // Gives the bar time to move and the emitter time to make particles, which the count below
    // needs.
    RunFor(0.5f);
    const auto& sparks = layout->Get<MOXLayoutEffect>("EFFECT")->instance;
    // Stops here on null, because the next lines read through the pointer.
    ASSERT_NE(sparks, nullptr);
    // The effect stands in the middle of its own box of 80 by 80.
    EXPECT_EQ(sparks->GetPos(), vec2<float>(40, 40));
    EXPECT_EQ(sparks->GetSize(), vec2<float>(80, 80));
    EXPECT_GT(sparks->GetParticleCount(), 0);

    // One sample each in Latin, Cyrillic and Greek letters, so that the fonts have to supply all
    // three scripts.
    const std::pair<std::string, std::string> samples[] = {
        {"de", "Zwölf Boxkämpfer jagen Viktor über den Deich."},
        {"ru", "Съешь же ещё этих мягких французских булок."},
        {"el", "Ξεσκεπάζω την ψυχοφθόρα βδελυγμία."}};
    std::string lastCaption;
    for (const auto& [code, sample] : samples) {
      LangManager::currentLang = code;
      LangManager::GetInstance()->Load();
      // Comes before the SetString() calls because it empties texts that have no row of their own,
      // such as TEXT_MAIN.
      layout->UpdateStrings();
      layout->SetString("TEXT_DIGITS", "1'234 × 56:07");
      layout->SetString("TEXT_MAIN", sample);
      layout->SetString("TEXT_SMALL", sample + " <green>Příliš žluťoučký kůň</green> " + sample);
      layout->SetString("TEXT_TINY", sample + " " + sample);
      // The sample twice with the green words between is too long for the wrap width of 820 and
      // has to fill exactly two lines.
      EXPECT_EQ(layout->GetLabel("TEXT_SMALL")->linesCount, 2);
      const MOXFont* caption = layout->GetLabel("TEXT_BUTTON");
      EXPECT_GT(caption->realSize.width, 0);
      // The caption comes from the table, so an unchanged text would mean that the switch of
      // language did not reach it. The first round compares with an empty string.
      EXPECT_NE(caption->currentText, lastCaption);
      lastCaption = caption->currentText;
      SaveScreenshot("every_kind_" + std::to_string(width) + "_" + code);
    }
    // The button is 280 below the middle in the file, and y grows upwards in the window, hence the
    // minus.
    EXPECT_TRUE(layout->OnTouchBegan(engine::windowSize().center() - engine::Vec2(0, 280)));
  }

  // Declared before the manager, which takes its address: members are built in this order and
  // destroyed in reverse, so the api outlives the manager.
  CParticleAPI api;
  engParticleManager particles{&api};
};

TEST_F(Showcase, EveryKindOfItemOnASmallScreen) { ShowEveryKind(1024, 768); }

TEST_F(Showcase, EveryKindOfItemOnALargeScreen) { ShowEveryKind(1920, 1080); }

// The middle of all that is not black, in pixels.
engine::Vec2 InkCenter(const Image& shot) {
  // The bounds start inside out so that the first bright pixel sets all four. If none is found
  // they stay so, and the result is the middle of the picture itself.
  int left = shot.width, right = 0, top = shot.height, bottom = 0;
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) {
      // Brightness is judged by the second colour channel alone, and values under 20 count as
      // black, which leaves out the faintest edges.
      if (shot.at(x, y)[1] < 20) continue;
      // The right and bottom bounds lie one past the last pixel: ink in columns 3 to 5 gives 3 and
      // 6, and so a middle of 4.5.
      left = std::min(left, x), right = std::max(right, x + 1);
      top = std::min(top, y), bottom = std::max(bottom, y + 1);
    }
  }
  return {(left + right) / 2.0f, (top + bottom) / 2.0f};
}

TEST_F(Showcase, EveryFontIsCentredKernedAndOneDrawCall) {
  engine::Scene* scene = Start();
  for (const char* key : {"main", "main small", "gold", "big_digits", "main_black"}) {
    SCOPED_TRACE(key);
    // The label of the round before would otherwise be in the picture and in the count of draw
    // calls.
    scene->removeAllChildren();
    MOXFont* label = MOXFont::Create(key, 48, "HOME 80 HOH");
    label->setPosition(512, 384);
    scene->addChild(label);
    // The label stands in the middle of the 1024 by 768 window, and its ink may be 3 pixels off.
    // Taking the screenshot draws the frame whose draw calls are counted next.
    EXPECT_TRUE(IsNear(InkCenter(Screenshot()), {512, 384}, 3));
    // A count of one means that the background adds no call and that the whole text is drawn in
    // one batch.
    EXPECT_EQ(engine::stage().lastDrawStats().drawCalls, 1);
    EXPECT_LT(label->GetKerning('T', 'o'), 0);
  }
  // Uses the packaged rules that Start() has loaded: letters are swapped for simpler ones, Đ
  // stays, and the ligature becomes two letters.
  EXPECT_EQ(MOXFontManager::GetInstance()->CheckAndReplace("Nguyễn Đức ﬁ"), "Nguyên Đuc fi");
}

}  // namespace
