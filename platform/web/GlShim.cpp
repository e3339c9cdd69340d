// The GL 1.1 entry points the core calls, on top of the browser's fixed-function emulation.
// Immediate-mode drawing is gathered (ImmediateBatch) and every other call draws what is
// gathered before it reaches the emulation, so the order of drawing and state stays GL's.
// Supplied here because the emulation lacks them or gets them wrong: bitmap display lists and
// the raster position (BitmapLists), glPushAttrib/glPopAttrib and glPushClientAttrib/
// glPopClientAttrib for the groups the game uses, and gluLookAt, which the emulation ignores.
#include "platform/web/GlShim.h"

#include "platform/web/BitmapLists.h"
#include "platform/web/EmulatedGl.h"
#include "platform/web/GlState.h"
#include "platform/web/ImmediateBatch.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace {

ImmediateBatch& batch() { return immediateBatch(); }

// What glPushAttrib keeps of the groups it supports.
struct Attributes {
    GLbitfield mask = 0;
    bool depthTest = false;
    GLenum depthFunction = GL_LESS;
    GLboolean depthWrite = GL_TRUE;
    GLuint listBase = 0;
    bool blend = false;
    bool texture2D = false;
    bool cullFace = false;
    GLenum blendSource = GL_ONE;
    GLenum blendDestination = GL_ZERO;
};
std::vector<Attributes> attributeStack;

// What glPushClientAttrib keeps: the pixel storage WebGL has. The other pixel-store names of
// desktop GL are read as their defaults, which is all the game sets them to.
struct PixelStore {
    GLint unpackAlignment = 4;  // bytes
    GLint packAlignment = 4;    // bytes
};
std::vector<PixelStore> clientAttributeStack;

// What was last uploaded into a texture's level 0 through the shim, so that uploading the same
// texels again (the game does so every frame, once per emitter) need not reach the context: an
// upload makes the browser copy the texels to the GPU process and may make it wait for the
// drawing that still reads the old ones.
struct Upload {
    GLint internalFormat = 0;
    GLsizei width = 0;   // pixels
    GLsizei height = 0;  // pixels
    GLenum format = 0;
    GLenum type = 0;
    GLint unpackAlignment = 0;       // bytes
    std::vector<std::uint8_t> bytes;  // as the caller passed them
};
std::unordered_map<GLuint, Upload> uploads;  // by the texture name in the context

// Bytes GL reads for a width x height unsigned-byte image of the format; 0 when the shim does not
// know the format.
std::size_t imageBytes(GLenum format, GLsizei width, GLsizei height, GLint alignment)
{
    std::size_t components = 0;
    switch (format) {
    case GL_ALPHA:
    case GL_LUMINANCE: components = 1; break;
    case GL_LUMINANCE_ALPHA: components = 2; break;
    case GL_RGB: components = 3; break;
    case GL_RGBA: components = 4; break;
    default: return 0;
    }
    const std::size_t row = components * static_cast<std::size_t>(width);
    const auto step = static_cast<std::size_t>(alignment > 0 ? alignment : 1);
    const std::size_t padded = (row + step - 1) / step * step;
    return padded * (static_cast<std::size_t>(height) - 1) + row;
}

// True when the texture already holds exactly this level-0 image; otherwise records it as the one
// it is about to hold (or forgets what it held, for an image the shim cannot compare).
bool alreadyUploaded(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height, GLenum format,
                      GLenum type, const void* pixels)
{
    const GLuint texture = glState().boundTexture();
    const GLint alignment = glState().unpackAlignment();
    const std::size_t bytes = width > 0 && height > 0 ? imageBytes(format, width, height, alignment) : 0;
    if (target != GL_TEXTURE_2D || level != 0 || type != GL_UNSIGNED_BYTE || pixels == nullptr || bytes == 0) {
        uploads.erase(texture);
        return false;
    }
    const auto* data = static_cast<const std::uint8_t*>(pixels);
    Upload& last = uploads[texture];
    if (last.internalFormat == internalFormat && last.width == width && last.height == height &&
        last.format == format && last.type == type && last.unpackAlignment == alignment && last.bytes.size() == bytes &&
        std::memcmp(last.bytes.data(), data, bytes) == 0) {
        return true;
    }
    last = {internalFormat, width, height, format, type, alignment, std::vector<std::uint8_t>(data, data + bytes)};
    return false;
}

