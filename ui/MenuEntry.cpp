// MenuEntry: construction and drawing of one menu cell.
#include "ui/MenuEntry.h"

#include "ui/BitmapFont.h"

#include <array>
#include <utility>

namespace {

constexpr std::array<float, 3> HighlightColor{1.0f, 0.0f, 0.0f};  // red
constexpr std::array<float, 3> PlainColor{1.0f, 1.0f, 1.0f};      // white

} // namespace

MenuEntry::MenuEntry(std::string name, bool isHighlighted) : highlighted(isHighlighted), text(std::move(name)) {}

void MenuEntry::draw(float x, float y, BitmapFont* font) const
{
    if (font == nullptr) {
        return;
    }
    // One font serves many entries, so its colour is overwritten on each draw.
    font->color = highlighted ? HighlightColor : PlainColor;
    font->position = {x, y, 0.0f};
    // The name is passed as an argument, not as the format, so a percent sign in it prints
    // literally.
    font->print("%s", text.c_str());
}
