// AttackMove's constructor and name.
#include "game/AttackMove.h"

#include <utility>

// Takes over the record's name and hands its three numbers on to Move.
AttackMove::AttackMove(std::string recordName, float real1, float real2, std::int32_t integer1)
    : Move(real1, real2, integer1), name_(std::move(recordName))
{
}

std::string AttackMove::name() const
{
    return name_;
}
