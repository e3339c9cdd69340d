// SpellMove's constructor and name.
#include "game/SpellMove.h"

#include <utility>

// Hands both reals and the first integer to Move, keeps the second integer, and returns the name
// by copy.
SpellMove::SpellMove(std::string recordName, float real1, float real2, std::int32_t integer1,
                     std::int32_t integer2)
    : Move(real1, real2, integer1), value4(integer2), name_(std::move(recordName))
{
}

std::string SpellMove::name() const
{
    return name_;
}
