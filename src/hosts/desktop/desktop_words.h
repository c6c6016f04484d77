#pragma once

// Where the game's words speak of fingers, a desktop has a mouse: the rows of the language table that the
// desktop says in its own way.

void UseDesktopWords();
