// An animated GIF written one frame at a time, looping forever.
#pragma once

#include "base/FrameImage.h"
#include "tools/common/PendingFile.h"

#include <memory>
#include <string>

struct GifFileType;

class GifRecorder {
public:
    GifRecorder() = default;
    ~GifRecorder();

    GifRecorder(const GifRecorder&) = delete;
    GifRecorder& operator=(const GifRecorder&) = delete;

    // Creates the file for pictures of width x height, each shown for delay hundredths of a
    // second; false with the reason in error().
    bool open(const std::string& path, int width, int height, int delay);

    // Appends a picture of the size given to open, reduced to a palette of its own.
    bool add(const FrameImage& image);

    // Finishes the file and puts it in place under its name; false when the last bytes could
    // not be written or the file not moved, which leaves nothing behind.
    bool close();

    // Drops the file being written; whatever stood under its name stays. The destructor of an
    // unclosed recorder does the same.
    void discard();

    const std::string& error() const { return failure; }

    int frames() const { return added; }

private:
    GifFileType* file = nullptr;
    std::unique_ptr<PendingFile> pending;  // the file until close puts it in place
    int width = 0;        // pixels
    int height = 0;       // pixels
    int delay = 0;        // hundredths of a second per picture
    int added = 0;        // pictures written
    std::string failure;

    // Each returns false after noting the reason in failure.
    bool writeLoopExtension();
    bool writeDelay();
    // Notes what failed with giflib's reason; returns false.
    bool fail(const char* what, int code);
};
