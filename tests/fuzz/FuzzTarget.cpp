// The libFuzzer entry points of one loader check, chosen at build time by VANTREL_FUZZ_CHECK.
// Each process works in a scratch folder of its own; a broken property aborts with its
// description, which libFuzzer reports as a crash and keeps the input of.
#include "tests/fuzz/LoaderCheck.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/WorkingDirectory.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

const LoaderCheck* check = nullptr;

// Live until exit, when their destructors change back and remove the folder (in that order).
std::unique_ptr<ScratchFolder> scratch;
std::unique_ptr<WorkingDirectory> inScratch;

[[noreturn]] void fail(const std::string& what)
{
    std::fprintf(stderr, "loader check \"%s\" failed: %s\n", VANTREL_FUZZ_CHECK, what.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
    check = LoaderCheck::find(VANTREL_FUZZ_CHECK);
    if (check == nullptr) {
        fail("no such check");
    }
    scratch = std::make_unique<ScratchFolder>();
    if (!scratch->ok()) {
        fail("no scratch folder");
    }
    inScratch = std::make_unique<WorkingDirectory>(scratch->path());
    if (!inScratch->ok()) {
        fail("could not change into the scratch folder");
    }
    if (!check->prepare()) {
        fail("could not prepare the scratch folder");
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string problem = check->run(std::span<const std::uint8_t>(data, size));
    if (!problem.empty()) {
        fail(problem);
    }
    return 0;
}
