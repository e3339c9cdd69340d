// Bitmap glyphs from a Windows font for the text of the battle screen.
#include "base/Platform.h"

#include "base/FontCharset.h"

#include <windows.h>

namespace platform {

// The font stays selected in the context's device context and is never deleted: the lists are
// all that is used of it, and the next font built replaces it there.
void buildGlyphs(const char* face, int height, unsigned listBase)
{
    if (listBase == 0) {
        return;
    }
    HDC deviceContext = wglGetCurrentDC();
    const DWORD charset = fontcharset::isSymbolFace(face) ? SYMBOL_CHARSET : ANSI_CHARSET;
    HFONT font = CreateFontA(height, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, charset, OUT_TT_PRECIS,
                             CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, FF_DONTCARE | DEFAULT_PITCH, face);
    SelectObject(deviceContext, font);
    wglUseFontBitmapsA(deviceContext, fontcharset::FirstCode, fontcharset::GlyphCount, listBase);
}

} // namespace platform
