#pragma once

// The choices that the level shares with the dialogs. Their numbers are saved with a puzzle.

// How a puzzle starts. Levels are opened with Default, and lay out their pieces by the rule Shuffled.
enum class eInitMode { Default = 1, Shuffled = 2 };

enum class eHintType { None = 0, Picture = 1, Square = 2, Random = 3 };
