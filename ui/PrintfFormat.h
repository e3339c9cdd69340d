// Lets the compiler check the format strings given to our own printf-like functions.
#pragma once

// formatIndex and firstArgument count from 1, and a member function's hidden `this` is number 1.
#if defined(__GNUC__)
#define VANTREL_PRINTF_FORMAT(formatIndex, firstArgument) \
    __attribute__((format(printf, formatIndex, firstArgument)))
#else
#define VANTREL_PRINTF_FORMAT(formatIndex, firstArgument)
#endif
