// The scene list: append order, what it refuses, and the global one of the start-up.
#include "ui/SceneList.h"

#include <gtest/gtest.h>

TEST(SceneListTest, KeepsAppendOrderDuplicatesIncludedAndLeavesOutNull)
{
    Drawable first;
    Drawable second;
    SceneList list;
    list.append(&first);
    list.append(nullptr);
    list.append(&second);
    list.append(&first);
    EXPECT_EQ(list.entries, (std::vector<Drawable*>{&first, &second, &first}));
}

TEST(SceneListTest, TheGlobalListIsMadeOnceAndCollectsWhatTheStartUpAppends)
{
    SceneList* made = createSceneList();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(sceneList, made);
    EXPECT_EQ(createSceneList(), made) << "a second call made another list";

    Drawable drawable;
    const std::size_t before = made->entries.size();
    appendToSceneList(&drawable);
    ASSERT_EQ(made->entries.size(), before + 1);
    EXPECT_EQ(made->entries.back(), &drawable);
    made->entries.pop_back();  // the drawable dies with this test
}
