// The two reports the frame can write: the tests' readiness line and the player's frame
// statistics, each into a file of the test's own in its working folder (the build folder).
#include "diagnostics/FrameStats.h"
#include "diagnostics/ReadySignal.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <utility>

namespace {

// A file opened for writing and reading back, removed when the object goes.
class CapturedStream {
public:
    explicit CapturedStream(std::string fileName) : name(std::move(fileName)), file(std::fopen(name.c_str(), "w+b")) {}
    ~CapturedStream()
    {
        if (file != nullptr) {
            std::fclose(file);
            std::remove(name.c_str());
        }
    }
    CapturedStream(const CapturedStream&) = delete;
    CapturedStream& operator=(const CapturedStream&) = delete;

    std::FILE* stream() const { return file; }

    // Everything written so far.
    std::string text() const
    {
        std::string written;
        std::fflush(file);
        std::rewind(file);
        for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
            written.push_back(static_cast<char>(c));
        }
        std::fseek(file, 0, SEEK_END);
        return written;
    }

private:
    std::string name;
    std::FILE* file;
};

constexpr int Frames = 5;  // presented frames each test runs

} // namespace

TEST(FrameReports, ReadySignalWritesItsOneLineAfterTheFirstFrameAndNothingElse)
{
    const CapturedStream out("ready-signal.txt");
    ASSERT_NE(out.stream(), nullptr) << "cannot open a file in the working folder";
    ReadySignal ready(out.stream());
    EXPECT_EQ(out.text(), "") << "nothing before a frame is presented";
    ready.framePresented();
    EXPECT_EQ(out.text(), "vantrel: ready\n") << "the line, flushed, after the first frame";
    for (int frame = 1; frame < Frames; ++frame) {
        ready.framePresented();
    }
    EXPECT_EQ(out.text(), "vantrel: ready\n") << "later frames add nothing";
}

TEST(FrameReports, FrameStatisticsWriteTheirFirstFrameLineAndNoReadyLine)
{
    const CapturedStream out("frame-stats.txt");
    ASSERT_NE(out.stream(), nullptr) << "cannot open a file in the working folder";
    FrameStats stats(out.stream());
    for (int frame = 0; frame < Frames; ++frame) {
        stats.drawStarted();
        stats.presentStarted();
        stats.framePresented(12);
    }
    const std::string text = out.text();
    EXPECT_EQ(text.rfind("frame-stats: first frame presented ", 0), 0u) << "got: " << text;
    EXPECT_EQ(text.find(ReadySignal::Line), std::string::npos) << "got: " << text;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_EQ(line.rfind("frame-stats: ", 0), 0u) << "a line that is not a statistic: " << line;
    }
}
