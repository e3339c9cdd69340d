// What loading the sprite costs beyond reading its bytes: loadTga of the game's "flare.tga"
// against one fread of the same file into a buffer of its size.
#include "benchmarks/ratios/PairTimer.h"

#include "particles/TgaImage.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

namespace {

constexpr const char* Sprite = VANTREL_DATA "/flare.tga";

// Reads the whole file; false when that failed.
bool readWhole(const char* path, std::vector<unsigned char>& into)
{
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) {
        return false;
    }
    const std::size_t got = std::fread(into.data(), 1, into.size(), file);
    std::fclose(file);
    return got == into.size();
}

void LoadTgaAgainstRawRead(benchmark::State& state)
{
    std::error_code error;
    const auto bytes = static_cast<std::size_t>(std::filesystem::file_size(Sprite, error));
    if (error) {
        state.SkipWithError("no flare.tga in the data folder");
        return;
    }
    std::vector<unsigned char> raw(bytes);
    PairTimer timer;
    bool loaded = true;
    bool read = true;
    for (auto _ : state) {
        timer.run(
            [&] {
                TgaImage image;
                loaded = loadTga(image, Sprite) && loaded;
                benchmark::DoNotOptimize(image.pixels.get());
            },
            [&] {
                read = readWhole(Sprite, raw) && read;
                benchmark::DoNotOptimize(raw.data());
            });
    }
    if (!loaded || !read) {
        state.SkipWithError("flare.tga could not be loaded or read");
        return;
    }
    timer.report(state, "loadTga", "fread", "loadTga_per_fread");
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(LoadTgaAgainstRawRead)->MinTime(1.0);

} // namespace
