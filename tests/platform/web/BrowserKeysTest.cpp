// The web back end's key map and the page's buttons and hint, against the effect table.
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

// Every effect in key order, as the page's buttons and hint must name them.
std::vector<const EffectRow*> rowsInKeyOrder()
{
    std::vector<const EffectRow*> rows;
    for (const EffectRow& row : EffectTable::rows()) {
        rows.push_back(&row);
    }
    std::sort(rows.begin(), rows.end(), [](const EffectRow* a, const EffectRow* b) { return a->key < b->key; });
    return rows;
}

std::string readPage()
{
    std::ifstream file(VANTREL_SHELL_HTML);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The text between open and the next close after it, its runs of white space made one space;
// empty when the page lacks it.
std::string between(const std::string& page, const std::string& open, const std::string& close)
{
    const std::size_t start = page.find(open);
    if (start == std::string::npos) {
        return "";
    }
    const std::size_t end = page.find(close, start + open.size());
    if (end == std::string::npos) {
        return "";
    }
    std::string shown;
    for (char c : page.substr(start + open.size(), end - start - open.size())) {
        const bool space = c == ' ' || c == '\n';
        if (!space || (!shown.empty() && shown.back() != ' ')) {
            shown += space ? ' ' : c;
        }
    }
    while (!shown.empty() && shown.back() == ' ') {
        shown.pop_back();
    }
    return shown;
}

// Under the stage the page has one button per effect, in key order, and nothing else: each
// names the key it presses (data-key, the browser's name the back end maps) and shows the key and
// what it does, "<kbd>F1</kbd> flame".
TEST(PageButtons, OneForEveryEffectInKeyOrder)
{
    const std::string page = readPage();
    ASSERT_FALSE(page.empty()) << "cannot read " << VANTREL_SHELL_HTML;
    const std::string shown = between(page, "<div id=\"keys\">", "</div>");
    ASSERT_FALSE(shown.empty()) << "the page has no buttons under the stage";
    std::string expected;
    for (const EffectRow* row : rowsInKeyOrder()) {
        expected += std::string(expected.empty() ? "" : " ") + "<button type=\"button\" tabindex=\"-1\" data-key=\"" +
                    row->keyName() + "\"><kbd>" + row->keyName() + "</kbd> " + row->label + "</button>";
        EXPECT_EQ(keyForBrowserName(row->keyName()), row->key)
            << "the button of " << row->name << " names " << row->keyName() << ", which the back end does not map to it";
    }
    EXPECT_EQ(shown, expected) << "platform/web/shell.html's buttons do not match the effect table";
}

// The hint above the buttons names the keys from the first to the last.
TEST(PageHint, NamesTheRangeOfTheEffectKeys)
{
    const std::vector<const EffectRow*> rows = rowsInKeyOrder();
    ASSERT_FALSE(rows.empty());
    const std::string expected = std::string("Press ") + rows.front()->keyName() + "&ndash;" + rows.back()->keyName() +
                                 " or tap a button to play an effect";
    EXPECT_EQ(between(readPage(), "<p id=\"hint\">", "</p>"), expected)
        << "platform/web/shell.html's hint does not match the effect table";
}

} // namespace