// The filters and wrap modes set on each texture through the shim, so that setting one to what it
// already is (the game does so every frame, per emitter) need not reach the context.
struct TextureParameters {
    std::array<GLint, 4> values{};  // GL_TEXTURE_MIN_FILTER, MAG_FILTER, WRAP_S, WRAP_T
    std::array<bool, 4> known{};    // set through the shim since the texture was made
};
std::unordered_map<GLuint, TextureParameters> textureParameters;  // by the texture name in the context

// True when the bound texture already has the parameter at this value; otherwise records that it
// is about to.
bool parameterAlreadySet(GLenum target, GLenum name, GLint value)
{
    constexpr std::array<GLenum, 4> Kept{GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER, GL_TEXTURE_WRAP_S,
                                         GL_TEXTURE_WRAP_T};
    const auto kept = std::find(Kept.begin(), Kept.end(), name);
    if (target != GL_TEXTURE_2D || kept == Kept.end()) {
        return false;
    }
    const auto at = static_cast<std::size_t>(kept - Kept.begin());
    TextureParameters& parameters = textureParameters[glState().boundTexture()];
    if (parameters.known[at] && parameters.values[at] == value) {
        return true;
    }
    parameters.known[at] = true;
    parameters.values[at] = value;
    return false;
}

// WebGL has no texture object 0, which desktop GL binds at start and which the game may draw
// with; this texture stands in for it wherever 0 is bound or asked for.
GLuint defaultTexture = 0;
constexpr std::size_t MaxAttributeDepth = 16;  // GL's smallest allowed stack depth

struct Vector3 {
    double x, y, z;
};

Vector3 cross(const Vector3& a, const Vector3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// A zero vector stays zero rather than becoming NaNs.
Vector3 normalized(const Vector3& v)
{
    const double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return length == 0.0 ? v : Vector3{v.x / length, v.y / length, v.z / length};
}

// The pixels with their alpha dropped, as GL_RGB internal storage keeps them from RGBA input.
std::vector<std::uint8_t> withoutAlpha(const std::uint8_t* rgba, GLsizei width, GLsizei height)
{
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    for (std::size_t at = 0, from = 0; at < rgb.size(); at += 3, from += 4) {
        rgb[at] = rgba[from];
        rgb[at + 1] = rgba[from + 1];
        rgb[at + 2] = rgba[from + 2];
    }
    return rgb;
}

// Desktop GL takes 3 and 4 for the colour formats.
GLint modernInternalFormat(GLint internalFormat)
{
    switch (internalFormat) {
    case 3: return GL_RGB;
    case 4: return GL_RGBA;
    default: return internalFormat;
    }
}

} // namespace

namespace glshim {

void flush() { batch().flush(); }

void contextCreated(int width, int height)
{
    glState().reset(width, height);
    attributeStack.clear();
    clientAttributeStack.clear();
    uploads.clear();
    textureParameters.clear();
    emulated_glGenTextures(1, &defaultTexture);
    glState().bindTexture(defaultTexture);
}

unsigned long batchedDraws() { return batch().draws(); }

unsigned long glyphsDrawn() { return bitmapLists().glyphsDrawn(); }

} // namespace glshim

extern "C" {

// -- immediate mode, gathered -------------------------------------------------------------------

void glBegin(GLenum mode) { batch().begin(mode); }
void glEnd() { batch().end(); }
void glVertex3fv(const GLfloat* v) { batch().vertex(v[0], v[1], v[2]); }
void glTexCoord2f(GLfloat s, GLfloat t) { batch().texCoord(s, t); }
void glTexCoord2d(GLdouble s, GLdouble t) { batch().texCoord(static_cast<GLfloat>(s), static_cast<GLfloat>(t)); }
void glColor3f(GLfloat r, GLfloat g, GLfloat b) { batch().color(r, g, b, 1.0f); }
void glColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a) { batch().color(r, g, b, a); }
void glColor4fv(const GLfloat* v) { batch().color(v[0], v[1], v[2], v[3]); }

