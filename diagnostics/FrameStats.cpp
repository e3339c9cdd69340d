// FrameStats: the timing and the report lines.
#include "diagnostics/FrameStats.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

double millisecondsBetween(std::chrono::steady_clock::time_point from, std::chrono::steady_clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// The value below which the given fraction of the sorted values lies.
float quantile(const float* sorted, std::size_t count, double fraction)
{
    const auto at = static_cast<std::size_t>(fraction * static_cast<double>(count - 1) + 0.5);
    return sorted[at];
}

} // namespace

FrameStats* FrameStats::active()
{
    // Made while the globals are built, so that startedAt is the program's start-up.
    static FrameStats stats(stderr);
    static FrameStats* const enabled = std::getenv(Switch) != nullptr ? &stats : nullptr;
    return enabled;
}

namespace {
// Reads the switch before the entry point runs.
FrameStats* const readAtStartUp = FrameStats::active();
} // namespace

FrameStats::FrameStats(std::FILE* stream) : out(stream) {}

void FrameStats::drawStarted() { drawStart = Clock::now(); }

void FrameStats::presentStarted() { presentStart = Clock::now(); }

void FrameStats::framePresented(std::uint32_t liveParticles)
{
    const Clock::time_point now = Clock::now();
    drawMilliseconds += millisecondsBetween(drawStart, presentStart);
    presentMilliseconds += millisecondsBetween(presentStart, now);
    mostParticles = std::max(mostParticles, liveParticles);
    if (!presentedAny) {
        presentedAny = true;
        std::fprintf(out, "frame-stats: first frame presented %.1f ms after start-up\n",
                     millisecondsBetween(startedAt, now));
        std::fflush(out);
        reportedAt = now;
        lastPresented = now;
        frames = 0;
        drawMilliseconds = 0.0;
        presentMilliseconds = 0.0;
        return;
    }
    if (frames < intervals.size()) {
        intervals[frames] = static_cast<float>(millisecondsBetween(lastPresented, now));
    }
    ++frames;
    lastPresented = now;
    if (millisecondsBetween(reportedAt, now) >= 1000.0) {
        report(now);
    }
}

// fps counts the frames presented in the report's own span; the percentiles are of the times
// between one presented frame and the next.
void FrameStats::report(Clock::time_point now)
{
    const std::size_t kept = std::min(frames, intervals.size());
    std::sort(intervals.begin(), intervals.begin() + static_cast<std::ptrdiff_t>(kept));
    const double span = millisecondsBetween(reportedAt, now);
    const double perFrame = static_cast<double>(frames);
    std::fprintf(out,
                 "frame-stats: t=%.1f s fps=%.1f frame_ms p50=%.1f p90=%.1f p99=%.1f max=%.1f"
                 " draw_ms=%.1f present_ms=%.1f live=%u\n",
                 millisecondsBetween(startedAt, now) / 1000.0, perFrame * 1000.0 / span,
                 static_cast<double>(quantile(intervals.data(), kept, 0.5)),
                 static_cast<double>(quantile(intervals.data(), kept, 0.9)),
                 static_cast<double>(quantile(intervals.data(), kept, 0.99)),
                 static_cast<double>(intervals[kept - 1]), drawMilliseconds / perFrame, presentMilliseconds / perFrame,
                 static_cast<unsigned>(mostParticles));
    std::fflush(out);
    reportedAt = now;
    frames = 0;
    drawMilliseconds = 0.0;
    presentMilliseconds = 0.0;
    mostParticles = 0;
}
