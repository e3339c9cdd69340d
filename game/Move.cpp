// Move's constructor and value slot.
#include "game/Move.h"

Move::Move(float real1, float real2, std::int32_t integer1) : value1(real1), value2(real2), value3_(integer1)
{
}

std::int32_t Move::value3() const
{
    return value3_;
}