// -- state, forwarded after the gathered drawing ------------------------------------------------

void glEnable(GLenum capability) { batch().flush(); glState().setEnabled(capability, true); }
void glDisable(GLenum capability) { batch().flush(); glState().setEnabled(capability, false); }
GLboolean glIsEnabled(GLenum capability) { return glState().enabled(capability) ? GL_TRUE : GL_FALSE; }
void glBlendFunc(GLenum source, GLenum destination) { batch().flush(); glState().setBlendFunction(source, destination); }
void glDepthFunc(GLenum function) { batch().flush(); glState().setDepthFunction(function); }
void glDepthMask(GLboolean write) { batch().flush(); glState().setDepthWrite(write); }
// What the shim keeps is answered from its copy; anything else is asked of the emulation, which
// answers the matrices and the matrix mode itself and the rest from the context.
void glGetIntegerv(GLenum name, GLint* values)
{
    if (!glState().integers(name, values)) {
        emulated_glGetIntegerv(name, values);
        return;
    }
    if (name == GL_TEXTURE_BINDING_2D && values[0] == static_cast<GLint>(defaultTexture)) {
        values[0] = 0;
    }
}
void glGetFloatv(GLenum name, GLfloat* values) { emulated_glGetFloatv(name, values); }
void glTexParameterf(GLenum target, GLenum name, GLfloat value)
{
    // The kept parameters take GL's names, which a float holds exactly.
    if (value == std::floor(value) && parameterAlreadySet(target, name, static_cast<GLint>(value))) {
        return;
    }
    batch().flush();
    glState().apply();
    emulated_glTexParameterf(target, name, value);
}
void glTexParameteri(GLenum target, GLenum name, GLint value)
{
    if (parameterAlreadySet(target, name, value)) {
        return;
    }
    batch().flush();
    glState().apply();
    emulated_glTexParameteri(target, name, value);
}
void glGenTextures(GLsizei count, GLuint* textures) { emulated_glGenTextures(count, textures); }
void glBindTexture(GLenum target, GLuint texture)
{
    batch().flush();
    if (target != GL_TEXTURE_2D) {
        emulated_glBindTexture(target, texture);
        return;
    }
    glState().bindTexture(texture == 0 ? defaultTexture : texture);
}
// Deleting the bound texture binds 0 again, which is the stand-in here; the stand-in itself is
// never deleted (GL ignores a deletion of 0, and nothing else can name it).
void glDeleteTextures(GLsizei count, const GLuint* textures)
{
    batch().flush();
    std::vector<GLuint> names;
    for (GLsizei at = 0; textures != nullptr && at < count; ++at) {
        if (textures[at] != 0 && textures[at] != defaultTexture) {
            names.push_back(textures[at]);
        }
    }
    if (names.empty()) {
        return;
    }
    glState().apply();
    emulated_glDeleteTextures(static_cast<GLsizei>(names.size()), names.data());
    const GLuint bound = glState().boundTexture();
    for (const GLuint name : names) {
        uploads.erase(name);
        textureParameters.erase(name);
        glState().textureDeleted(name);
        if (name == bound) {
            glState().bindTexture(defaultTexture);  // GL binds 0 now, which WebGL has no texture for
        }
    }
}
void glMatrixMode(GLenum mode) { batch().flush(); emulated_glMatrixMode(mode); }
void glLoadIdentity() { batch().flush(); emulated_glLoadIdentity(); }
void glPushMatrix() { batch().flush(); emulated_glPushMatrix(); }
void glPopMatrix() { batch().flush(); emulated_glPopMatrix(); }
void glMultMatrixf(const GLfloat* matrix) { batch().flush(); emulated_glMultMatrixf(matrix); }
void glTranslatef(GLfloat x, GLfloat y, GLfloat z) { batch().flush(); emulated_glTranslatef(x, y, z); }
void glOrtho(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble nearValue, GLdouble farValue)
{
    batch().flush();
    emulated_glOrtho(left, right, bottom, top, nearValue, farValue);
}
void gluPerspective(GLdouble fieldOfView, GLdouble aspect, GLdouble nearValue, GLdouble farValue)
{
    batch().flush();
    emulated_gluPerspective(fieldOfView, aspect, nearValue, farValue);
}
void glViewport(GLint x, GLint y, GLsizei width, GLsizei height)
{
    batch().flush();
    glState().setViewport(x, y, width, height);
}
void glClearColor(GLfloat r, GLfloat g, GLfloat b, GLfloat a) { batch().flush(); emulated_glClearColor(r, g, b, a); }
void glClear(GLbitfield mask)
{
    batch().flush();
    glState().apply();
    emulated_glClear(mask);
}
void glFinish() { batch().flush(); emulated_glFinish(); }
void glFlush() { batch().flush(); emulated_glFlush(); }

