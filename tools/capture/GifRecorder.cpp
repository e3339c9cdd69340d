// Animated GIF output through giflib, with a median-cut palette per picture.
#include "tools/capture/GifRecorder.h"

#include <fcntl.h>
#include <gif_lib.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <vector>

namespace {

constexpr int PaletteSize = 256;  // colours

// The quantiser works on 5 bits per channel, so its palette cannot hold full white or any other
// exact colour; each entry becomes the mean of the true colours of the pixels given to it.
void useMeanColours(const FrameImage& image, const std::vector<GifByteType>& indices, std::vector<GifColorType>& palette)
{
    // Four sums per palette entry: red, green, blue and the number of pixels. They are 64 bits
    // wide so that a large picture of one colour cannot overflow them.
    std::vector<std::array<std::uint64_t, 4>> sums(palette.size(), {0, 0, 0, 0});
    for (std::size_t i = 0; i < indices.size(); ++i) {
        auto& sum = sums[indices[i]];
        sum[0] += image.rgb[i * 3];
        sum[1] += image.rgb[i * 3 + 1];
        sum[2] += image.rgb[i * 3 + 2];
        ++sum[3];
    }
    for (std::size_t entry = 0; entry < palette.size(); ++entry) {
        const auto& sum = sums[entry];
        // No pixel uses this entry, so it keeps the quantiser's colour; a mean would divide by
        // zero.
        if (sum[3] == 0) {
            continue;
        }
        const auto mean = [&sum](std::size_t channel) {
            // Adding half the count rounds to the nearest value: a sum of 1003 over 4 pixels gives
            // 1005 / 4 = 251, where plain division would give 250.
            return static_cast<GifByteType>((sum[channel] + sum[3] / 2) / sum[3]);
        };
        palette[entry] = GifColorType{mean(0), mean(1), mean(2)};
    }
}

} // namespace

GifRecorder::~GifRecorder() { discard(); }

bool GifRecorder::fail(const char* what, int code)
{
    failure = std::string(what) + ": " + GifErrorString(code);
    return false;
}

