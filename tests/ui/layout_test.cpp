/*
 * Builds layouts from short XML texts and checks the nodes, touches, bars, language texts and
 * arranging that come out of them. Build() registers the XML as an asset, lets the layout manager
 * load it and hangs a MOXLayout made from it in the scene. Tests then reach the items by their var
 * handle. The button tests hand touches straight to the layout and read what the callback has put
 * into fired. Effects that take time, such as a moving bar or a removal, are checked after Step().
 */
#include <gmock/gmock.h>

#include "ui/lang_manager.h"
#include "ui/layout/mox_layout.h"
#include "ui/layout/mox_layout_manager.h"
#include "ui_test.h"

using engine::Color3;
using engine::Node;
using engine::Size;
using engine::Vec2;
using ::testing::ElementsAre;

namespace {

// The scene holds the layout and the layout holds its buttons; the pointers kept here own nothing
// and are stale once the layout has been removed.
class Layout : public UiTest {
 public:
  void Clicked(MOXLayoutButton* sender) { fired.push_back(sender->item.var); }

 protected:
  // LoadXml() has to come before Create(), which works from the loaded document. The picture
  // wide.png is 100 by 40, and many expected sizes come from it.
  MOXLayout* Build(const std::string& items) {
    AddAsset("wide.png", SolidImage(100, 40, {}));
    AddAsset("Layouts/Test.xml", R"(<layout size="1024|768">)" + items + "</layout>");
    MOXLayoutManager::GetInstance()->LoadXml("Test");
    layout = MOXLayout::Create("Test");
    scene->addChild(layout);
    return layout;
  }

  // "A" covers 0 to 100 by 728 to 768, and "B" the same from 80 to 180.
  void BuildButtons() {
    // A has a picture for each state and B just the normal one. A responds to touches in the tests
    // although the file gives it enabled="0".
    Build(
        R"(<obj class="button" var="A" center="50|20" image0="wide" image2="wide" image3="wide" enabled="0"/>
             <obj class="button" var="B" center="130|20" image0="wide"/>)");
    a = layout->SetButtonCallback("A", this, &Layout::Clicked);
    b = layout->SetButtonCallback("B", this, &Layout::Clicked);
  }

  // Joins the names of the pictures that are visible, so two shown at once would read
  // "normalpressed" and fail. A picture the button lacks counts as not shown.
  static std::string Look(const MOXLayoutButton* button) {
    const auto shows = [](const Node* picture) { return picture && picture->isVisible(); };
    return std::string(shows(button->normalSprite) ? "normal" : "") +
           (shows(button->pressedSprite) ? "pressed" : "") +
           (shows(button->disabledSprite) ? "disabled" : "");
  }

  Node* Item(const char* handle) { return layout->GetLayoutItem(handle); }

  // A ends at x 100 and B begins at 80, so 90 lies on both.
  static constexpr Vec2 kOnA{20, 750}, kOnBoth{90, 750}, kOnB{150, 750}, kAway{500, 500};
  MOXLayout* layout = nullptr;
  MOXLayoutButton* a = nullptr;
  MOXLayoutButton* b = nullptr;
  std::vector<std::string> fired;
};

TEST_F(Layout, FileCoordinatesCountDownFromTheCornerOrFromTheParentsMiddle) {
  Build(R"(<obj class="arrange" var="GROUP" center="300|100" size="200|100" angle="90" scale="2|3">
             <folder><obj class="other"><obj class="slider" var="PIC" image0="wide" center="10|20" size="5|5">
               <obj class="group" var="ON_PIC"/>
             </obj></obj></folder>
           </obj>
           <obj class="text" var="TEXT" font="test" center="100|200" size="50|20">
             <obj class="group" var="ON_TEXT" center="3|4"/>
           </obj>)");
  EXPECT_EQ(layout->getContentSize(), Size(1024, 768));
  // GROUP stands 100 below the top: 768 - 100 = 668. PIC counts from the middle of the 200 by 100
  // group, giving 100 + 10 and 50 - 20; the folder and the unknown class between them shift
  // nothing. ON_PIC lies in the middle of the picture's own 100 by 40, as size has no effect here
  // without resize.
  const std::pair<const char*, Vec2> places[] = {{"GROUP", {300, 668}},
                                                 {"PIC", {110, 30}},
                                                 {"ON_PIC", {50, 20}},
                                                 {"TEXT", {125, 578}},
                                                 {"ON_TEXT", {3, -4}}};
  for (const auto& [handle, place] : places) EXPECT_EQ(Item(handle)->getPosition(), place) << handle;
  EXPECT_EQ(Item("PIC")->getParent(), Item("GROUP"));
  // Angles in the file turn the other way from the node's rotation.
  EXPECT_EQ(Item("GROUP")->getRotation(), -90);
  EXPECT_EQ(Item("GROUP")->getScaleY(), 3);
  EXPECT_LT(Item("GROUP")->getZOrder(), 0);
}

TEST_F(Layout, AttributesReachTheItems) {
  AddAsset("photo.jpg", SolidImage(16, 8, {}));
  Build(R"(<obj class="group" var="PIC"/>
           <obj class="image" var="PIC" image0="photo" color="1|2|3" visible="2" flip="0|1"/>
           <obj class="button" var="BUTTON" image0="wide" image2="wide" resize="1" size="300|90"
                color="4|5|6|7" flip="1|0"/>)");
  EXPECT_EQ(layout->GetItems().size(), 3u);
  // Two items share this handle, and asking by type finds the image rather than the group before
  // it.
  const auto* picture = layout->Get<MOXLayoutSprite>("PIC");
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->getContentSize(), Size(16, 8));
  EXPECT_EQ(picture->getColor(), (Color3{1, 2, 3}));
  EXPECT_EQ(picture->getOpacity(), 255);
  // The value 2 does not count as visible.
  EXPECT_FALSE(picture->isVisible());
  EXPECT_TRUE(picture->isFlippedY() && !picture->isFlippedX());