void glPixelStorei(GLenum name, GLint value)
{
    batch().flush();
    if (name == GL_UNPACK_ALIGNMENT) {
        glState().setUnpackAlignment(value);
    } else if (name == GL_PACK_ALIGNMENT) {
        glState().setPackAlignment(value);
    }
    // WebGL refuses the rest with an error; the game sets only their defaults.
}

// WebGL wants the source format to be the storage format; GL converts, and so does this.
void glTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height, GLint border,
                  GLenum format, GLenum type, const void* pixels)
{
    batch().flush();
    internalFormat = modernInternalFormat(internalFormat);
    if (alreadyUploaded(target, level, internalFormat, width, height, format, type, pixels)) {
        return;
    }
    glState().apply();
    if (internalFormat == GL_RGB && format == GL_RGBA && type == GL_UNSIGNED_BYTE && pixels != nullptr &&
        width > 0 && height > 0) {
        const std::vector<std::uint8_t> rgb = withoutAlpha(static_cast<const std::uint8_t*>(pixels), width, height);
        emulated_glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        emulated_glTexImage2D(target, level, GL_RGB, width, height, border, GL_RGB, type, rgb.data());
        emulated_glPixelStorei(GL_UNPACK_ALIGNMENT, glState().unpackAlignment());
        return;
    }
    emulated_glTexImage2D(target, level, internalFormat, width, height, border, format, type, pixels);
}

void gluLookAt(GLdouble eyeX, GLdouble eyeY, GLdouble eyeZ, GLdouble centerX, GLdouble centerY, GLdouble centerZ,
               GLdouble upX, GLdouble upY, GLdouble upZ)
{
    batch().flush();
    const Vector3 forward = normalized({centerX - eyeX, centerY - eyeY, centerZ - eyeZ});
    const Vector3 side = normalized(cross(forward, {upX, upY, upZ}));
    const Vector3 up = cross(side, forward);
    // Column-major: the rows of the rotation are side, up and -forward.
    const GLfloat matrix[16] = {
        static_cast<GLfloat>(side.x), static_cast<GLfloat>(up.x), static_cast<GLfloat>(-forward.x), 0.0f,
        static_cast<GLfloat>(side.y), static_cast<GLfloat>(up.y), static_cast<GLfloat>(-forward.y), 0.0f,
        static_cast<GLfloat>(side.z), static_cast<GLfloat>(up.z), static_cast<GLfloat>(-forward.z), 0.0f,
        0.0f, 0.0f, 0.0f, 1.0f};
    emulated_glMultMatrixf(matrix);
    emulated_glTranslatef(static_cast<GLfloat>(-eyeX), static_cast<GLfloat>(-eyeY), static_cast<GLfloat>(-eyeZ));
}

// -- attribute stacks ---------------------------------------------------------------------------

// Keeps the depth-buffer, list, enable and colour-buffer groups, from the shim's own copy of the
// state; the pixel-mode group has no state in WebGL, and the other groups are not kept.
void glPushAttrib(GLbitfield mask)
{
    batch().flush();
    if (attributeStack.size() >= MaxAttributeDepth) {
        return;  // GL's STACK_OVERFLOW: the push does nothing
    }
    const GlState& state = glState();
    Attributes saved;
    saved.mask = mask;
    saved.depthTest = state.enabled(GL_DEPTH_TEST);
    saved.depthFunction = state.depthFunction();
    saved.depthWrite = state.depthWrite();
    saved.listBase = bitmapLists().currentListBase();
    saved.blend = state.enabled(GL_BLEND);
    saved.texture2D = state.enabled(GL_TEXTURE_2D);
    saved.cullFace = state.enabled(GL_CULL_FACE);
    saved.blendSource = state.blendSource();
    saved.blendDestination = state.blendDestination();
    attributeStack.push_back(saved);
}

