// Nothing in the menus overlaps, is cut off or leaves the window, in any language.

#include <set>

#include "engine/base/log.h"
#include "frontend/menu/pack_info_layer.h"
#include "frontend/menu/rows/menu_row.h"
#include "frontend/menu/tabs/tab_list.h"
#include "frontend/menu/tiles/pack_face_node.h"
#include "frontend/menu/tiles/preview_line_item.h"
#include "frontend/menu/tiles/thumbnail_frame.h"
#include "level/tutorial_layer.h"
#include "menu_test.h"
#include "player/layout_faults.h"
#include "ui/lang_manager.h"
#include "ui/layout/mox_layout.h"
#include "ui/mox_shared_settings.h"

using engine::Node;
using engine::Rect;
using testing::IsEmpty;

namespace {

// One test runs for each window size and walks through the languages inside it, so a single launch
// serves them all. The helpers read the menu as it stands, so the language and the tab must be set
// before they are called.
class MenuLooks : public Menus, public testing::WithParamInterface<engine::Size> {
 protected:
  // Compares the text with the part of it that lies in the box, both in window coordinates. Less
  // than one unit may stick out in each direction: a text 100 wide needs more than 99 inside. A
  // label without width passes.
  static void ExpectTextsInside(Node* node, const Rect& box) {
    for (const MOXFont* label : NodesBelow<MOXFont>(node)) {
      const Rect text = TextBoxOf(label);
      const Rect inside = text.intersection(box);
      EXPECT_TRUE(text.width <= 0 || (inside.width > text.width - 1 && inside.height > text.height - 1))
          << label->currentText;
    }
  }

  void CheckRows() {
    for (MenuRow* row : player.OpenList().GetListedRows()) {
      // Rows out of view and their faces are built late. Without these two calls their labels
      // would not exist yet, and the check would pass without having looked at them.
      row->BuildIfWaiting();
      for (PackFaceNode* face : NodesBelow<PackFaceNode>(row)) {
        face->RealInit();
        ExpectTextsInside(face, BoxOf(face));
      }
    }
  }

  // The tabs' names come in one size, whatever their lengths.
  void CheckColumn() {
    std::set<float> sizes;
    for (const char* tab : {"BUTTON_MAIN", "BUTTON_SHOP", "BUTTON_DAILY", "BUTTON_CUSTOM", "BUTTON_FRIENDS",
                            "BUTTON_SETTINGS"}) {
      const MOXFont* name = NodesBelow<MOXFont>(Menu().GetLayout()->GetButton(tab)).at(0);
      // The size on screen is the font's height times the label's scale, so a name that was shrunk
      // to fit its button adds a second entry to the set.
      sizes.insert(static_cast<float>(name->GetHeight()) * name->getScale());
    }
    EXPECT_EQ(sizes.size(), 1u) << testing::PrintToString(sizes);
  }

  // The title keeps its distance from the buttons on its right.
  void CheckTitle() {
    // The cast is unchecked, so TEXT_TITLE has to remain a MOXFont in the layout.
    const auto* title = static_cast<const MOXFont*>(Menu().GetLayout()->GetLayoutItem("TEXT_TITLE"));
    const Rect button = BoxOf(Menu().GetLayout()->GetButton("BUTTON_PROGRESS"));
    EXPECT_LE(TextBoxOf(title).maxX() + 20, button.x) << title->currentText;
  }

  // The add-photo tile stands as high as the framed photographs beside it.
  void CheckPhotoRow() {
    player.Tap("BUTTON_CUSTOM");
    RunFor(1);  // the photographs come one after another
    MenuRow* row = player.OpenList().GetListedRows().at(0);
    const std::vector<PreviewLineItem*> tiles = NodesBelow<PreviewLineItem>(row);
    ASSERT_EQ(tiles.at(0)->GetSpecial(), ePreviewLineSpecial::AddPhoto);
    const Rect add = BoxOf(NodesBelow<engine::Sprite>(tiles[0]).at(0));
    const std::vector<ThumbnailFrame*> frames = NodesBelow<ThumbnailFrame>(row);
    // Every tile but the first, which adds a photo, must have its frame. A mismatch ends this
    // helper only, not the test that called it.
    ASSERT_EQ(frames.size(), tiles.size() - 1);
    for (const ThumbnailFrame* frame : frames) {
      const Node* thumb = frame->getParent();
      const float border = MOXSharedSettings::hiRes ? 6 : 4;
      // The border lies outside the thumbnail, so the box grows on all four sides before it is
      // turned into window coordinates. With a border of 4, a thumbnail of 200 by 150 becomes 208
      // by 158, starting at -4, -4.
      const Rect framed =
          thumb->getWorldTransform().boundsOf({-border, -border, thumb->getContentSize().width + 2 * border,
                                               thumb->getContentSize().height + 2 * border});
      EXPECT_NEAR(framed.maxY(), add.maxY(), 5);
      EXPECT_NEAR(framed.y, add.y, 5);
    }
  }

