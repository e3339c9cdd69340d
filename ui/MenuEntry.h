// MenuEntry: one cell of the move menu, a move's name drawn red when highlighted, else white.
#pragma once

#include <string>

class BitmapFont;

class MenuEntry {
public:
    bool highlighted = false;
    std::string text;

    MenuEntry(std::string name, bool isHighlighted);

    // Prints the text at (x, y) of the screen coordinates with the menu's font; sets the font's
    // colour first, so no colour carries over from the entry before. A null font draws nothing.
    void draw(float x, float y, BitmapFont* font) const;
};
