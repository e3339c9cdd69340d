// The shim's own copy of the GL state it sets, and the writes that keep the context in step.
#include "platform/web/GlState.h"

#include "platform/web/EmulatedGl.h"

GlState& glState()
{
    static GlState state;
    return state;
}

std::size_t GlState::slot(GLenum capability)
{
    for (std::size_t at = 0; at < KeptCapabilities.size(); ++at) {
        if (KeptCapabilities[at] == capability) {
            return at;
        }
    }
    return KeptCapabilities.size();
}

void GlState::reset(GLsizei width, GLsizei height)
{
    *this = GlState{};
    switches[slot(GL_DITHER)] = true;  // the one capability GL starts with on
    view = {0, 0, width, height};
}

void GlState::setEnabled(GLenum capability, bool on)
{
    const std::size_t at = slot(capability);
    if (at < switches.size()) {
        if (switches[at] == on) {
            return;
        }
        switches[at] = on;
    }
    if (on) {
        emulated_glEnable(capability);
    } else {
        emulated_glDisable(capability);
    }
}

bool GlState::enabled(GLenum capability) const
{
    const std::size_t at = slot(capability);
    return at < switches.size() && switches[at];
}

void GlState::setDepthFunction(GLenum function)
{
    if (function != depthFunc) {
        depthFunc = function;
        emulated_glDepthFunc(function);
    }
}

void GlState::setDepthWrite(GLboolean write)
{
    const GLboolean wanted = write != GL_FALSE ? GL_TRUE : GL_FALSE;
    if (wanted != depthMask) {
        depthMask = wanted;
        emulated_glDepthMask(wanted);
    }
}

void GlState::setBlendFunction(GLenum source, GLenum destination)
{
    if (source != blendSrc || destination != blendDst) {
        blendSrc = source;
        blendDst = destination;
        emulated_glBlendFunc(source, destination);
    }
}

void GlState::bindTexture(GLuint texture)
{
    if (texture != texture2D) {
        texture2D = texture;
        emulated_glBindTexture(GL_TEXTURE_2D, texture);
    }
}

void GlState::setViewport(GLint x, GLint y, GLsizei width, GLsizei height)
{
    view = {x, y, width, height};
    emulated_glViewport(x, y, width, height);
}

void GlState::setUnpackAlignment(GLint bytes)
{
    if (bytes != unpack) {
        unpack = bytes;
        emulated_glPixelStorei(GL_UNPACK_ALIGNMENT, bytes);
    }
}

void GlState::setPackAlignment(GLint bytes)
{
    if (bytes != pack) {
        pack = bytes;
        emulated_glPixelStorei(GL_PACK_ALIGNMENT, bytes);
    }
}

bool GlState::integers(GLenum name, GLint* values) const
{
    switch (name) {
    case GL_DEPTH_FUNC: values[0] = static_cast<GLint>(depthFunc); return true;
    case GL_DEPTH_WRITEMASK: values[0] = depthMask; return true;
    case GL_BLEND_SRC:
    case GL_BLEND_SRC_RGB:
    case GL_BLEND_SRC_ALPHA: values[0] = static_cast<GLint>(blendSrc); return true;
    case GL_BLEND_DST:
    case GL_BLEND_DST_RGB:
    case GL_BLEND_DST_ALPHA: values[0] = static_cast<GLint>(blendDst); return true;
    case GL_TEXTURE_BINDING_2D: values[0] = static_cast<GLint>(texture2D); return true;
    case GL_UNPACK_ALIGNMENT: values[0] = unpack; return true;
    case GL_PACK_ALIGNMENT: values[0] = pack; return true;
    case GL_VIEWPORT:
        for (std::size_t at = 0; at < view.size(); ++at) {
            values[at] = view[at];
        }
        return true;
    default: break;
    }
    const std::size_t at = slot(name);
    if (at < switches.size()) {
        values[0] = switches[at] ? 1 : 0;
        return true;
    }
    return false;
}