  const ResizeableSprite* pressed = layout->GetButton("BUTTON")->pressedSprite;
  EXPECT_EQ(pressed->getContentSize(), Size(300, 90));
  // The fourth colour number is the opacity, and it reaches the pressed picture although that is
  // not showing. The layout's own opacity then replaces it; the two are not multiplied.
  EXPECT_EQ(pressed->getOpacity(), 7);
  EXPECT_TRUE(pressed->isFlippedX());
  layout->setOpacity(99);
  EXPECT_EQ(pressed->getOpacity(), 99);
}

TEST_F(Layout, PrefabsAndExclusionsGoByStructuralName) {
  Build(R"(<obj class="group" name="outer" var="OUTER"><obj class="group"/>
             <obj class="group" name="row" var="ROW" size="200|50" center="100|10">
               <obj class="group" var="INNER"/>
             </obj>
           </obj>)");
  // A path is followed from the root by the name attribute, with case respected, so "row" alone
  // finds nothing. The prefab takes the size of its first item unless keepRootSize is set or the
  // item has none. The item itself counts, so outer/row holds ROW and INNER.
  const struct {
    const char* path;
    bool keepRootSize;
    Size size;
    size_t items;
  } cases[] = {{"outer/row", false, {200, 50}, 2},   {"outer/row", true, {1024, 768}, 2},
               {"outer", false, {1024, 768}, 4},     {"row", false, {1024, 768}, 0},
               {"Outer/row", false, {1024, 768}, 0}, {"", false, {1024, 768}, 0}};
  for (const auto& [path, keepRootSize, size, items] : cases) {
    const MOXLayout* prefab = MOXLayout::CreatePrefab("Test", path, keepRootSize);
    EXPECT_EQ(prefab->getContentSize(), size) << path;
    EXPECT_EQ(prefab->GetItems().size(), items) << path;
  }
  // The height to count down from is now that of the prefab: 50 - 10 = 40.
  EXPECT_EQ(MOXLayout::CreatePrefab("Test", "outer/row")->GetLayoutItem("ROW")->getPosition(), Vec2(100, 40));

  // An exclusion is a bare name that matches at depth too, and it takes the item's children with
  // it.
  layout = MOXLayout::Create("Test", {"row"});
  EXPECT_NE(Item("OUTER"), nullptr);
  EXPECT_EQ(Item("INNER"), nullptr);
}

