// AttackMove: one record of the attack file.
#pragma once

#include "game/Move.h"

#include <cstdint>
#include <string>

class AttackMove : public Move {
public:
    std::string name_;  // the lookup key: the record's first word, of any length, without white space

    AttackMove(std::string recordName, float real1, float real2, std::int32_t integer1);

    std::string name() const;
};
