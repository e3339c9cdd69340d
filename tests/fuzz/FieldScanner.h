// FieldScanner: reads words and integers one after another the way "%s" and "%d" do, written
// apart from the game's reader so that the checks do not trust what they check.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

class FieldScanner {
public:
    explicit FieldScanner(std::span<const std::uint8_t> text);

    // After white space, the run of non-white bytes; nothing when only white space is left.
    std::optional<std::string> word();

    // After white space, an optional sign and decimal digits, ending where the digits end and
    // leaving what follows for the next field; nothing when no digit is there or the value does
    // not fit in 32 bits.
    std::optional<std::int32_t> integer();

private:
    std::span<const std::uint8_t> text_;
    std::size_t position_ = 0;  // next byte to read

    void skipWhite();
};
