// MoveMenu: building it from the hero's moves, and drawing the grid.
#include "ui/MoveMenu.h"

#include "base/Constants.h"
#include "game/AttackMove.h"
#include "game/Character.h"
#include "game/SpellMove.h"
#include "ui/SceneList.h"
#include "ui/ScreenSpace.h"

#include <new>
#include <utility>

namespace {

constexpr std::int32_t MenuColumns = 2;
constexpr float FirstRowY = 100.0f;   // screen units from the bottom
constexpr float RowStep = 15.0f;      // screen units between rows, downwards
constexpr float ColumnPerCharacter = 15.0f;  // screen units of column per character of the longest name

} // namespace

MoveMenu* currentMoveMenu = nullptr;

MoveMenu::MoveMenu(std::int32_t columnCount, std::vector<std::string> names) : columns(columnCount)
{
    std::size_t longest = 0;
    for (std::string& name : names) {
        longest = name.size() > longest ? name.size() : longest;
        entries.emplace_back(new (std::nothrow) MenuEntry(std::move(name), false));
    }
    longestName = static_cast<unsigned>(longest);
    font.reset(new (std::nothrow) BitmapFont(constants::FontFace, constants::FontHeight));
}

void MoveMenu::draw()
{
    screenspace::begin();
    const float columnStep = static_cast<float>(longestName) * ColumnPerCharacter;
    float x = 0.0f;
    float y = FirstRowY;
    std::int32_t column = 0;
    for (const std::unique_ptr<MenuEntry>& entry : entries) {
        // A missing entry still takes its cell, so the others stay where they belong.
        if (entry != nullptr) {
            entry->draw(x, y, font.get());
        }
        x += columnStep;
        ++column;
        if (column == columns) {
            column = 0;
            x = 0.0f;
            y -= RowStep;
        }
    }
    screenspace::end();
}

void buildMoveMenu(Character* hero)
{
    if (hero == nullptr) {
        return;
    }
    std::vector<std::string> names;
    for (const AttackMove* attack : hero->attacks()) {
        if (attack != nullptr) {
            names.push_back(attack->name());
        }
    }
    for (const SpellMove* spell : hero->spells()) {
        if (spell != nullptr) {
            names.push_back(spell->name());
        }
    }
    currentMoveMenu = new (std::nothrow) MoveMenu(MenuColumns, std::move(names));
    appendToSceneList(currentMoveMenu);
}
