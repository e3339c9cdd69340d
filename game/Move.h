// Move: what an attack and a spell have in common, the two reals and the first integer of the
// record.
#pragma once

#include "base/Drawable.h"

#include <cstdint>

class Move : public Drawable {
public:
    float value1 = 0.0f;      // first real of the record
    float value2 = 0.0f;      // second real of the record
    std::int32_t value3_ = 0; // first integer of the record; read through value3()

    Move(float real1, float real2, std::int32_t integer1);

    // The record's first integer: an attack's only one, a spell's first of two.
    virtual std::int32_t value3() const;
};
