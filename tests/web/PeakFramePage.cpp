// The measuring page: three frames of the effects of the table drawn again and again, alternately by the
// game's own path (each emitter's render through the GL shim and the browser's fixed-function
// emulation) and by a ceiling of ours on a WebGL context of its own (the same squares, sprite,
// blend and projection from one vertex buffer and one draw call), so that both see the same
// particles in the same browser. The frames are the empty stage (against a ceiling that only
// clears), the flame at its most particles, and the busiest frame of the native peak timeline
// (the effects' keys pressed 0.1 s apart, the explosion's held with the keyboard's auto-repeat). The page only offers
// window.peakFrames; tests/web/measure.mjs drives it and prints the figures.
#include "app/Scene.h"
#include "base/Constants.h"
#include "base/Platform.h"
#include "benchmarks/BusiestFrame.h"
#include "benchmarks/FreshEffects.h"
#include "benchmarks/PeakTimeline.h"
#include "benchmarks/ratios/GameView.h"
#include "platform/web/WebControl.h"

#include <GL/gl.h>
#include <emscripten/emscripten.h>

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace {

using namespace peaktimeline;

constexpr std::size_t FloatsPerVertex = 9;    // x, y, z, s, t, r, g, b, a

enum Scene : int { EmptyStage, OneEffect, Peak, SceneCount };

// The game's strip of a square and the ceiling's two triangles of it: (0, 1, 2) and (2, 1, 3).
struct Corner {
    float dx, dy, s, t;
};
constexpr std::array<Corner, 4> SquareStrip{{{-1.0f, 1.0f, 1.0f, 1.0f},
                                             {1.0f, 1.0f, 0.0f, 1.0f},
                                             {-1.0f, -1.0f, 1.0f, 0.0f},
                                             {1.0f, -1.0f, 0.0f, 0.0f}}};
constexpr std::array<std::size_t, 6> StripTriangles{0, 1, 2, 2, 1, 3};

struct Bench {
    GameEffects effects;
    std::array<std::unique_ptr<Pools>, SceneCount> scenes;
    std::array<double, SceneCount> seconds{};          // game time of each scene's frame
    std::array<std::vector<float>, SceneCount> vertices;  // the ceiling's triangles, FloatsPerVertex each
};

Bench bench;

// Plays the keys on fresh effects (each loads the sprite as it is built) and the driven clock,
// presenting every frame as the page's loop does, and keeps the pools of the busiest frame.
void play(const std::vector<KeyDown>& keys, Scene scene)
{
    bench.effects = makeGameEffects();
    BusiestFrame busiest = playToBusiestFrame(bench.effects, keys, web::setDrivenMilliseconds, platform::present);
    bench.seconds[scene] = busiest.seconds;
    bench.scenes[scene] = std::move(busiest.pools);
}

// The ceiling's triangles of a scene: every live particle of every emitter in drawing order.
void gatherVertices(Scene scene)
{
    std::vector<float>& out = bench.vertices[scene];
    out.clear();
    for (const auto& pool : *bench.scenes[scene]) {
        for (const Particle& slot : pool) {
            if (slot.age < 0.0f) {
                continue;
            }
            const float half = slot.size * 0.5f;
            for (const std::size_t at : StripTriangles) {
                const Corner& corner = SquareStrip[at];
                const float vertex[FloatsPerVertex] = {slot.position[0] + corner.dx * half,
                                                       slot.position[1] + corner.dy * half,
                                                       slot.position[2],
                                                       corner.s,
                                                       corner.t,
                                                       slot.color[0],
                                                       slot.color[1],
                                                       slot.color[2],
                                                       slot.alpha};
                out.insert(out.end(), vertex, vertex + FloatsPerVertex);
            }
        }
    }
}

} // namespace

