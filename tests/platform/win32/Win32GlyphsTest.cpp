// The Windows glyphs for real: a WGL context on a hidden window, a font built from a GDI font
// with wglUseFontBitmapsA, printed into the back buffer and read back.
#include "ui/BitmapFont.h"

#include <windows.h>

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace {

// The window, the viewport, the projection and the pixel reads all use this size, which makes one
// drawing unit equal one pixel.
constexpr int Width = 800;   // pixels
constexpr int Height = 600;  // pixels
// Differs from the "OpenGL" class that GlWindow registers, so the two cannot collide in one test
// program.
constexpr const char* ClassName = "VantrelGlyphTest";

// A hidden window with a current double-buffered RGBA context, for as long as it lives.
class WglContext {
public:
    // Each failure returns early and leaves the later handles null. The fixture finds out through
    // ok(), since a constructor cannot return a result.
    WglContext()
    {
        instance = GetModuleHandleA(nullptr);
        WNDCLASSA windowClass{};
        windowClass.style = CS_OWNDC;
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.hInstance = instance;
        windowClass.lpszClassName = ClassName;
        registered = RegisterClassA(&windowClass) != 0;
        // The style lacks WS_VISIBLE and nothing shows the window later, so it stays hidden.
        window = CreateWindowExA(0, ClassName, "glyphs", WS_POPUP, 0, 0, Width, Height, nullptr, nullptr,
                                 instance, nullptr);
        if (window == nullptr) {
            return;
        }
        deviceContext = GetDC(window);
        PIXELFORMATDESCRIPTOR format{};
        format.nSize = sizeof format;
        format.nVersion = 1;
        format.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
        format.iPixelType = PFD_TYPE_RGBA;
        format.cColorBits = 24;
        format.cDepthBits = 16;
        format.iLayerType = PFD_MAIN_PLANE;
        const int chosen = ChoosePixelFormat(deviceContext, &format);
        if (chosen == 0 || !SetPixelFormat(deviceContext, chosen, &format)) {
            return;
        }
        context = wglCreateContext(deviceContext);
        // A context that cannot be made current is deleted and set to null here, so ok() means
        // "current" and the destructor does not delete it a second time.
        if (context != nullptr && !wglMakeCurrent(deviceContext, context)) {
            wglDeleteContext(context);
            context = nullptr;
        }
    }

    // Every step is guarded because construction may have stopped at any point.
    ~WglContext()
    {
        if (context != nullptr) {
            wglMakeCurrent(nullptr, nullptr);
            wglDeleteContext(context);
        }
        if (deviceContext != nullptr) {
            ReleaseDC(window, deviceContext);
        }
        if (window != nullptr) {
            DestroyWindow(window);
        }
        // Comes after DestroyWindow, as a class in use cannot be unregistered. Each test builds
        // its own fixture and registers the same name again.
        if (registered) {
            UnregisterClassA(ClassName, instance);
        }
    }

    // A copy would release the same handles twice.
    WglContext(const WglContext&) = delete;
    WglContext& operator=(const WglContext&) = delete;

    bool ok() const { return context != nullptr; }

private:
    HINSTANCE instance = nullptr;
    bool registered = false;
    HWND window = nullptr;
    HDC deviceContext = nullptr;
    HGLRC context = nullptr;
};

class Win32GlyphsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(gl.ok()) << "no WGL context on a hidden window";
        glViewport(0, 0, Width, Height);
        // Nothing swaps the buffers, so what print draws stays in the back buffer, and reading has
        // to look there too.
        glDrawBuffer(GL_BACK);
        glReadBuffer(GL_BACK);
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // The origin is the bottom left corner, so y 300 means 300 pixels up, and a z of 0 lies
        // inside the depth range.
        glOrtho(0.0, Width, 0.0, Height, -2.0, 2.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }

    // The colours of the lit pixels in [x0, x1) x [y0, y1), as 0xRRGGBB, and their bounds.
    struct Reading {
        int lit = 0;
        // The bounds start inside out, so the first lit pixel sets all four. If nothing is lit,
        // left stays 800 and right stays -1.
        int left = Width, bottom = Height, right = -1, top = -1;
        std::vector<std::uint32_t> colors;
    };

    // Reads the whole buffer and scans only the given part, which must lie inside the window.
    static Reading read(int x0, int y0, int x1, int y1)
    {
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(Width) * Height * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, Width, Height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        Reading reading;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                // Rows run from the bottom up, four bytes to a pixel: x 200, y 300 is pixel 240200
                // and starts at byte 960800.
                const std::size_t at = (static_cast<std::size_t>(y) * Width + static_cast<std::size_t>(x)) * 4;
                const std::uint32_t rgb = (std::uint32_t{rgba[at]} << 16) | (std::uint32_t{rgba[at + 1]} << 8) |
                                          std::uint32_t{rgba[at + 2]};
                // Black is the cleared background, so text printed in black would count as not
                // drawn.
                if (rgb == 0) {
                    continue;
                }
                ++reading.lit;
                reading.left = x < reading.left ? x : reading.left;
                reading.right = x > reading.right ? x : reading.right;
                reading.bottom = y < reading.bottom ? y : reading.bottom;
                reading.top = y > reading.top ? y : reading.top;
                // Each colour is stored once, so text in a single colour gives a list of one
                // however many pixels it has.
                bool known = false;
                for (std::uint32_t color : reading.colors) {
                    known = known || color == rgb;
                }
                if (!known) {
                    reading.colors.push_back(rgb);
                }
            }
        }
        return reading;
    }

    // Under Wine, wglUseFontBitmapsA leaves an error flag behind although every list is built;
    // it is cleared so that the checks see only what print does.
    static void clearErrors()
    {
        // Each call returns and clears one flag, and several may be set, hence the loop.
        while (glGetError() != GL_NO_ERROR) {
        }
    }

    // The raster's window x after printing the text from x 0.
    static float advanceOf(BitmapFont& font, const char* text)
    {
        glLoadIdentity();
        font.position = {0.0f, 300.0f, 0.0f};
        // Printed through "%s" so that a percent sign in the text is not read as a format.
        font.print("%s", text);
        return rasterX();
    }

    static float rasterX()
    {
        std::array<float, 4> raster{};
        glGetFloatv(GL_CURRENT_RASTER_POSITION, raster.data());
        return raster[0];
    }

    // Built before SetUp and destroyed after the test body, so the fonts local to a test are
    // destroyed while the context is still current.
    WglContext gl;
};

} // namespace

