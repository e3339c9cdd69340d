// The browser's fixed-function GL emulation, reached under names of our own. The shim defines the
// GL entry points the core calls (so that it can gather immediate-mode drawing and supply what
// the emulation lacks), and forwards to the emulation through these imports of the same names.
#pragma once

#include <GL/gl.h>

// Declares one WebAssembly import: #name becomes the import's name and emulated_##name the C++
// name, so VANTREL_EMULATED(void, glEnd, ()) declares emulated_glEnd(), bound to "glEnd" in module
// "env". The parameter list is passed with its own parentheses, which keep its commas from
// splitting it into several macro arguments. The expansion ends in a semicolon, so the uses need
// none. The macro is undefined after the list to keep it out of the files that include this
// header.
#define VANTREL_EMULATED(result, name, parameters) \
    extern "C" __attribute__((import_module("env"), import_name(#name))) result emulated_##name parameters;

// A call to one of these goes straight to the emulation, past the shim's own function of the plain
// name; a shim function that forwarded by the plain name would call itself. Each parameter's type
// becomes part of the import's WebAssembly signature: GLfloat is passed as f32 and GLdouble as
// f64, so glOrtho takes six f64 values where glVertex3f takes three f32. A new entry therefore has
// to keep the GL function's exact name and parameter types.
VANTREL_EMULATED(void, glBegin, (GLenum mode))
VANTREL_EMULATED(void, glEnd, ())
VANTREL_EMULATED(void, glVertex3f, (GLfloat x, GLfloat y, GLfloat z))
VANTREL_EMULATED(void, glTexCoord2f, (GLfloat s, GLfloat t))
VANTREL_EMULATED(void, glColor4f, (GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha))
VANTREL_EMULATED(void, glEnable, (GLenum capability))
VANTREL_EMULATED(void, glDisable, (GLenum capability))
VANTREL_EMULATED(void, glBlendFunc, (GLenum source, GLenum destination))
VANTREL_EMULATED(void, glDepthFunc, (GLenum function))
VANTREL_EMULATED(void, glDepthMask, (GLboolean write))
VANTREL_EMULATED(void, glGetIntegerv, (GLenum name, GLint* values))
VANTREL_EMULATED(void, glGetFloatv, (GLenum name, GLfloat* values))
VANTREL_EMULATED(void, glTexParameterf, (GLenum target, GLenum name, GLfloat value))
VANTREL_EMULATED(void, glTexParameteri, (GLenum target, GLenum name, GLint value))
VANTREL_EMULATED(void, glTexImage2D, (GLenum target, GLint level, GLint internalFormat, GLsizei width,
                                      GLsizei height, GLint border, GLenum format, GLenum type, const void* pixels))
VANTREL_EMULATED(void, glTexSubImage2D, (GLenum target, GLint level, GLint x, GLint y, GLsizei width,
                                         GLsizei height, GLenum format, GLenum type, const void* pixels))
VANTREL_EMULATED(void, glPixelStorei, (GLenum name, GLint value))
VANTREL_EMULATED(void, glGenTextures, (GLsizei count, GLuint* textures))
VANTREL_EMULATED(void, glBindTexture, (GLenum target, GLuint texture))
VANTREL_EMULATED(void, glDeleteTextures, (GLsizei count, const GLuint* textures))
VANTREL_EMULATED(void, glMatrixMode, (GLenum mode))
VANTREL_EMULATED(void, glLoadIdentity, ())
VANTREL_EMULATED(void, glPushMatrix, ())
VANTREL_EMULATED(void, glPopMatrix, ())
VANTREL_EMULATED(void, glMultMatrixf, (const GLfloat* matrix))
VANTREL_EMULATED(void, glTranslatef, (GLfloat x, GLfloat y, GLfloat z))
VANTREL_EMULATED(void, glOrtho, (GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble near,
                                 GLdouble far))
VANTREL_EMULATED(void, gluPerspective, (GLdouble fieldOfView, GLdouble aspect, GLdouble near, GLdouble far))
VANTREL_EMULATED(void, glViewport, (GLint x, GLint y, GLsizei width, GLsizei height))
VANTREL_EMULATED(void, glClearColor, (GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha))
VANTREL_EMULATED(void, glClear, (GLbitfield mask))
VANTREL_EMULATED(void, glFinish, ())
VANTREL_EMULATED(void, glFlush, ())
VANTREL_EMULATED(void, glEnableClientState, (GLenum array))
VANTREL_EMULATED(void, glDisableClientState, (GLenum array))
VANTREL_EMULATED(void, glVertexPointer, (GLint size, GLenum type, GLsizei stride, const void* pointer))
VANTREL_EMULATED(void, glTexCoordPointer, (GLint size, GLenum type, GLsizei stride, const void* pointer))
VANTREL_EMULATED(void, glColorPointer, (GLint size, GLenum type, GLsizei stride, const void* pointer))
VANTREL_EMULATED(void, glDrawArrays, (GLenum mode, GLint first, GLsizei count))

#undef VANTREL_EMULATED
