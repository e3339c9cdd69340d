// The catalogs' name index gives the same record as the walk from the first record, for every
// kind of name and for records added after it was built.
#include "game/NameIndex.h"
#include "game/NameLookup.h"

#include "game/Item.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Items = std::vector<std::unique_ptr<Item>>;

void add(Items& items, const std::string& name, float tag)
{
    items.push_back(std::make_unique<Item>(name, tag, 0.0f, 0));
}

} // namespace

TEST(NameIndex, FindsWhatTheWalkFinds)
{
    Items items;
    add(items, "Club", 1);
    add(items, "club", 2);
    add(items, "Club", 3);  // a repeat: the first one is found
    add(items, "", 4);
    add(items, "Club ", 5);
    add(items, std::string("Cl\0ub", 5), 6);
    for (int i = 0; i < 1000; ++i) {  // enough records for probes to run into each other
        add(items, "Filler" + std::to_string(i % 700), 10.0f + static_cast<float>(i));
    }
    NameIndex<Item> index;
    index.build(items);
    add(items, "Late", 7);  // after the build
    add(items, "club", 8);  // a repeat after the build: the indexed one stays first

    const std::string names[] = {"Club", "club", "", "Club ", std::string("Cl\0ub", 5), "Cl", "Late", "Filler0",
                                 "Filler699", "Filler700", "Absent", "CLUB"};
    for (const std::string& name : names) {
        EXPECT_EQ(index.find(items, name), findByName(items, name)) << '"' << name << '"';
    }
}

TEST(NameIndex, UnbuiltOrEmptyIndexWalksTheList)
{
    Items items;
    NameIndex<Item> index;
    EXPECT_EQ(index.find(items, "Club"), nullptr);
    index.build(items);
    add(items, "Club", 1);
    EXPECT_EQ(index.find(items, "Club"), items[0].get());
    NameIndex<Item> never;
    EXPECT_EQ(never.find(items, "Club"), items[0].get());
}
