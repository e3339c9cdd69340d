// Item's constructor and accessors.
#include "game/Item.h"

#include <utility>

// Takes over the name and stores the record's numbers; name() returns a copy, which stays valid
// after the item is gone.
Item::Item(std::string recordName, float real1, float real2, std::int32_t integer1)
    : name_(std::move(recordName)), value1_(real1), value2_(real2), value3(integer1)
{
}

std::string Item::name() const
{
    return name_;
}

float Item::value1() const
{
    return value1_;
}

float Item::value2() const
{
    return value2_;
}