TEST_F(Layout, BadContentCostsOnlyItsOwnItem) {
  std::string deep = R"(<obj class="group" var="DEEP"/>)";
  // Forty groups around the item check that deep nesting does not lose it.
  for (int i = 0; i < 40; ++i) deep = R"(<obj class="group">)" + deep + "</obj>";
  Build(R"(<obj/><obj class="text" var="TEXT" string="1"/><obj class="effect"/>
           <obj class="effect" effect="none" resizeable=""/><obj class="bar" var="BAR" anim="none"/>
           <obj class="image" image0="none" center="1|2|3|4|5" color="999|-1|x|1|1|1" size="7"/>
           <obj class="image" resize="1"/><obj class="button" var="BUTTON" image0="none" size="8|9"/>)" +
        deep);
  // These calls reach a text without a font and a bar without pictures; the steps and the
  // screenshot then update and draw the damaged items.
  layout->SetString("TEXT", "no font");
  layout->SetBarValue("BAR", 1, true);
  layout->setOpacity(200);
  Step(10);
  Screenshot();
  EXPECT_EQ(Item("BUTTON")->getContentSize(), Size(8, 9));
  EXPECT_NE(Item("DEEP"), nullptr);
  // Asking for an item of the wrong kind gives null.
  EXPECT_EQ(layout->SetString("BUTTON", "x"), nullptr);
  EXPECT_EQ(layout->SetButtonCallback("TEXT", this, &Layout::Clicked), nullptr);

  AddAsset("Layouts/Test.xml", "<layout><obj");
  EXPECT_EQ(MOXLayoutManager::GetInstance()->LoadXml("Test"), nullptr);
  EXPECT_EQ(CountLogged("Invalid xml Test"), 1);
  // A failed load keeps the document loaded before it, so the deep item is still found.
  EXPECT_NE(MOXLayout::Create("Test")->GetLayoutItem("DEEP"), nullptr);

  MOXLayoutManager::GetInstance()->LoadXml("Missing");
  for (const char* name : {"Missing", "NeverLoaded"}) {
    // A name without a document gives an empty layout of size zero, not null.
    EXPECT_EQ(MOXLayout::Create(name)->getContentSize(), Size());
    EXPECT_TRUE(MOXLayout::CreatePrefab(name, "a/b")->GetItems().empty());
  }
}

TEST_F(Layout, TextsFollowTheLanguage) {
  AddAsset("Lang/strings.csv", "row;en;de\n\n;%1 %2<br>%1<br>;Ja<br>Nein");
  const auto speak = [](const char* code) {
    LangManager::currentLang = code;
    LangManager::GetInstance()->Load();
  };
  speak("en");
  Build(R"(<obj class="text" var="ROW" font="test" string="1" height="15"/>
           <obj class="text" var="FILLED" font="test"/>)");
  // In a table row the first %1 and %2 become %s and the first <br> a line break; later ones stay
  // as they are. SetString() takes its text unchanged.
  EXPECT_EQ(layout->GetLabel("ROW")->currentText, "%s %s\n%1<br>");
  EXPECT_EQ(layout->SetString("FILLED", "a<br>")->currentText, "a<br>");

  speak("de");
  layout->UpdateStrings();
  EXPECT_EQ(layout->GetLabel("ROW")->realSize, Size(20, 30));
  // FILLED has no row of its own, so a change of language empties it and the caller has to fill it
  // again.
  EXPECT_EQ(layout->GetLabel("FILLED")->currentText, "");
}

TEST_F(Layout, APlainButtonFiresOnReleaseUnlessTheFingerLeftOrWasCancelled) {
  BuildButtons();
  EXPECT_FALSE(layout->OnTouchBegan({0, 750})) << "the edge is outside";
  EXPECT_TRUE(layout->OnTouchBegan(kOnA));
  EXPECT_EQ(Look(a), "pressed");
  layout->OnTouchMoved(kAway);
  layout->OnTouchMoved(kOnA);
  // Leaving the button ends the press, and coming back with the same touch does not renew it.
  EXPECT_EQ(Look(a), "normal");
  EXPECT_FALSE(layout->OnTouchEnded(kOnA));

  layout->OnTouchBegan(kOnA);
  layout->OnTouchCancelled();
  EXPECT_FALSE(layout->OnTouchEnded(kOnA));
  EXPECT_TRUE(fired.empty());

  layout->OnTouchBegan(kOnBoth);
  EXPECT_EQ(Look(b), "normal") << "it has no pressed picture";
  EXPECT_TRUE(layout->OnTouchEnded(kOnBoth));
  EXPECT_THAT(fired, ElementsAre("A"));
  // The release fires A and goes no further, so B keeps its pressed flag until the next touch
  // begins.
  EXPECT_TRUE(b->pressed);
  layout->OnTouchBegan(kAway);
  EXPECT_FALSE(b->pressed);
}

TEST_F(Layout, ACheckableButtonTogglesAndFiresOnTouchDown) {
  BuildButtons();
  a->checkable = true;
  EXPECT_TRUE(layout->OnTouchBegan(kOnBoth));
  // The touch was used up by A when it began. Had B been pressed too, it would have fired here.
  EXPECT_FALSE(layout->OnTouchEnded(kOnBoth));
  layout->OnTouchCancelled();
  EXPECT_TRUE(a->checked);
  EXPECT_EQ(Look(a), "pressed");
  layout->OnTouchBegan(kOnA);
  EXPECT_EQ(Look(a), "normal");
  EXPECT_THAT(fired, ElementsAre("A", "A"));
}