void glPopAttrib()
{
    batch().flush();
    if (attributeStack.empty()) {
        return;  // GL's STACK_UNDERFLOW
    }
    const Attributes saved = attributeStack.back();
    attributeStack.pop_back();
    GlState& state = glState();
    if ((saved.mask & (GL_DEPTH_BUFFER_BIT | GL_ENABLE_BIT)) != 0) {
        state.setEnabled(GL_DEPTH_TEST, saved.depthTest);
    }
    if ((saved.mask & GL_DEPTH_BUFFER_BIT) != 0) {
        state.setDepthFunction(saved.depthFunction);
        state.setDepthWrite(saved.depthWrite);
    }
    if ((saved.mask & GL_LIST_BIT) != 0) {
        bitmapLists().setListBase(saved.listBase);
    }
    if ((saved.mask & (GL_COLOR_BUFFER_BIT | GL_ENABLE_BIT)) != 0) {
        state.setEnabled(GL_BLEND, saved.blend);
    }
    if ((saved.mask & GL_ENABLE_BIT) != 0) {
        state.setEnabled(GL_TEXTURE_2D, saved.texture2D);
        state.setEnabled(GL_CULL_FACE, saved.cullFace);
    }
    if ((saved.mask & GL_COLOR_BUFFER_BIT) != 0) {
        state.setBlendFunction(saved.blendSource, saved.blendDestination);
    }
}

// Keeps the pixel-store group, the only client group the game uses.
void glPushClientAttrib(GLbitfield /*mask*/)
{
    if (clientAttributeStack.size() < MaxAttributeDepth) {
        GLint unpack = 4;
        GLint pack = 4;
        glState().integers(GL_UNPACK_ALIGNMENT, &unpack);
        glState().integers(GL_PACK_ALIGNMENT, &pack);
        clientAttributeStack.push_back({unpack, pack});
    }
}

void glPopClientAttrib()
{
    if (clientAttributeStack.empty()) {
        return;
    }
    batch().flush();
    const PixelStore saved = clientAttributeStack.back();
    clientAttributeStack.pop_back();
    glState().setUnpackAlignment(saved.unpackAlignment);
    glState().setPackAlignment(saved.packAlignment);
}

// -- bitmap display lists -----------------------------------------------------------------------

GLuint glGenLists(GLsizei range) { return bitmapLists().generate(range); }
void glDeleteLists(GLuint list, GLsizei range) { bitmapLists().remove(list, range); }
void glNewList(GLuint list, GLenum mode) { bitmapLists().beginList(list, mode); }
void glEndList() { bitmapLists().endList(); }
void glListBase(GLuint base) { bitmapLists().setListBase(base); }

void glBitmap(GLsizei width, GLsizei height, GLfloat xOrigin, GLfloat yOrigin, GLfloat xMove, GLfloat yMove,
              const GLubyte* bitmap)
{
    batch().flush();
    bitmapLists().bitmap(width, height, xOrigin, yOrigin, xMove, yMove, bitmap, glState().unpackAlignment());
    const auto& colour = batch().currentColor();
    emulated_glColor4f(colour[0], colour[1], colour[2], colour[3]);
}

void glCallLists(GLsizei count, GLenum type, const GLvoid* lists)
{
    batch().flush();
    bitmapLists().callLists(count, type, lists);
    const auto& colour = batch().currentColor();
    emulated_glColor4f(colour[0], colour[1], colour[2], colour[3]);
}

void glRasterPos3f(GLfloat x, GLfloat y, GLfloat z) { bitmapLists().rasterPos(x, y, z, 1.0f, batch().currentColor()); }

} // extern "C"
