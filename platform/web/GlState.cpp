// The shim's own copy of the GL state it sets, and the writes that keep the context in step.
#include "platform/web/GlState.h"

#include "platform/web/EmulatedGl.h"

// State setters record into wanted, and apply compares that with given, what the context last
// received, and writes only the differences. Setting blend on and off again between two applies
// therefore costs no call. The viewport and capabilities outside the kept list skip this and are
// forwarded at once. Queries read wanted, so they see a setting before the context does. Callers
// draw what is gathered before changing state, since a later apply would otherwise give that
// drawing the new settings.
GlState& glState()
{
    static GlState state;
    return state;
}

// The index also addresses switches. GL_BLEND gives 1; a capability not in the list gives 6, which
// callers must test before indexing.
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
    wanted.switches[slot(GL_DITHER)] = true;  // the one capability GL starts with on
    // The new context already has these defaults, so the first apply writes only what is set after
    // this.
    given = wanted;
    view = {0, 0, width, height};
}

// A capability that is not kept goes to the context at once, in order with the drawing before it.
void GlState::setEnabled(GLenum capability, bool on)
{
    const std::size_t at = slot(capability);
    if (at < wanted.switches.size()) {
        wanted.switches[at] = on;
        return;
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
    return at < wanted.switches.size() && wanted.switches[at];
}

void GlState::setDepthFunction(GLenum function) { wanted.depthFunc = function; }

// Any nonzero value becomes GL_TRUE, so 1 and 255 compare equal in apply.
void GlState::setDepthWrite(GLboolean write) { wanted.depthMask = write != GL_FALSE ? GL_TRUE : GL_FALSE; }

void GlState::setBlendFunction(GLenum source, GLenum destination)
{
    wanted.blendSrc = source;
    wanted.blendDst = destination;
}

void GlState::bindTexture(GLuint texture) { wanted.texture2D = texture; }

void GlState::setViewport(GLint x, GLint y, GLsizei width, GLsizei height)
{
    view = {x, y, width, height};
    emulated_glViewport(x, y, width, height);
}

void GlState::setUnpackAlignment(GLint bytes) { wanted.unpack = bytes; }

void GlState::setPackAlignment(GLint bytes) { wanted.pack = bytes; }

void GlState::textureDeleted(GLuint texture)
{
    // Suppose texture 7 is deleted and its name is generated and bound again before the next
    // apply. Were given still 7, the bind would be skipped and the context would stay on 0.
    if (given.texture2D == texture) {
        given.texture2D = 0;
    }
}

void GlState::apply()
{
    for (std::size_t at = 0; at < KeptCapabilities.size(); ++at) {
        if (wanted.switches[at] != given.switches[at]) {
            if (wanted.switches[at]) {
                emulated_glEnable(KeptCapabilities[at]);
            } else {
                emulated_glDisable(KeptCapabilities[at]);
            }
        }
    }
    if (wanted.depthFunc != given.depthFunc) {
        emulated_glDepthFunc(wanted.depthFunc);
    }
    if (wanted.depthMask != given.depthMask) {
        emulated_glDepthMask(wanted.depthMask);
    }
    // One call sets both factors, so a change in either sends the pair.
    if (wanted.blendSrc != given.blendSrc || wanted.blendDst != given.blendDst) {
        emulated_glBlendFunc(wanted.blendSrc, wanted.blendDst);
    }
    if (wanted.texture2D != given.texture2D) {
        emulated_glBindTexture(GL_TEXTURE_2D, wanted.texture2D);
    }
    if (wanted.unpack != given.unpack) {
        emulated_glPixelStorei(GL_UNPACK_ALIGNMENT, wanted.unpack);
    }
    if (wanted.pack != given.pack) {
        emulated_glPixelStorei(GL_PACK_ALIGNMENT, wanted.pack);
    }
    given = wanted;
}

bool GlState::integers(GLenum name, GLint* values) const
{
    switch (name) {
    case GL_DEPTH_FUNC: values[0] = static_cast<GLint>(wanted.depthFunc); return true;
    case GL_DEPTH_WRITEMASK: values[0] = wanted.depthMask; return true;
    // setBlendFunction sets one pair for colour and alpha, so the separate names share its answer.
    case GL_BLEND_SRC:
    case GL_BLEND_SRC_RGB:
    case GL_BLEND_SRC_ALPHA: values[0] = static_cast<GLint>(wanted.blendSrc); return true;
    case GL_BLEND_DST:
    case GL_BLEND_DST_RGB:
    case GL_BLEND_DST_ALPHA: values[0] = static_cast<GLint>(wanted.blendDst); return true;
    case GL_TEXTURE_BINDING_2D: values[0] = static_cast<GLint>(wanted.texture2D); return true;
    case GL_UNPACK_ALIGNMENT: values[0] = wanted.unpack; return true;
    case GL_PACK_ALIGNMENT: values[0] = wanted.pack; return true;
    case GL_VIEWPORT:
        for (std::size_t at = 0; at < view.size(); ++at) {
            values[at] = view[at];
        }
        return true;
    default: break;
    }
    const std::size_t at = slot(name);
    if (at < wanted.switches.size()) {
        values[0] = wanted.switches[at] ? 1 : 0;
        return true;
    }
    // values is untouched here, and glGetIntegerv then asks the emulation.
    return false;
}
