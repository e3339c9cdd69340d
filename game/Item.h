// Item: one weapon or one armour as read from its item file; both kinds share this type and
// differ only in the catalog list that holds them.
#pragma once

#include "base/Drawable.h"

#include <cstdint>
#include <string>

class Item : public Drawable {
public:
    // The fields whose accessor carries the plain name end in an underscore.
    std::string name_;       // the lookup key: the record's first word, of any length, without white space
    float value1_ = 0.0f;    // first real of the record; copied into a character that equips it
    float value2_ = 0.0f;    // second real of the record; copied likewise
    std::int32_t value3 = 0; // the record's integer; nothing reads it yet

    Item(std::string recordName, float real1, float real2, std::int32_t integer1);

    std::string name() const;
    // The two reals, which a character copies when it equips the item.
    float value1() const;
    float value2() const;
};
