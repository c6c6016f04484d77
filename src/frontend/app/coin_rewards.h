#pragma once

// The coins to be earned outside a puzzle. The coin shop promises them and the native entries pay them.

inline constexpr int kVideoReward = 5;
inline constexpr int kFirstLoginReward = 100;
