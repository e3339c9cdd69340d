// FieldScanner: one field at a time over the bytes of a file.
#include "tests/fuzz/FieldScanner.h"

#include "tests/fuzz/TextTokens.h"

#include <limits>

// Walks one cursor forward over bytes it does not own, so the caller must keep them alive while
// scanning. Both readers skip white space first and then consume one field, so the order of calls
// must follow the order of the fields. A failed integer() is not rewound: a sign or digits it has
// passed stay consumed.
FieldScanner::FieldScanner(std::span<const std::uint8_t> text) : text_(text)
{
}

void FieldScanner::skipWhite()
{
    while (position_ < text_.size() && TextTokens::isWhite(text_[position_])) {
        ++position_;
    }
}

std::optional<std::string> FieldScanner::word()
{
    skipWhite();
    std::string run;
    while (position_ < text_.size() && !TextTokens::isWhite(text_[position_])) {
        run.push_back(static_cast<char>(text_[position_++]));
    }
    return run.empty() ? std::nullopt : std::optional<std::string>(run);
}

std::optional<std::int32_t> FieldScanner::integer()
{
    skipWhite();
    bool negative = false;
    if (position_ < text_.size() && (text_[position_] == '+' || text_[position_] == '-')) {
        negative = text_[position_] == '-';
        ++position_;
    }
    const auto isDigit = [&] { return position_ < text_.size() && text_[position_] >= '0' && text_[position_] <= '9'; };
    if (!isDigit()) {
        return std::nullopt;
    }
    // Magnitudes up to 2^31 fit; the limit is checked digit by digit so nothing overflows.
    const std::int64_t limit = negative ? -std::int64_t{std::numeric_limits<std::int32_t>::min()}
                                        : std::int64_t{std::numeric_limits<std::int32_t>::max()};
    std::int64_t magnitude = 0;
    for (; isDigit(); ++position_) {
        magnitude = magnitude * 10 + (text_[position_] - '0');
        // With a minus sign 2147483648 passes; without one it is refused, one above the limit.
        if (magnitude > limit) {
            return std::nullopt;
        }
    }
    // Negating in 64 bits before narrowing lets -2147483648 through, whose magnitude has no
    // positive 32-bit form.
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}
