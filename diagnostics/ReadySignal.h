// ReadySignal: the tests' sign that a windowed program acts on input. With the environment
// variable VANTREL_TEST_READY set (to anything), the program writes the one line "vantrel: ready"
// to standard error once the first frame after the set-up has been presented, and nothing else;
// unset, the frame only asks active() and gets nullptr.
#pragma once

#include <cstdio>

class ReadySignal {
public:
    static constexpr const char* Switch = "VANTREL_TEST_READY";
    static constexpr const char* Line = "vantrel: ready";

    // The signal of this run, writing to standard error, or nullptr when the switch is not set.
    static ReadySignal* active();

    // A signal that writes its line to out (which must outlive it).
    explicit ReadySignal(std::FILE* stream);

    // Writes the line, flushed, after the first presented frame; later frames only check a flag.
    void framePresented()
    {
        if (!said) {
            say();
        }
    }

private:
    void say();

    std::FILE* out;
    bool said = false;
};