TEST_F(Win32GlyphsTest, PrintDrawsGdiGlyphsAtThePositionInTheColour)
{
    BitmapFont font("Courier", 20);
    ASSERT_NE(font.listBase, 0u);
    for (unsigned code = 32; code < 127; ++code) {
        // The block starts at the space, code 32, so H (72) is list base + 40.
        EXPECT_TRUE(glIsList(font.listBase + code - 32)) << "wglUseFontBitmapsA built no list for code " << code;
    }
    // Without this the error check at the end could fail for a flag left by building the font.
    clearErrors();
    font.color = {0.0f, 1.0f, 0.0f};
    font.position = {200.0f, 300.0f, 0.0f};
    font.print("HELLO %d", 42);
    glFinish();

    const Reading everything = read(0, 0, Width, Height);
    ASSERT_GT(everything.lit, 0) << "nothing was drawn";
    EXPECT_EQ(everything.colors, std::vector<std::uint32_t>{0x00ff00});
    EXPECT_GE(everything.left, 200);
    // The six pixels leave room for the blank margin at the left of the H.
    EXPECT_LE(everything.left, 206) << "H starts at the position's x";
    EXPECT_GE(everything.bottom, 299) << "capitals and digits stand on the position's y";
    EXPECT_LE(everything.bottom, 301) << "capitals and digits stand on the position's y";
    EXPECT_LE(everything.top, 320) << "taller than a 20-pixel cell";
    EXPECT_GT(everything.right, everything.left + 40) << "eight characters are wider than this";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(Win32GlyphsTest, EachByteAdvancesByItsGlyphAndFontsKeepSeparateBlocks)
{
    BitmapFont first("Courier", 20);
    BitmapFont second("Courier", 20);
    // Each font owns 96 lists, and either may come first: bases 1 and 97 are apart, 1 and 90 are
    // not.
    const bool apart = second.listBase >= first.listBase + 96 || first.listBase >= second.listBase + 96;
    EXPECT_TRUE(apart) << "blocks at " << first.listBase << " and " << second.listBase << " overlap";

    // Wine may stand a proportional face in for Courier, so the glyphs are measured one by one.
    const float each = advanceOf(first, "5") + advanceOf(first, "0") + advanceOf(first, "%") + advanceOf(first, "d");
    // Guards the comparisons below, which would also hold if nothing advanced at all.
    EXPECT_GT(advanceOf(first, "M"), 5.0f);
    EXPECT_FLOAT_EQ(advanceOf(first, "50%d"), each) << "one glyph per byte of 50%d";
    // The literal is split because a hex escape takes in every hex digit after it: the 0 would
    // join \x01 and the d would join \xff. The three extra bytes lie outside 32 to 126 and must
    // add no width.
    EXPECT_FLOAT_EQ(advanceOf(first, "5\x01" "0\x80%\xff" "d"), each) << "bytes without a glyph are left out";

    // The second font's lists emptied: the first still prints.
    for (GLuint list = second.listBase; list < second.listBase + 96; ++list) {
        // Compiling into an existing list replaces its contents, so any glyph the two fonts shared
        // would vanish from the first as well.
        glNewList(list, GL_COMPILE);
        glEndList();
    }
    glClear(GL_COLOR_BUFFER_BIT);
    first.position = {10.0f, 100.0f, 0.0f};
    first.print("%s", "Still here");
    glFinish();
    // The band from 80 to 130 surrounds the baseline at 100.
    EXPECT_GT(read(0, 80, Width, 130).lit, 0);
}
