// Replays every kept input of the loader fuzz targets (the seed corpus and the inputs that once
// broke a loader) through the same checks, so that the normal suite, the sanitizer build and the
// Windows build all hold the loaders to them without a fuzzer.
#include "tests/fuzz/LoaderCheck.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/WorkingDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path Inputs(VANTREL_FUZZ_INPUTS);

// The files of folder, sorted so that failures come in a stable order; none if it is absent.
std::vector<fs::path> filesIn(const fs::path& folder)
{
    std::vector<fs::path> files;
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        return files;
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        if (entry.is_regular_file(error)) {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::uint8_t> bytesOf(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Parameterised by the check's name, which also names the test.
class KeptInputs : public testing::TestWithParam<std::string> {};

TEST_P(KeptInputs, KeepTheLoaderProperties)
{
    const LoaderCheck* found = LoaderCheck::find(GetParam());
    ASSERT_NE(found, nullptr) << "no check named " << GetParam();
    const LoaderCheck& check = *found;
    const std::vector<fs::path> corpus = filesIn(Inputs / "corpus" / check.name);
    const std::vector<fs::path> regressions = filesIn(Inputs / "regressions" / check.name);
    ASSERT_FALSE(corpus.empty()) << "no seed inputs in " << (Inputs / "corpus" / check.name).string();

    const ScratchFolder scratch;
    ASSERT_TRUE(scratch.ok()) << "no scratch folder under " << ScratchFolder::root().string();
    const WorkingDirectory inScratch(scratch.path());
    ASSERT_TRUE(inScratch.ok()) << "could not change into " << scratch.path().string();
    ASSERT_TRUE(check.prepare()) << "could not prepare " << scratch.path().string();
    for (const std::vector<fs::path>* files : {&corpus, &regressions}) {
        for (const fs::path& file : *files) {
            const std::vector<std::uint8_t> input = bytesOf(file);
            EXPECT_EQ(check.run(input), "") << "input " << file.string();
        }
    }
}

std::string checkName(const testing::TestParamInfo<std::string>& param)
{
    return param.param;
}

std::vector<std::string> everyCheck()
{
    std::vector<std::string> names;
    for (const LoaderCheck& check : LoaderCheck::all()) {
        names.emplace_back(check.name);
    }
    return names;
}

INSTANTIATE_TEST_SUITE_P(Loaders, KeptInputs, testing::ValuesIn(everyCheck()), checkName);

} // namespace
