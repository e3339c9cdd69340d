// The common base of everything that can be drawn or listed on the battle screen.
#pragma once

class Drawable {
public:
    virtual void draw() {}
    virtual ~Drawable() = default;

    Drawable() = default;
    Drawable(const Drawable&) = default;
    Drawable& operator=(const Drawable&) = default;
};
