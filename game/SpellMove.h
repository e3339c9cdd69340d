// SpellMove: one record of the spell file, which has a second integer.
#pragma once

#include "game/Move.h"

#include <cstdint>
#include <string>

class SpellMove : public Move {
public:
    std::int32_t value4 = 0;  // second integer of the record
    std::string name_;        // the lookup key: the record's first word, of any length, without white space

    SpellMove(std::string recordName, float real1, float real2, std::int32_t integer1, std::int32_t integer2);

    std::string name() const;
};
