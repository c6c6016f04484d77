#pragma once

// A pack's price in coins, as its cover and the pack view's button both show it.

class MOXLayout;

// Writes "TEXT_COINSPRICE", a child of "PIC_COIN", and centres the two in a band of the coin's parent that
// is `bandWidth` wide and ends at `bandEnd`.
void ShowCoinPrice(MOXLayout& layout, int price, int bandWidth, int bandEnd);