TEST_F(Layout, OnlyDisablingOrRemovingSilencesAButton) {
  BuildButtons();
  layout->OnTouchBegan(kOnA);
  a->SetEnabled(false);
  layout->OnTouchEnded(kOnA);
  // Changing the checked state must not bring back another picture while the button is disabled.
  a->SetChecked(false);
  EXPECT_EQ(Look(a), "disabled");
  EXPECT_FALSE(layout->OnTouchBegan(kOnA));
  a->SetEnabled(true);
  EXPECT_EQ(Look(a), "normal");
  EXPECT_TRUE(fired.empty());

  // Hiding a button does not stop it from taking touches.
  b->setVisible(false);
  EXPECT_TRUE(layout->OnTouchBegan(kOnB));
  b->removeFromParent();
  Step(2);
  EXPECT_FALSE(layout->OnTouchBegan(kOnB));
}

TEST_F(Layout, ACallbackMayRebindItsButtonAndCloseTheScreen) {
  BuildButtons();
  // The callback clears itself and removes its layout while it runs, so the callable has to stay
  // alive until it returns. The word is too long for a typical string's inner buffer and is read
  // last, so a callable destroyed too early would be reading freed memory.
  layout->SetButtonCallback("A", [this, word = std::string(40, 'x')](MOXLayoutButton*) {
    layout->SetButtonCallback("A", nullptr);
    layout->removeFromParent();
    fired.push_back(word);
  });
  // The layout pointer may be used until the release; after Step() the destructor has run, as the
  // log line shows.
  layout->OnTouchBegan(kOnA);
  layout->OnTouchEnded(kOnA);
  Step(2);
  EXPECT_EQ(fired.size(), 1u);
  EXPECT_EQ(CountLogged("Layout destructor Test"), 1);
}

TEST_F(Layout, BarsRunToTheirTargetAndStop) {
  Build(
      R"(<obj class="bar" var="PLAIN" image0="wide" image1="wide" anim="wide" resizetype="scale" resize="0"/>
           <obj class="bar" var="SLICED" image0="wide" image1="wide" resizetype="scale" size="300|50"/>)");
  auto* plain = layout->SetBarValue("PLAIN", 1, false);
  auto* sliced = layout->SetBarValue("SLICED", 0.5f, false);
  // With false as the last argument the bar starts from where it is and moves with each step; true
  // puts it at the value at once.
  EXPECT_EQ(plain->fill->getContentSize().width, 0);
  Step(2);
  // The plain bar crops its picture: 40 of 100 is a value of 0.4 after Step(2). The sliced one
  // resizes a child instead, to half of 300 at full height.
  EXPECT_NEAR(plain->fill->getTextureRect().width, 40, 0.01);
  Step(10);
  EXPECT_EQ(plain->shownValue, 1);
  // The animation rides at the end of the fill, halfway up.
  EXPECT_EQ(plain->anim->getPosition(), Vec2(100, 20));
  EXPECT_EQ(sliced->fill->getChildren().front()->getContentSize(), Size(150, 50));

  // Writing the field directly leaves the step as it was, still pointing upwards, and the bar must
  // settle on the target all the same.
  plain->targetValue = 0.25f;  // against the sign of the step
  Step(10);
  EXPECT_EQ(plain->shownValue, 0.25f);

  // Green rises with the value until it is full, and then red falls.
  const std::pair<float, Color3> tints[] = {
      {0, {255, 0, 0}}, {0.2f, {255, 127, 0}}, {0.5f, {229, 255, 0}}, {1, {100, 255, 0}}};
  for (const auto& [value, tint] : tints) {
    EXPECT_EQ(layout->SetBarValue("PLAIN", value, true)->fill->getColor(), tint) << value;
  }
}

TEST_F(Layout, AReplacedPictureFitsTheBox) {
  AddAsset("long.png", SolidImage(400, 100, {}));
  Build(R"(<obj class="image" var="PIC" image0="wide" scale="2|2.5"/>)");
  layout->ReplaceSprite("PIC", "long.png");
  layout->ReplaceSprite("PIC", "none.png");
  EXPECT_EQ(Item("PIC")->getContentSize(), Size(400, 100));
  // The first picture filled a box of 200 by 100. The new one needs 200 / 400 = 0.5 across and 100
  // / 100 = 1 upwards, and takes the smaller so that it fits. The missing picture changes nothing.
  EXPECT_EQ(Item("PIC")->getScaleY(), 0.5f);
  layout->ReplaceSprite("PIC", "wide.png", 300, 300, false);
  // The scale that fits is the smaller of 300 / 100 and 300 / 40, which is 3. With false the
  // picture is not enlarged to it; with true it is.
  EXPECT_EQ(Item("PIC")->getScale(), 0.5f);
  layout->ReplaceSprite("PIC", "wide.png", 300, 300, true);
  EXPECT_EQ(Item("PIC")->getScale(), 3);
}

