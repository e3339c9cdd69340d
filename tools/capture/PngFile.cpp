// PNG files through libpng's simplified interface, which reports errors without longjmp.
#include "tools/capture/PngFile.h"

#include "tools/common/PendingFile.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

bool writePng(const std::string& path, const FrameImage& image, std::string& error)
{
    if (image.empty()) {
        error = "no picture to write";
        return false;
    }
    // Written beside the target and renamed into place, so that no failure leaves half a
    // picture under its name; opened here rather than by libpng to learn the system's reason.
    PendingFile pending(path);
    if (error = pending.refusal(); !error.empty()) {
        return false;
    }
    std::FILE* file = std::fopen(pending.path().c_str(), "wb");
    if (file == nullptr) {
        error = std::strerror(errno);
        return false;
    }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGB;
    const int written = png_image_write_to_stdio(&png, file, 0, image.rgb.data(), 0, nullptr);
    const bool closed = std::fclose(file) == 0;
    if (written == 0 || !closed) {
        error = written == 0 ? png.message : std::strerror(errno);
        png_image_free(&png);
        return false;
    }
    return pending.commit(error);
}

bool readPng(const std::string& path, FrameImage& image, std::string& error)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&png, path.c_str()) == 0) {
        error = png.message;
        png_image_free(&png);
        return false;
    }
    png.format = PNG_FORMAT_RGB;
    FrameImage read;
    read.width = static_cast<int>(png.width);
    read.height = static_cast<int>(png.height);
    read.rgb.resize(PNG_IMAGE_SIZE(png));
    if (png_image_finish_read(&png, nullptr, read.rgb.data(), 0, nullptr) == 0) {
        error = png.message;
        png_image_free(&png);
        return false;
    }
    image = std::move(read);
    return true;
}