  // Builds the pack view on its own, without adding it to the scene, so the menu behind it cannot
  // take part in the comparison.
  static void CheckPackView(int packUid, ePreviewLineMode mode) {
    auto* view = engine::create<PackInfoLayer>();
    const auto [width, height] = engine::windowSize();
    view->Init(static_cast<int>(width), static_cast<int>(height), packUid, mode, {}, 0);
    // Parked outside the window on purpose.
    if (packUid != kMeadow) view->GetLayout()->GetButton("BUTTON_TAKEFREE")->SetAvailable(false);
    EXPECT_THAT(FindLayoutFaults(view->GetLayout()), IsEmpty());
  }

  static void CheckPrefabs() {
    // The prefabs are named by the enumerator's number. A new kind between these two is checked by
    // itself, but needs a prefab with the matching number.
    for (int kind = TutorialLayer::kPickPack; kind <= TutorialLayer::kTurnPiece; ++kind) {
      auto* hint = MOXLayout::CreatePrefab("Tutorial", "Tut" + std::to_string(kind));
      const Node* cloud = hint->GetLayoutItem("PIC_CLOUD");
      const engine::Vec2 middle = cloud->getContentSize().center();
      // The text has to stay in an area of 440 by 120 around the middle of the cloud, not just
      // within the picture's edges. The area is given in the cloud's own units, so the cloud's
      // scale applies to it too.
      ExpectTextsInside(hint, cloud->getWorldTransform().boundsOf({middle.x - 220, middle.y - 60, 440, 120}));
    }
    for (MOXLayoutButton* button :
         NodesBelow<MOXLayoutButton>(MOXLayout::CreatePrefab("ShopPrefabs", "DeleteSplash"))) {
      ExpectTextsInside(button, BoxOf(button));
    }
  }
};

TEST_P(MenuLooks, AllFitsInEveryLanguage) {
  LaunchAfter(
      [] {
        // Long numbers make the labels for coins, downloads and price wide, which is when they are
        // likeliest to collide with their neighbours. The two photos fill the row that
        // CheckPhotoRow measures.
        Me().coins = 1234567;
        Me().downloads[kCrystals] = 12345678;
        Config().packs[kCrystals].coinsprice = 25000;
        Config().ExportCustomPuzzle(StorePhoto(), 1536, 1024);
        Config().ExportCustomPuzzle(StorePhoto(), 1536, 1024);
      },
      {.width = static_cast<int>(GetParam().width), .height = static_cast<int>(GetParam().height)});

  for (const std::string& language : LangManager::GetInstance()->languages) {
    SCOPED_TRACE(language);
    // The order matters: the code picks the language, Load fetches its texts, and only then can
    // the menu take them over.
    LangManager::GetInstance()->SetLangByCode(language);
    LangManager::GetInstance()->Load();
    Menu().UpdateLang();
    CheckColumn();
    // The friends and settings buttons open dialogs instead of tabs, so they are left out here,
    // though CheckColumn measures their names.
    for (const char* tab : {"BUTTON_MAIN", "BUTTON_SHOP", "BUTTON_DAILY", "BUTTON_CUSTOM"}) {
      player.Tap(tab);
      EXPECT_THAT(FindLayoutFaults(Menu().GetLayout()), IsEmpty());
      CheckTitle();
      CheckRows();
      if (language == "en" || language == "el") {
        RunFor(0.5f);
        // The window's width is part of the name, so the three sizes do not overwrite each other's
        // pictures.
        SaveScreenshot(
            engine::format("menu-%s-%s-%d", tab, language.c_str(), static_cast<int>(GetParam().width)));
      }
    }
    CheckPackView(kMeadow, ePreviewLineMode::Shop);
    CheckPackView(kCrystals, ePreviewLineMode::Shop);
    CheckPackView(kWindAndRain, ePreviewLineMode::Owned);
    CheckPrefabs();
  }
  // Runs once per window, in whichever language came last, since it compares heights and no texts.
  CheckPhotoRow();
}

// 16:9 lies between the two in design units, and 1920 wide is the one that gets the large art.
INSTANTIATE_TEST_SUITE_P(Windows, MenuLooks,
                         testing::Values(engine::Size(1024, 768), engine::Size(1920, 1080),
                                         engine::Size(2400, 1080)));

}  // namespace
