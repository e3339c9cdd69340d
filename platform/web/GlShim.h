// What the rest of the web back end asks of the GL shim, besides the GL entry points it defines.
#pragma once

namespace glshim {

// Sets up what the shim keeps in a new context, whose drawing buffer is width x height pixels;
// called once it is current.
void contextCreated(int width, int height);

// Draws whatever immediate-mode drawing is still gathered; the frame's end and every read of the
// framebuffer come here first.
void flush();

// Draws issued for gathered immediate-mode primitives, and glyphs drawn, since start-up.
unsigned long batchedDraws();
unsigned long glyphsDrawn();

} // namespace glshim
