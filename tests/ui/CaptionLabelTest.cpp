// The caption label singleton. One GL context serves the whole program, because the label and
// its font outlive every test.
#include "ui/CaptionLabel.h"

#include "base/Platform.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

namespace {

class SharedGlContext : public ::testing::Environment {
public:
    void SetUp() override
    {
        ASSERT_TRUE(platform::createWindow("Vantrel test", 800, 600, 16, false))
            << "no offscreen window (the reason is on stderr)";
    }
    void TearDown() override { platform::destroyWindow(); }
};

const ::testing::Environment* const sharedGl = ::testing::AddGlobalTestEnvironment(new SharedGlContext);

} // namespace

TEST(CaptionLabelTest, InstanceIsOneLabelWithOneFont)
{
    CaptionLabel* first = CaptionLabel::instance();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->font, nullptr);
    EXPECT_TRUE(glIsList(first->font->listBase + ('A' - 32))) << "the label's font has no glyphs";

    // Lists are handed out in order, so a probe shows whether a call reserved a font's block.
    const GLuint probeBefore = glGenLists(1);
    CaptionLabel* second = CaptionLabel::instance();
    const GLuint probeAfter = glGenLists(1);
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->font.get(), first->font.get());
    EXPECT_EQ(probeAfter, probeBefore + 1) << "a later instance() reserved glyph lists";
}

TEST(CaptionLabelTest, SetReplacesTheTextAndAllThreeNumbers)
{
    CaptionLabel* label = CaptionLabel::instance();
    ASSERT_NE(label, nullptr);
    label->set("Ultimate Mighty Dragon Final Fire Breath III (Limited Edition)", 0, 400, 200);
    EXPECT_EQ(label->text, "Ultimate Mighty Dragon Final Fire Breath III (Limited Edition)");
    EXPECT_EQ(label->value1, 0);
    EXPECT_EQ(label->value2, 400);
    EXPECT_EQ(label->value3, 200);

    label->set("", -1, 7, -300);
    EXPECT_EQ(label->text, "");
    EXPECT_EQ(label->value1, -1);
    EXPECT_EQ(label->value2, 7);
    EXPECT_EQ(label->value3, -300);
    EXPECT_EQ(CaptionLabel::instance(), label);
}