// A refusal or a failed creation drops pending at once. Later failures leave pending, and file
// once giflib has started, for discard or the destructor to release.
bool GifRecorder::open(const std::string& path, int pictureWidth, int pictureHeight, int pictureDelay)
{
    // Written beside the target and renamed into place by close, so that no failure leaves a
    // cut animation under its name. Opened here so that the file gets the usual permissions and
    // the system's reason is known.
    pending = std::make_unique<PendingFile>(path);
    // An empty refusal means that the target is accepted; otherwise its text becomes the error.
    if (failure = pending->refusal(); !failure.empty()) {
        pending.reset();
        return false;
    }
    // O_EXCL makes this fail when the pending name already exists, instead of writing over that
    // file.
    const int descriptor = ::open(pending->path().c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
    if (descriptor < 0) {
        failure = std::strerror(errno);
        pending.reset();
        return false;
    }
    int code = 0;
    // From here on the descriptor belongs to giflib, and EGifCloseFile closes it along with the
    // handle.
    file = EGifOpenFileHandle(descriptor, &code);
    if (file == nullptr) {
        ::close(descriptor);
        return fail("cannot start the file", code);
    }
    width = pictureWidth;
    height = pictureHeight;
    delay = pictureDelay;
    // The loop and delay extensions need the GIF89 format. The version has to be set before the
    // screen description, which writes the file's signature.
    EGifSetGifVersion(file, true);
    // No global colour map is given, because add supplies one with every picture.
    if (EGifPutScreenDesc(file, width, height, 8, 0, nullptr) == GIF_ERROR) {
        return fail("cannot write the header", file->Error);
    }
    return writeLoopExtension();
}

// The application extension that browsers read as "repeat forever".
bool GifRecorder::writeLoopExtension()
{
    static const GifByteType application[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    static const GifByteType repeatForever[] = {1, 0, 0};
    // An extension is a leader, its data blocks and a trailer, in that order; the first failure
    // skips the rest.
    if (EGifPutExtensionLeader(file, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
        EGifPutExtensionBlock(file, sizeof application, application) == GIF_ERROR ||
        EGifPutExtensionBlock(file, sizeof repeatForever, repeatForever) == GIF_ERROR ||
        EGifPutExtensionTrailer(file) == GIF_ERROR) {
        return fail("cannot write the loop extension", file->Error);
    }
    return true;
}

// The delay applies to the picture that follows it, so add calls this before each image
// description.
bool GifRecorder::writeDelay()
{
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSAL_UNSPECIFIED;
    control.UserInputFlag = false;
    control.DelayTime = delay;
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType bytes[4];
    const std::size_t length = EGifGCBToExtension(&control, bytes);
    if (EGifPutExtension(file, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), bytes) == GIF_ERROR) {
        return fail("cannot write a frame delay", file->Error);
    }
    return true;
}

bool GifRecorder::add(const FrameImage& image)
{
    // Cleared so that a failed write further down can tell whether writeDelay has already noted a
    // reason.
    failure.clear();
    if (file == nullptr) {
        failure = "the file is not open";
        return false;
    }
    // The loops below index the pixels by the recorder's size, so a picture of another size must
    // not get past here.
    if (image.width != width || image.height != height) {
        failure = "a picture of another size";
        return false;
    }
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // The quantiser takes each channel as a separate plane, while FrameImage interleaves them.
    std::vector<GifByteType> red(count), green(count), blue(count), indices(count);
    for (std::size_t i = 0; i < count; ++i) {
        red[i] = image.rgb[i * 3];
        green[i] = image.rgb[i * 3 + 1];
        blue[i] = image.rgb[i * 3 + 2];
    }
    int colours = PaletteSize;
    // The palette keeps all 256 entries even when the quantiser uses fewer. GifMakeMapObject wants
    // a power of two, and any index byte then stays within the palette.
    std::vector<GifColorType> palette(PaletteSize);
    if (GifQuantizeBuffer(static_cast<unsigned>(width), static_cast<unsigned>(height), &colours, red.data(), green.data(),
                          blue.data(), indices.data(), palette.data()) == GIF_ERROR) {
        failure = "cannot reduce a picture to a palette";
        return false;
    }
    useMeanColours(image, indices, palette);
    ColorMapObject* map = GifMakeMapObject(PaletteSize, palette.data());
    if (map == nullptr) {
        failure = "out of memory for a palette";
        return false;
    }
    const bool written = writeDelay() && EGifPutImageDesc(file, 0, 0, width, height, false, map) != GIF_ERROR;
    // giflib keeps its own copy of the map with the image, so this one is freed whether or not the
    // write succeeded.
    GifFreeMapObject(map);
    if (!written) {
        return failure.empty() ? fail("cannot write a picture", file->Error) : false;
    }
    // The image was described as not interlaced, so the rows go out from top to bottom.
    for (int row = 0; row < height; ++row) {
        if (EGifPutLine(file, indices.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(width), width) ==
            GIF_ERROR) {
            return fail("cannot write a picture", file->Error);
        }
    }
    ++added;
    return true;
}

bool GifRecorder::close()
{
    // A recorder that was never opened, or is closed already, counts as success, so callers may
    // close without asking.
    if (file == nullptr) {
        return true;
    }
    int code = 0;
    const int result = EGifCloseFile(file, &code);
    // Cleared before the result is examined, so that a later discard cannot hand giflib the same
    // handle again. The error therefore comes from code, not from file.
    file = nullptr;
    if (result == GIF_ERROR) {
        pending.reset();
        return fail("cannot finish the file", code);
    }
    // The file is moved only after giflib has closed it, when all its bytes have been written. A
    // failed move leaves its reason in failure.
    const bool placed = pending->commit(failure);
    pending.reset();
    return placed;
}

// The handle is closed before the pending file is dropped. The result is ignored, as the contents
// are thrown away; calling this twice does no harm.
void GifRecorder::discard()
{
    if (file != nullptr) {
        int code = 0;
        EGifCloseFile(file, &code);
        file = nullptr;
    }
    pending.reset();
}
