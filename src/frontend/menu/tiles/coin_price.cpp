/*
 * Measures the price as it will be drawn, then moves the coin, which carries the number along.
 */
#include "frontend/menu/tiles/coin_price.h"

#include "ui/layout/mox_layout.h"
#include "ui/mox_helpers.h"

void ShowCoinPrice(MOXLayout& layout, int price, int bandWidth, int bandEnd) {
  MOXLayoutLabel* amount = layout.SetString("TEXT_COINSPRICE", Defines::FormatNumber(price));
  const float amountWidth = amount->realSize.width * amount->ScaleToWrapWidth();

  engine::Node* coin = layout.GetLayoutItem("PIC_COIN");
  const int width = static_cast<int>((coin->getContentSize().width + amountWidth) * coin->getScale());
  // A band of 200 ending at 300 starts at 100, so a pair 80 wide goes to 60 - 200 + 300 = 160.
  const int x = (bandWidth - width) / 2 - bandWidth + bandEnd;
  coin->setPositionX(static_cast<float>(x));
}
