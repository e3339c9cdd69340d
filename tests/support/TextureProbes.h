// Small GL helpers the texture tests share: a texture made the way another part of a program
// would make one, and a read of what a texture holds. They need a current context.
#pragma once

#include <GL/gl.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace textureprobe {

// A texture of one texel (red, 8, 9) made in the current context; it is left bound.
inline GLuint singleTexelTexture(std::uint8_t red)
{
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    const std::array<std::uint8_t, 3> texel{red, 8, 9};
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 1, 1, 0, GL_RGB, GL_UNSIGNED_BYTE, texel.data());
    return name;
}

// The first texel of a texture, RGBA bytes; the texture is left bound.
inline std::vector<std::uint8_t> firstTexel(GLuint name)
{
    glBindTexture(GL_TEXTURE_2D, name);
    GLint width = 0;
    GLint height = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    std::vector<std::uint8_t> texels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4 + 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    texels.resize(4);
    return texels;
}

} // namespace textureprobe
