#pragma once

// The enumerations that the menus' rows, tiles and views share.

enum class ePackFaceMode { Main = 1, Shop = 2 };

enum class eRowItemSpecial { None = 0, MorePuzzles = 1 };

// What a strip of pictures shows. The pack view has the first two modes, the picture rows the others.
enum class ePreviewLineMode { Owned = 0, Shop = 1, Continue = 2, Custom = 3, Daily = 4 };

enum class ePreviewLineSpecial { None = 0, AddPhoto = 1 };
