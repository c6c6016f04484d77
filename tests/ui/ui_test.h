#pragma once

// A scene with a font whose sums are easy. Under the key "test", a line is 30 high, a space 20 wide, and
// every printable ASCII letter 10 wide with an advance of 10, except "W". "AV" is kerned by -3.

#include <string>

#include "engine/base/log.h"
#include "support/engine_test.h"
#include "ui/text/mox_font_manager.h"

class UiTest : public EngineTest {
 protected:
  void SetUp() override {
    scene = StartScene();
    std::string font = R"(<font spaceWidth="20" fontWeight="4">)";
    for (int code = '!'; code <= '~'; ++code) {
      font += engine::format(R"(<char code="%d" x="%d" y="0" w="10" h="30" advx="10"/>)", code, code);
    }
    font += R"(<char code="87" x="87" w="16" h="20" dx="4" dy="8" advx="20"/>)"
            R"(<kerning c1="86" c2="65" offset="-1"/><kerning c1="65" c2="86" offset="-3"/></font>)";
    AddAsset("test.fnt", font);
    AddAsset("test.png", SolidImage(160, 32, {}));
    MOXFontManager::GetInstance()->Load("test.fnt", "test");
  }

  engine::Scene* scene = nullptr;
};
