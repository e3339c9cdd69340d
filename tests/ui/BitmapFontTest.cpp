// BitmapFont on a real offscreen GL context with the FreeType glyphs of the Linux back end.
#include "ui/BitmapFont.h"

#include "tests/support/GlFixture.h"
#include "tests/ui/ScreenText.h"

#include <array>
#include <string>

namespace {

constexpr const char* TestFace = "Courier";
constexpr int TestHeight = 20;  // pixels, the cell of every font in the game

// Takes the query name, such as GL_MODELVIEW_MATRIX, and not the mode GL_MODELVIEW that
// glMatrixMode uses.
std::array<float, 16> currentMatrix(GLenum which)
{
    std::array<float, 16> m{};
    glGetFloatv(which, m.data());
    return m;
}

std::array<float, 4> currentColor()
{
    std::array<float, 4> c{};
    glGetFloatv(GL_CURRENT_COLOR, c.data());
    return c;
}

// OpenGL reports the raster position in window coordinates, after all matrices. It equals the
// font's position only while one unit is one pixel and no translation is in force.
std::array<float, 4> rasterPosition()
{
    std::array<float, 4> p{};
    glGetFloatv(GL_CURRENT_RASTER_POSITION, p.data());
    return p;
}

GLint integer(GLenum which)
{
    GLint value = 0;
    glGetIntegerv(which, &value);
    return value;
}

// Everything a print may touch, to compare before and after.
struct GlState {
    // The depths are kept besides the matrices: a push without its pop can leave the same matrix
    // on top of a deeper stack.
    std::array<float, 16> modelview, projection;
    GLint modelviewDepth, projectionDepth, matrixMode, listBase;
    std::array<float, 4> color, raster;
    // Compares all members, the floats exactly. That suits a call that must change nothing; a
    // print that draws moves the raster and sets the colour, so those tests compare field by
    // field.
    bool operator==(const GlState&) const = default;
};

GlState captureState()
{
    // The values are assigned by position and must stay in the order in which the struct declares
    // its members.
    return {currentMatrix(GL_MODELVIEW_MATRIX), currentMatrix(GL_PROJECTION_MATRIX),
            integer(GL_MODELVIEW_STACK_DEPTH),  integer(GL_PROJECTION_STACK_DEPTH),
            integer(GL_MATRIX_MODE),            integer(GL_LIST_BASE),
            currentColor(),                     rasterPosition()};
}

// Redefines every list of the range as a solid 32 x 32 block, so that a call of any of them
// shows up in the picture.
void makeListsObservable(GLuint first, GLuint count)
{
    // One bit per pixel: 32 rows of 4 bytes, all set. It is built once, on the first call.
    static const std::array<GLubyte, 4 * 32> solid = [] {
        std::array<GLubyte, 4 * 32> bits{};
        bits.fill(0xff);
        return bits;
    }();
    // Rows are taken as packed, without padding between them.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (GLuint list = first; list < first + count; ++list) {
        // Compiling a list under an existing name replaces its content, so the font that owns the
        // range loses its glyphs and can no longer be used for text.
        glNewList(list, GL_COMPILE);
        // The block does not advance the raster position, so a stray call shows as ink alone. The
        // bits are copied into the list when it is compiled.
        glBitmap(32, 32, 0.0f, 0.0f, 0.0f, 0.0f, solid.data());
        glEndList();
    }
}

} // namespace

class BitmapFontTest : public GlFixture {
protected:
    void SetUp() override
    {
        // The base class goes first, as the GL calls below need its context to be current.
        GlFixture::SetUp();
        screentext::enterScreen();
        // With the identity loaded, font positions count from the screen's origin. The clear after
        // it lets the tests take any lit pixel as something they drew.
        glLoadIdentity();
        glClear(GL_COLOR_BUFFER_BIT);
    }
};