extern "C" {

// Draws the scene through the game's path and ends the frame as the page's loop does.
EMSCRIPTEN_KEEPALIVE void drawGameScene(int scene)
{
    if (scene < 0 || scene >= SceneCount) {
        return;
    }
    for (std::size_t i = 0; i < bench.effects.size(); ++i) {
        ParticleEmitter& emitter = bench.effects[i]->emitter;
        emitter.particles = (*bench.scenes[scene])[i];
        for (Particle& slot : emitter.particles) {
            slot.emitter = &emitter;  // a scene may have been played by effects made before these
        }
    }
    startFrame();
    for (auto& effect : bench.effects) {
        effect->emitter.render();
    }
    platform::present();
}

EMSCRIPTEN_KEEPALIVE const float* sceneVertices(int scene) { return bench.vertices[scene].data(); }
EMSCRIPTEN_KEEPALIVE int sceneVertexCount(int scene)
{
    return static_cast<int>(bench.vertices[scene].size() / FloatsPerVertex);
}
EMSCRIPTEN_KEEPALIVE double sceneSeconds(int scene) { return bench.seconds[scene]; }
EMSCRIPTEN_KEEPALIVE const std::uint8_t* spritePixels() { return bench.effects.front()->emitter.image.pixels.get(); }
EMSCRIPTEN_KEEPALIVE int spriteWidth() { return static_cast<int>(bench.effects.front()->emitter.image.width); }
EMSCRIPTEN_KEEPALIVE int spriteHeight() { return static_cast<int>(bench.effects.front()->emitter.image.height); }
EMSCRIPTEN_KEEPALIVE int spriteBits() { return static_cast<int>(bench.effects.front()->emitter.image.bitsPerPixel); }

} // extern "C"

