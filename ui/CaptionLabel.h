// CaptionLabel: the one holder of the battle's caption line, its font and three numbers.
#pragma once

#include "ui/BitmapFont.h"

#include <memory>
#include <string>

class CaptionLabel {
public:
    std::unique_ptr<BitmapFont> font;  // null when memory ran out
    std::string text;                  // empty until the first set
    int value1 = 0;                    // as given to set; 0 before it
    int value2 = 0;
    int value3 = 0;

    // The single label, made (with its font, so a GL context must be current) on the first
    // call; null when memory ran out, and the next call tries again.
    static CaptionLabel* instance();

    // Replaces the text and the three numbers.
    void set(std::string caption, int first, int second, int third);

private:
    CaptionLabel();
};
