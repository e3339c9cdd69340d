// initScene, resizeScene and renderFrame.
#include "app/Scene.h"

#include "app/Camera.h"
#include "diagnostics/FrameStats.h"
#include "diagnostics/ReadySignal.h"
#include "base/Platform.h"
#include "particles/EffectTable.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstddef>
#include <cstdint>
#include <span>

namespace {
// Sets up GL state once, rebuilds the projection for each new client size, and draws frames by
// walking the effect table. Both renderFrame overloads go through drawFrame, where a null list
// means no filtering. Each frame restarts the modelview matrix from identity before the camera is
// applied, so views never accumulate.
constexpr double FieldOfView = 45.0;                       // degrees, vertical
constexpr double NearPlane = static_cast<double>(0.1f);   // world units
constexpr double FarPlane = 100.0;                         // world units
// Particles that survived the effects' latest update passes.
std::uint32_t liveParticles()
{
    std::uint32_t live = 0;
    for (const EffectRow& row : EffectTable::rows()) {
        live += row.effect.emitter.aliveCount();
    }
    return live;
}

// Whether the row is drawn: with no list, every row is.
bool isDrawn(const std::vector<bool>* drawn, std::size_t row) { return drawn == nullptr || (*drawn)[row]; }

void drawFrame(const std::vector<bool>* drawn)
{
    FrameStats* const stats = FrameStats::active();
    ReadySignal* const ready = ReadySignal::active();
    if (stats != nullptr) {
        stats->drawStarted();
    }
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The current colour is GL state that outlasts a frame, so drawing restarts from white.
    glColor3f(1.0f, 1.0f, 1.0f);
    camera.look();
    // The order the effects were built in.
    const std::span<const EffectRow> rows = EffectTable::rows();
    for (std::size_t row = 0; row < rows.size(); ++row) {
        // The list is indexed unchecked, so it needs an entry for every table row.
        if (isDrawn(drawn, row)) {
            rows[row].effect.draw();
        }
    }
    if (stats != nullptr) {
        stats->presentStarted();
    }
    platform::present();
    if (stats != nullptr) {
        // Counts all rows, including those the list kept from being drawn.
        stats->framePresented(liveParticles());
    }
    if (ready != nullptr) {
        ready->framePresented();
    }
}
} // namespace

void initScene()
{
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glEnable(GL_DEPTH_TEST);
    camera.setCenter(0.0f, 0.0f, 0.0f);
    camera.setEye(0.0f, 0.0f, 20.0f);
}

void resizeScene(int width, int height)
{
    // Keeps the aspect ratio's divisor from being zero: 800 x 0 is treated as 800 x 1, ratio 800,
    // while 800 x 600 gives about 1.33.
    if (height == 0) {
        height = 1;
    }
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(FieldOfView, static_cast<double>(width) / static_cast<double>(height), NearPlane, FarPlane);
    // Leaves modelview current, so later matrix calls don't alter the projection.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void renderFrame() { drawFrame(nullptr); }

void renderFrame(const std::vector<bool>& drawn) { drawFrame(&drawn); }