// The ceiling, and the page's hand-over to the driver, in the page's own script.
EM_JS(void, offerPeakFrames, (), {
    const width = 800;
    const height = 600;
    const game = document.getElementById('canvas').getContext('webgl');
    const ceilingCanvas = document.createElement('canvas');
    ceilingCanvas.width = width;
    ceilingCanvas.height = height;
    const gl = ceilingCanvas.getContext('webgl', { alpha: false, depth: true, stencil: false, antialias: false,
                                                   preserveDrawingBuffer: true });
    const compile = (type, source) => {
        const shader = gl.createShader(type);
        gl.shaderSource(shader, source);
        gl.compileShader(shader);
        return shader;
    };
    const program = gl.createProgram();
    gl.attachShader(program, compile(gl.VERTEX_SHADER, 'uniform mat4 mvp; attribute vec3 position; ' +
        'attribute vec2 st; attribute vec4 colour; varying vec2 vst; varying vec4 vcolour; ' +
        'void main() { vst = st; vcolour = colour; gl_Position = mvp * vec4(position, 1.0); }'));
    gl.attachShader(program, compile(gl.FRAGMENT_SHADER, 'precision mediump float; uniform sampler2D sprite; ' +
        'varying vec2 vst; varying vec4 vcolour; ' +
        'void main() { gl_FragColor = vec4(vcolour.rgb * texture2D(sprite, vst).rgb, vcolour.a); }'));
    gl.linkProgram(program);
    gl.useProgram(program);
    // perspective(45 degrees, 4:3, 0.1, 100) times the camera at (0, 0, 20) looking at the origin.
    const f = 1 / Math.tan(Math.PI / 8);
    const near = 0.1;
    const far = 100;
    const a = (far + near) / (near - far);
    const b = 2 * far * near / (near - far);
    const mvp = new Float32Array([f * 3 / 4, 0, 0, 0, 0, f, 0, 0, 0, 0, a, -1, 0, 0, a * -20 + b, 20]);
    gl.uniformMatrix4fv(gl.getUniformLocation(program, 'mvp'), false, mvp);
    gl.uniform1i(gl.getUniformLocation(program, 'sprite'), 0);
    const buffer = gl.createBuffer();
    gl.bindBuffer(gl.ARRAY_BUFFER, buffer);
    const stride = 36;
    const attribute = (name, size, offset) => {
        const at = gl.getAttribLocation(program, name);
        gl.enableVertexAttribArray(at);
        gl.vertexAttribPointer(at, size, gl.FLOAT, false, stride, offset);
    };
    attribute('position', 3, 0);
    attribute('st', 2, 12);
    attribute('colour', 4, 20);
    const texture = gl.createTexture();
    gl.bindTexture(gl.TEXTURE_2D, texture);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.LINEAR);
    // The game keeps the sprite as RGB (its alpha dropped), as the ceiling does.
    const spriteWidth = _spriteWidth();
    const spriteHeight = _spriteHeight();
    const bytes = _spriteBits() / 8;
    const source = HEAPU8.subarray(_spritePixels(), _spritePixels() + spriteWidth * spriteHeight * bytes);
    const rgb = new Uint8Array(spriteWidth * spriteHeight * 3);
    for (let at = 0, from = 0; at < rgb.length; at += 3, from += bytes) {
        rgb[at] = source[from];
        rgb[at + 1] = source[from + 1];
        rgb[at + 2] = source[from + 2];
    }
    gl.pixelStorei(gl.UNPACK_ALIGNMENT, 1);
    gl.disable(gl.DEPTH_TEST);
    gl.enable(gl.BLEND);
    gl.blendFunc(gl.SRC_ALPHA, gl.ONE);
    gl.clearColor(0, 0, 0, 0);
    gl.viewport(0, 0, width, height);
    const pixel = new Uint8Array(4);

    // One frame of the ceiling: the sprite and the squares uploaded once, one draw.
    const drawCeiling = (scene) => {
        gl.clear(gl.COLOR_BUFFER_BIT | gl.DEPTH_BUFFER_BIT);
        const count = _sceneVertexCount(scene);
        if (scene === 0 || count === 0) return;
        gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGB, spriteWidth, spriteHeight, 0, gl.RGB, gl.UNSIGNED_BYTE, rgb);
        const at = _sceneVertices(scene) / 4;
        gl.bufferData(gl.ARRAY_BUFFER, HEAPF32.subarray(at, at + count * 9), gl.STREAM_DRAW);
        gl.drawArrays(gl.TRIANGLES, 0, count);
    };
    const drawGame = (scene) => {
        if (GL.newRenderingFrameStarted) GL.newRenderingFrameStarted();  // as the browser's main loop does
        _drawGameScene(scene);
    };
    // Milliseconds per frame over `frames` frames, each until it is drawn: the one-pixel read waits
    // for the GPU process.
    const timed = (context, draw, scene, frames) => {
        const began = performance.now();
        for (let frame = 0; frame < frames; ++frame) {
            draw(scene);
            context.readPixels(0, 0, 1, 1, context.RGBA, context.UNSIGNED_BYTE, pixel);
        }
        return (performance.now() - began) / frames;
    };
    const picture = (context) => {
        const pixels = new Uint8Array(width * height * 4);
        context.readPixels(0, 0, width, height, context.RGBA, context.UNSIGNED_BYTE, pixels);
        return pixels;
    };
    window.peakFrames = {
        scenes: ['empty stage', 'one effect (F1 at its most particles)', 'peak (F1-F5, F3 held)'],
        particles: (scene) => _sceneVertexCount(scene) / 6,
        seconds: (scene) => _sceneSeconds(scene),
        // Pixels of the scene whose channels differ by more than tolerance between the two.
        differing: (scene, tolerance) => {
            drawGame(scene);
            const ours = picture(game);
            drawCeiling(scene);
            const best = picture(gl);
            let count = 0;
            for (let at = 0; at < ours.length; at += 4) {
                const d = Math.max(Math.abs(ours[at] - best[at]), Math.abs(ours[at + 1] - best[at + 1]),
                                   Math.abs(ours[at + 2] - best[at + 2]));
                if (d > tolerance) ++count;
            }
            return count;
        },
        // One pair of samples of the scene, `frames` frames each, the game's first when gameFirst:
        // [game ms, ceiling ms] per frame.
        pair: (scene, gameFirst, frames) => {
            if (gameFirst) {
                const ours = timed(game, drawGame, scene, frames);
                return [ours, timed(gl, drawCeiling, scene, frames)];
            }
            const best = timed(gl, drawCeiling, scene, frames);
            return [timed(game, drawGame, scene, frames), best];
        },
    };
    document.body.dataset.state = 'ready';
});

int main()
{
    web::driveClock();
    if (!platform::createWindow(constants::WindowTitle, constants::WindowWidth, constants::WindowHeight,
                                constants::WindowBits, false)) {
        return 1;
    }
    initScene();  // the game's clear colour, depth test and camera; the window's resize set its projection
    play({}, EmptyStage);
    play({{FirstKeySeconds, EffectTable::named("flame")->key}}, OneEffect);
    play(playerTimeline(), Peak);
    for (int scene = 0; scene < SceneCount; ++scene) {
        gatherVertices(static_cast<Scene>(scene));
    }
    offerPeakFrames();
    return 0;
}