TEST_F(Layout, ItemsFitAWiderWindow) {
  engine::stage().setDesignResolution({1280, 768}, engine::ResolutionPolicy::ShowAll);
  Build(R"(<obj class="group" var="GROUP" center="10|10" size="1024|768" scale="2|2">
             <obj class="group" var="LEFT" center="-512|0"/><obj class="group" var="RIGHT" center="512|0"/>
           </obj>)");
  layout->RepositionForResolution("GROUP", {1.25f, 1});
  // Here x becomes 1.25x - 256, where 256 is the extra width of the window: 0 goes to -256 and
  // 1024 stays. The vertical factor is 1, so y stays at 384.
  EXPECT_EQ(Item("LEFT")->getPosition(), Vec2(-256, 384));
  EXPECT_EQ(Item("RIGHT")->getPosition(), Vec2(1024, 384));
  layout->RescaleForResolution("GROUP", {1.25f, 1});
  EXPECT_EQ(Item("GROUP")->getScaleX(), 2.5f);

  // The order matters, as each call starts from where the last one left the group. SnapToRight
  // keeps the height of 758 from the file, while SnapToTop also moves the group back to the
  // middle. An unknown handle is ignored.
  const std::pair<std::function<void(MOXLayout*, const std::string&)>, Vec2> snaps[] = {
      {&MOXLayout::SnapToRight, {1280, 758}},
      {&MOXLayout::SnapToCenter, {640, 384}},
      {&MOXLayout::SnapToLeft, {0, 384}},
      {&MOXLayout::SnapToTop, {640, 768}},
      {&MOXLayout::SnapToBottom, {640, 0}}};
  for (const auto& [snap, place] : snaps) {
    snap(layout, "GROUP");
    snap(layout, "NONE");
    EXPECT_EQ(Item("GROUP")->getPosition(), place);
  }
}

TEST_F(Layout, VisibleChildrenLineUpAndTheirFrameFollows) {
  Build(R"(<obj class="image" var="FRAME" image0="wide" resize="1"><obj class="group" var="LINE">
             <obj class="image" var="PIC" image0="wide" scale="0.5|0.5"/><obj class="group" visible="0"/>
             <obj class="text" var="TEXT" font="test" align="32768"/>
           </obj></obj>)");
  layout->SetString("TEXT", "abcd");
  // The first glyph's position is the text's upper left corner; the transform takes it from the
  // label's space into that of the line.
  const auto textCorner = [&] {
    const Node* firstGlyph = Item("TEXT")->getChildren().front()->getChildren().front();
    return Item("TEXT")->getTransform().apply(firstGlyph->getPosition());
  };

  // The result is the length along the line: 1 + 50 + 10 + 40 + 2 = 103. The hidden group takes
  // neither room nor a gap. Across, the text's 30 and the margins 3 above and 4 below make 37, and
  // the picture is centred at 4 + 15 = 19.
  EXPECT_EQ(MOXLayout::RearrangeNodeHor(Item("LINE"), 10, 1, 2, 3, 4, true, {}, {}, MOXArrangeMode::Center),
            103);
  EXPECT_EQ(Item("FRAME")->getContentSize(), Size(103, 37));
  EXPECT_EQ(Item("LINE")->getBoundingBox(), engine::Rect(0, 0, 103, 37));
  EXPECT_EQ(Item("PIC")->getPosition(), Vec2(26, 19));
  EXPECT_EQ(textCorner(), Vec2(61, 34));

  // Now 1 and 2 are the margins above and below, and 3 and 4 those on the left and right: 1 + 20 +
  // 10 + 30 + 2 = 63. End aligns to the right, so the text of 40 starts at 3 + 50 - 40 = 13.
  EXPECT_EQ(MOXLayout::RearrangeNodeVer(Item("LINE"), 10, 1, 2, 3, 4, false, {}, {}, MOXArrangeMode::End),
            63);
  EXPECT_EQ(Item("PIC")->getPosition(), Vec2(28, 52));
  EXPECT_EQ(textCorner(), Vec2(13, 32));
}

}  // namespace