TEST_F(BitmapFontTest, StartsWhiteAtTheOriginWithAGlyphListForEveryPrintableCode)
{
    BitmapFont font(TestFace, TestHeight);
    EXPECT_EQ(font.color, (std::array<float, 3>{1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(font.position, (std::array<float, 3>{0.0f, 0.0f, 0.0f}));
    ASSERT_NE(font.listBase, 0u);
    // Codes 32 to 126 are the 95 printable ASCII characters. The block starts at the blank, so
    // 'A', code 65, is list listBase + 33.
    for (unsigned code = 32; code < 127; ++code) {
        EXPECT_TRUE(glIsList(font.listBase + code - 32)) << "no list for code " << code;
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(BitmapFontTest, GlyphsAreBoldMonospacedAndOfTheCellHeight)
{
    BitmapFont font(TestFace, TestHeight);
    const float advance = screentext::advanceOf(font, "M");
    EXPECT_GT(advance, 8.0f);
    EXPECT_LT(advance, 16.0f);
    // The narrowest letters must advance as far as the M measured above, five times over.
    EXPECT_EQ(screentext::advanceOf(font, "iiiii"), 5 * advance) << "a Courier face advances evenly";

    // "Hg" spans from the cap height down to the descender: most of the 20-pixel cell.
    glClear(GL_COLOR_BUFFER_BIT);
    screentext::drawLiteral(font, 100.0f, 300.0f, "Hg");
    // Searched over the whole window, so ink outside the expected place is found as well.
    const screentext::Bounds bounds = screentext::litBounds(readPixels(), Width, 0, 0, Width, Height);
    ASSERT_FALSE(bounds.empty());
    // Top and bottom are both lit rows, so the height is their difference plus one.
    EXPECT_GE(bounds.top - bounds.bottom + 1, 14) << "ink height of Hg";
    EXPECT_LE(bounds.top - bounds.bottom + 1, 20) << "ink height of Hg";
    // Window rows count upwards from the bottom, so ink below the baseline has a smaller y than
    // 300.
    EXPECT_LT(bounds.bottom, 300) << "g hangs below the baseline";
    EXPECT_GE(bounds.top, 310) << "H stands on the baseline";
}

TEST_F(BitmapFontTest, PrintDrawsAtThePositionInTheColourAndKeepsBoth)
{
    BitmapFont font(TestFace, TestHeight);
    font.color = {0.0f, 1.0f, 0.0f};
    font.position = {200.0f, 300.0f, 0.0f};
    font.print("HELLO %d", 42);

    const std::vector<std::uint8_t> printed = readPixels();
    const screentext::Bounds bounds = screentext::litBounds(printed, Width, 0, 0, Width, Height);
    ASSERT_FALSE(bounds.empty()) << "nothing was drawn";
    // A glyph may leave a few empty columns before its first ink, hence a small range and not one
    // exact value.
    EXPECT_GE(bounds.left, 200);
    EXPECT_LE(bounds.left, 203) << "H starts at the position's x";
    // None of the characters in "HELLO 42" has a descender, so the lowest ink lies on the baseline
    // itself.
    EXPECT_EQ(bounds.bottom, 300) << "capitals and digits stand on the position's y";
    // Glyphs are one-bit bitmaps without smoothing, so a single colour is found, with no blended
    // shades at the edges.
    EXPECT_EQ(screentext::litColors(printed, Width, 0, 0, Width, Height), std::vector<std::uint32_t>{0x00ff00});

    glClear(GL_COLOR_BUFFER_BIT);
    // The same text drawn without print or its formatting serves as the reference picture.
    screentext::drawLiteral(font, 200.0f, 300.0f, "HELLO 42", {0.0f, 1.0f, 0.0f});
    EXPECT_EQ(screentext::differingPixels(printed, readPixels()), 0) << "print differs from the glyphs of HELLO 42";

    EXPECT_EQ(font.color, (std::array<float, 3>{0.0f, 1.0f, 0.0f}));
    EXPECT_EQ(font.position, (std::array<float, 3>{200.0f, 300.0f, 0.0f})) << "the advance is not written back";
}

TEST_F(BitmapFontTest, PrintingTwiceWithoutMovingDrawsAtTheSamePlace)
{
    BitmapFont font(TestFace, TestHeight);
    font.position = {50.0f, 400.0f, 0.0f};
    font.print("%s", "AB");
    const std::vector<std::uint8_t> once = readPixels();
    // The window is not cleared in between: a second print that had moved would add ink next to
    // the first and change the picture.
    font.print("%s", "AB");
    EXPECT_EQ(screentext::differingPixels(once, readPixels()), 0);
    font.print("%s", "CD");
    glClear(GL_COLOR_BUFFER_BIT);
    screentext::drawLiteral(font, 50.0f, 400.0f, "CD");
    const std::vector<std::uint8_t> cdAlone = readPixels();
    // This guards the comparison above: if different letters gave equal pictures, a difference of
    // 0 would prove nothing.
    EXPECT_NE(screentext::differingPixels(once, cdAlone), 0) << "AB and CD must look different for this test";
}

TEST_F(BitmapFontTest, PrintRestoresMatrixAndListBaseAndLeavesTheFontsColour)
{
    BitmapFont font(TestFace, TestHeight);
    font.color = {0.25f, 0.5f, 0.75f};
    font.position = {10.0f, 20.0f, 0.0f};
    // The print works on whichever matrix is current; both must come back unchanged.
    for (GLenum mode : {GL_MODELVIEW, GL_PROJECTION}) {
        // Sets the matrices up anew, so the translation made for one mode does not carry over into
        // the other.
        screentext::enterScreen();
        glMatrixMode(mode);
        // The current matrix is made different from a fresh one, so that a print which loads a
        // standard matrix at its end, and does not bring back the old one, is noticed.
        glTranslatef(1.0f, 2.0f, 0.0f);
        // The list base and the colour get values that differ from the font's own, so both
        // restoring the one and replacing the other can be seen.
        glListBase(7);
        glColor3f(0.9f, 0.9f, 0.9f);
        const GlState before = captureState();

        font.print("%d HP / %d AP", 150, 100);

        const GlState after = captureState();
        // The raster position is left out of these checks because the print moves it along with
        // the text.
        EXPECT_EQ(after.modelview, before.modelview) << "mode " << mode;
        EXPECT_EQ(after.projection, before.projection) << "mode " << mode;
        EXPECT_EQ(after.modelviewDepth, before.modelviewDepth) << "mode " << mode;
        EXPECT_EQ(after.projectionDepth, before.projectionDepth) << "mode " << mode;
        EXPECT_EQ(after.matrixMode, before.matrixMode) << "mode " << mode;
        EXPECT_EQ(after.listBase, 7) << "mode " << mode;
        // The colour is the one thing here that is not restored. Its alpha is 1 because setting
        // three components gives the fourth that value.
        EXPECT_EQ(after.color, (std::array<float, 4>{0.25f, 0.5f, 0.75f, 1.0f})) << "mode " << mode;
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "mode " << mode;
    }
}

TEST_F(BitmapFontTest, NullFormatDrawsNothingAndChangesNoState)
{
    BitmapFont font(TestFace, TestHeight);
    font.color = {1.0f, 0.0f, 0.0f};
    font.position = {100.0f, 100.0f, 0.0f};
    screentext::enterScreen();
    // List base, colour and raster position all get values unlike the font's, so even a print that
    // set them up and then drew nothing would be caught.
    glListBase(3);
    glColor3f(0.0f, 0.0f, 1.0f);
    glRasterPos3f(5.0f, 6.0f, 0.0f);
    const GlState before = captureState();

    font.print(nullptr);

    // The one test that compares the whole state, raster position and colour included, since a
    // null format must return before touching either.
    EXPECT_TRUE(captureState() == before) << "some GL state changed";
    EXPECT_EQ(currentColor(), (std::array<float, 4>{0.0f, 0.0f, 1.0f, 1.0f}));
    EXPECT_EQ(litPixels(0, 0, Width, Height), 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(BitmapFontTest, EmptyTextSetsColourAndRasterButDrawsNoGlyph)
{
    BitmapFont font(TestFace, TestHeight);
    font.color = {0.0f, 0.0f, 1.0f};
    font.position = {123.0f, 234.0f, 0.0f};
    screentext::enterScreen();
    glListBase(5);
    const GlState before = captureState();

    // Unlike a null format, an empty text goes through the full print, with its side effects on
    // colour and raster position.
    font.print("%s", "");

    const GlState after = captureState();
    EXPECT_EQ(after.modelview, before.modelview);
    EXPECT_EQ(after.modelviewDepth, before.modelviewDepth);
    EXPECT_EQ(after.listBase, 5);
    EXPECT_EQ(after.color, (std::array<float, 4>{0.0f, 0.0f, 1.0f, 1.0f}));
    // No glyph was drawn, so the raster still stands where the print put it. Text drawn afterwards
    // would start there.
    EXPECT_FLOAT_EQ(after.raster[0], 123.0f) << "the raster position was set to the font's position";
    EXPECT_FLOAT_EQ(after.raster[1], 234.0f);
    EXPECT_EQ(litPixels(0, 0, Width, Height), 0);
}

TEST_F(BitmapFontTest, TwoFontsOwnSeparateBlocksOfGlyphLists)
{
    BitmapFont first(TestFace, TestHeight);
    BitmapFont second(TestFace, TestHeight);
    ASSERT_NE(first.listBase, 0u);
    ASSERT_NE(second.listBase, 0u);
    // Either font may have received the lower numbers. A block is 96 lists long, so the higher
    // base must lie at least 96 above the lower.
    const bool apart = second.listBase >= first.listBase + 96 || first.listBase >= second.listBase + 96;
    EXPECT_TRUE(apart) << "blocks at " << first.listBase << " and " << second.listBase << " overlap";

    // Emptying the second font's lists leaves the first printing as before.
    first.position = {0.0f, 300.0f, 0.0f};
    first.print("%s", "Same");
    const std::vector<std::uint8_t> before = readPixels();
    // A list compiled with nothing in it draws nothing, so a glyph borrowed from the second font
    // would vanish from the next picture.
    for (GLuint list = second.listBase; list < second.listBase + 96; ++list) {
        glNewList(list, GL_COMPILE);
        glEndList();
    }
    glClear(GL_COLOR_BUFFER_BIT);
    first.print("%s", "Same");
    // Two blank pictures would also be equal, so there must be ink before the comparison means
    // anything.
    EXPECT_GT(litPixels(0, 0, Width, Height), 0);
    EXPECT_EQ(screentext::differingPixels(before, readPixels()), 0);
}

TEST_F(BitmapFontTest, PercentSignsInAnArgumentArePrintedAsTheyStand)
{
    BitmapFont font(TestFace, TestHeight);
    const float advance = screentext::advanceOf(font, "%");
    // Taken as a format, %n would write through a missing argument and %s read one.
    const std::string name = "50%d%n%s%%";
    glClear(GL_COLOR_BUFFER_BIT);
    screentext::enterScreen();
    glLoadIdentity();
    // Printing from x 0 makes the raster's final x equal to the total advance.
    font.position = {0.0f, 300.0f, 0.0f};
    font.print("%s", name.c_str());
    // The name has 10 bytes, so the raster must end at 10 advances. Read as a format, its closing
    // "%%" alone would shrink to one sign and give a shorter text.
    EXPECT_FLOAT_EQ(screentext::rasterX(), advance * static_cast<float>(name.size()))
        << "one glyph per byte of " << name;
    const std::vector<std::uint8_t> printed = readPixels();

    glClear(GL_COLOR_BUFFER_BIT);
    screentext::drawLiteral(font, 0.0f, 300.0f, name);
    EXPECT_EQ(screentext::differingPixels(printed, readPixels()), 0) << "print of " << name << " differs from its glyphs";
}

TEST_F(BitmapFontTest, FormattedTextIsCutAt255Bytes)
{
    BitmapFont font(TestFace, TestHeight);
    const float advance = screentext::advanceOf(font, "x");
    struct Case {
        std::size_t length;
        float expectedAdvance;
    };
    // The lengths lie on both sides of the limit: 254 and 255 are printed whole, while 256 and
    // 1000 both end at 255.
    const Case cases[] = {{254, 254 * advance}, {255, 255 * advance}, {256, 255 * advance}, {1000, 255 * advance}};
    for (const Case& c : cases) {
        screentext::enterScreen();
        glLoadIdentity();
        font.position = {0.0f, 300.0f, 0.0f};
        font.print("%s", std::string(c.length, 'x').c_str());
        // The raster position keeps advancing beyond the edge of the window, so text too wide to
        // be seen can still be measured.
        EXPECT_FLOAT_EQ(screentext::rasterX(), c.expectedAdvance) << c.length << " bytes";
    }
}

TEST_F(BitmapFontTest, BytesWithoutAGlyphNeverCallListsOutsideTheFontsBlock)
{
    // The order of construction matters: the font under test has to get the block between the
    // other two.
    BitmapFont before(TestFace, TestHeight);
    BitmapFont font(TestFace, TestHeight);
    BitmapFont after(TestFace, TestHeight);
    // Byte b calls list listBase - 32 + b: bytes 0..31 land in the block before, 128..223 in the
    // one after, 224..255 beyond it.
    ASSERT_EQ(font.listBase, before.listBase + 96) << "the blocks are not laid out one after the other";
    // If the blocks were not adjacent, the lists made visible below would not be the ones a stray
    // byte reaches, and the test would pass without testing anything.
    ASSERT_EQ(after.listBase, font.listBase + 96) << "the blocks are not laid out one after the other";
    makeListsObservable(before.listBase, 96);
    // Bytes 128 to 223 fall on the 96 lists of this block, and 224 to 255 on the 32 numbers behind
    // it, which are created here so that they would draw too.
    makeListsObservable(after.listBase, 96 + 32);
    const float advance = screentext::advanceOf(font, "A");

    std::string outside;
    // Byte 0 is left out because it would end the C string and hide all bytes after it.
    for (int code = 1; code < 32; ++code) {
        outside += static_cast<char>(code);
    }
    for (int code = 128; code < 256; ++code) {
        outside += static_cast<char>(code);
    }
    glClear(GL_COLOR_BUFFER_BIT);
    screentext::enterScreen();
    glLoadIdentity();
    font.position = {100.0f, 300.0f, 0.0f};
    font.print("%s", outside.c_str());
    EXPECT_EQ(litPixels(0, 0, Width, Height), 0) << "a byte outside 32..127 drew something";
    // The solid blocks do not advance, so this catches what ink cannot: a byte that is given a
    // width although nothing is drawn for it.
    EXPECT_FLOAT_EQ(screentext::rasterX(), 100.0f) << "a byte outside 32..127 moved the raster";

    // Among printable text they are left out: the rest prints as if they were not there.
    font.print("A%sB\tC\n", "\x80\xff\x1b");
    // The three inserted bytes, the tab and the line break take no width, so only A, B and C
    // advance the raster from x 100.
    EXPECT_FLOAT_EQ(screentext::rasterX(), 100.0f + 3 * advance);
    const std::vector<std::uint8_t> printed = readPixels();
    glClear(GL_COLOR_BUFFER_BIT);
    font.position = {100.0f, 300.0f, 0.0f};
    screentext::drawLiteral(font, 100.0f, 300.0f, "ABC");
    EXPECT_EQ(screentext::differingPixels(printed, readPixels()), 0);
}
