// The web back end's key map and the page's key line, against the effect table.
#include "platform/web/BrowserKeys.h"

#include "particles/EffectTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

TEST(BrowserKeys, MapsExactlyTheKeysOfTheEffectTable)
{
    std::set<Key> mapped;
    for (const BrowserKey& entry : browserKeys()) {
        EXPECT_EQ(keyForBrowserName(entry.name), entry.key) << entry.name;
        EXPECT_NE(entry.key, Key::Other) << entry.name;
        mapped.insert(entry.key);
        EXPECT_NE(EffectTable::forKey(entry.key), nullptr)
            << "the browser's " << entry.name << " gives " << keyName(entry.key) << ", which no effect has";
    }
    for (const EffectRow& row : EffectTable::rows()) {
        EXPECT_EQ(mapped.count(row.key), 1u) << "no browser key gives " << row.keyName() << ", the key of " << row.name;
    }
    for (const char* name : {"Escape", "a", "Enter", "", "f1"}) {
        EXPECT_EQ(keyForBrowserName(name), Key::Other) << "'" << name << "'";
    }
}

// The page's line under the stage names each effect's key and what it does, in key order, and
// nothing else: "<kbd>F1</kbd> flame &middot; <kbd>F2</kbd> spark trail ...".
TEST(PageKeyLine, ShowsEveryEffectInKeyOrder)
{
    std::ifstream file(VANTREL_SHELL_HTML);
    ASSERT_TRUE(file) << "cannot read " << VANTREL_SHELL_HTML;
    std::stringstream text;
    text << file.rdbuf();
    const std::string page = text.str();
    const std::string open = "<p id=\"keys\">";
    const std::size_t start = page.find(open);
    ASSERT_NE(start, std::string::npos) << "the page has no key line";
    const std::size_t end = page.find("</p>", start);
    ASSERT_NE(end, std::string::npos);
    std::string line = page.substr(start + open.size(), end - start - open.size());
    std::replace(line.begin(), line.end(), '\n', ' ');
    std::string shown;
    for (char c : line) {
        if (c != ' ' || (!shown.empty() && shown.back() != ' ')) {
            shown += c;
        }
    }
    std::vector<const EffectRow*> rows;
    for (const EffectRow& row : EffectTable::rows()) {
        rows.push_back(&row);
    }
    std::sort(rows.begin(), rows.end(), [](const EffectRow* a, const EffectRow* b) { return a->key < b->key; });
    std::string expected;
    for (const EffectRow* row : rows) {
        expected += (expected.empty() ? "" : " &middot; ") + std::string("<kbd>") + row->keyName() + "</kbd> " + row->label;
    }
    EXPECT_EQ(shown, expected) << "platform/web/shell.html's key line does not match the effect table";
}

} // namespace
