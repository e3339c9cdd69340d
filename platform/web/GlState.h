// The GL state the shim sets, kept on our side so that nothing in a frame has to ask the WebGL
// context for it: every question the browser answers synchronously makes the page wait for the
// GPU process. The shim answers glGet*, glIsEnabled and glPushAttrib from here. The switches,
// depth and blend settings, the texture binding and pixel storage reach the context only when
// something is about to use them (apply): state set and put back with nothing drawn between, as
// an emitter with no live particle does, costs the context nothing.
#pragma once

#include <GL/gl.h>

#include <array>
#include <cstddef>

class GlState {
public:
    // Capabilities whose switch is kept; any other one goes to the emulation as it comes.
    static constexpr std::array<GLenum, 6> KeptCapabilities{GL_DEPTH_TEST, GL_BLEND,        GL_TEXTURE_2D,
                                                            GL_CULL_FACE,  GL_SCISSOR_TEST, GL_DITHER};

    // GL's defaults for a new context whose drawing buffer is width x height pixels.
    void reset(GLsizei width, GLsizei height);

    void setEnabled(GLenum capability, bool on);
    // Whether the capability is on; false for one that is not kept and never was switched here.
    bool enabled(GLenum capability) const;

    void setDepthFunction(GLenum function);
    void setDepthWrite(GLboolean write);
    void setBlendFunction(GLenum source, GLenum destination);
    // texture is the name bound in the WebGL context (the stand-in for 0 included).
    void bindTexture(GLuint texture);
    void setViewport(GLint x, GLint y, GLsizei width, GLsizei height);
    void setUnpackAlignment(GLint bytes);
    void setPackAlignment(GLint bytes);

    // Writes to the context what differs from what it was last given; every draw, clear, texture
    // upload, texture parameter and deletion comes here first.
    void apply();

    // The context's binding became 0 (its texture was deleted).
    void textureDeleted(GLuint texture);

    // Answers a glGetIntegerv for a kept name into values; false for a name not kept.
    bool integers(GLenum name, GLint* values) const;

    GLenum depthFunction() const { return wanted.depthFunc; }
    GLboolean depthWrite() const { return wanted.depthMask; }
    GLenum blendSource() const { return wanted.blendSrc; }
    GLenum blendDestination() const { return wanted.blendDst; }
    GLuint boundTexture() const { return wanted.texture2D; }
    const std::array<GLint, 4>& viewport() const { return view; }
    GLint unpackAlignment() const { return wanted.unpack; }

private:
    static std::size_t slot(GLenum capability);  // KeptCapabilities.size() when not kept

    // What a part of the state is: as set through the shim (wanted) and as last written (given).
    struct Settings {
        std::array<bool, KeptCapabilities.size()> switches{};
        GLenum depthFunc = GL_LESS;
        GLboolean depthMask = GL_TRUE;
        GLenum blendSrc = GL_ONE;
        GLenum blendDst = GL_ZERO;
        GLuint texture2D = 0;
        GLint unpack = 4;  // bytes
        GLint pack = 4;    // bytes
    };

    Settings wanted;
    Settings given;
    std::array<GLint, 4> view{0, 0, 0, 0};  // x, y, width, height in drawing-buffer pixels
};

// The state of the page's single GL context.
GlState& glState();
