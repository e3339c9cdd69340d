// MoveMenu: the hero's attack and spell names as a grid of cells near the bottom-left corner of
// the battle screen, and the start-up step that builds it.
#pragma once

#include "base/Drawable.h"
#include "ui/BitmapFont.h"
#include "ui/MenuEntry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Character;

class MoveMenu : public Drawable {
public:
    std::vector<std::unique_ptr<MenuEntry>> entries;  // one per name, in order; null where memory ran out
    std::int32_t columns = 0;                          // entries per row
    unsigned longestName = 0;                          // characters of the longest name; 0 without names
    std::unique_ptr<BitmapFont> font;                  // shared by all entries; null when memory ran out

    // Makes the font, so a GL context must be current.
    MoveMenu(std::int32_t columnCount, std::vector<std::string> names);

    // Draws the entries row by row from y 100 downwards, `columns` to a row, each column as wide
    // as the longest name. Leaves the projection matrix selected.
    void draw() override;
};

// The menu of the battle; null until buildMoveMenu, and null when it could not be made.
extern MoveMenu* currentMoveMenu;

// Makes a two-column menu of the hero's attack names followed by its spell names, keeps it in
// currentMoveMenu and appends it to the scene list. Without a hero no menu is made.
void buildMoveMenu(Character* hero);
