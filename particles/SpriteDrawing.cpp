// drawWithSprite: the sprite's upload and the blend and depth state around a particle drawing.
#include "particles/SpriteDrawing.h"

#include <GL/gl.h>

namespace {

// Specifies the image into the bound texture. The rows are packed tightly, so the upload reads
// them with byte alignment and default unpacking; the caller's unpack state is put back after.
void uploadImage(const TgaImage& image)
{
    const GLenum sourceFormat = image.bitsPerPixel == 32 ? GL_RGBA : GL_RGB;
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_SWAP_BYTES, GL_FALSE);
    glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, static_cast<GLsizei>(image.width), static_cast<GLsizei>(image.height), 0,
                 sourceFormat, GL_UNSIGNED_BYTE, image.pixels.get());
    glPopClientAttrib();
}

} // namespace

void drawWithSprite(std::uint32_t texture, const TgaImage& image, const std::function<void()>& drawSquares)
{
    glEnable(GL_TEXTURE_2D);
    glPushAttrib(GL_DEPTH_BUFFER_BIT | GL_PIXEL_MODE_BIT);
    glDisable(GL_DEPTH_TEST);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glEnable(GL_BLEND);
    GLint previousTexture = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previousTexture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLfloat>(GL_LINEAR));
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLfloat>(GL_LINEAR));
    uploadImage(image);
    drawSquares();
    glPopAttrib();
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previousTexture));
}
