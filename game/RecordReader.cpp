// The token rules of the data files: white-space separated fields, numbers that end where
// "%f" and "%d" stop reading, free text after a record, and the recovery after a record that
// cannot be completed.
#include "game/RecordReader.h"

#include "base/Constants.h"
#include "base/FloatChars.h"
#include "base/RegularFile.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <system_error>
#include <utility>

namespace {

// The white space of the C locale, which separates every token.
bool isWhite(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// How many digits start text at index.
std::size_t digitsAt(std::string_view text, std::size_t index)
{
    std::size_t count = 0;
    while (index + count < text.size() && isDigit(text[index + count])) {
        ++count;
    }
    return count;
}

// Index past an optional leading sign.
std::size_t afterSign(std::string_view text)
{
    return !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
}

// from_chars takes no plus sign.
std::string_view withoutPlus(std::string_view token)
{
    return !token.empty() && token[0] == '+' ? token.substr(1) : token;
}

// Whether the text starts "0x" or "0X" at index: a hexadecimal real to a C99 runtime, a zero
// followed by a letter to an older one.
bool isHexadecimalAt(std::string_view text, std::size_t index)
{
    return index + 1 < text.size() && text[index] == '0' && (text[index + 1] == 'x' || text[index + 1] == 'X');
}

// Where a written exponent saturates. A mantissa holds at most constants::DataFileLimit digits, so
// an exponent this large decides alone whether a value is too large or too small, and adding a
// digit count to it stays within 64 bits.
constexpr std::int64_t ExponentLimit = std::numeric_limits<std::int64_t>::max() / 4;

// The written exponent's value, saturated at ExponentLimit either way.
std::int64_t exponentOf(std::string_view text)
{
    const bool negative = !text.empty() && text[0] == '-';
    std::int64_t value = 0;
    for (std::size_t i = afterSign(text); i < text.size(); ++i) {
        const int digit = text[i] - '0';
        value = value > (ExponentLimit - digit) / 10 ? ExponentLimit : value * 10 + digit;
    }
    return negative ? -value : value;
}

// Whether a real a float cannot hold is too large rather than too small: the power of ten of its
// first significant digit is positive. Values out of float range sit far from that boundary.
bool isTooLarge(std::string_view whole, std::string_view fraction, std::int64_t exponent)
{
    const std::size_t firstWhole = whole.find_first_not_of('0');
    if (firstWhole != std::string_view::npos) {
        return static_cast<std::int64_t>(whole.size() - firstWhole) + exponent > 0;
    }
    const std::size_t firstFraction = fraction.find_first_not_of('0');
    return firstFraction != std::string_view::npos && exponent - static_cast<std::int64_t>(firstFraction) > 0;
}

// The file's bytes with every CR that ends a line dropped, so that a CR LF line break counts as
// one character, like LF, wherever the free-text limit counts; nothing when the file is not a
// regular file, cannot be read, or finds no memory. Binary mode keeps every other byte as it is
// on every platform. A file past the size limit is read up to its last line break within the
// limit, so that no record is cut short into one that reads well with other values.
std::optional<std::string> readText(const std::string& path)
{
    BoundedRead read = readBounded(path.c_str(), constants::DataFileLimit);
    if (read.status != RegularFile::Status::Open || read.failed) {
        return std::nullopt;
    }
    std::string& text = read.bytes;
    if (read.beyondLimit) {
        const std::size_t lastBreak = text.rfind('\n');
        if (lastBreak != std::string::npos) {
            text.resize(lastBreak + 1);
        }
    }
    // In place, so that a file at the limit is held once.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
            text[kept++] = text[i];
        }
    }
    text.resize(kept);
    return std::move(text);
}

// Why a number field cannot be read, in words that follow its quoted text.
std::string faultText(RecordReader::NumberFault fault, bool real)
{
    switch (fault) {
    case RecordReader::NumberFault::OutOfRange:
        return "is out of range";
    case RecordReader::NumberFault::Hexadecimal:
        return "is a hexadecimal real, which C runtimes read differently; write it in decimal";
    case RecordReader::NumberFault::None:
    case RecordReader::NumberFault::NotANumber:
        break;
    }
    return real ? "is not a real number" : "is not an integer";
}

} // namespace

RecordReader::RecordReader(const std::string& path, ProblemHandler problems) : problems_(std::move(problems))
{
    if (std::optional<std::string> text = readText(path)) {
        text_ = std::move(*text);
        open_ = true;
    }
}

bool RecordReader::isOpen() const
{
    return open_;
}

bool RecordReader::nextRecord(std::span<const FieldFormat> layout)
{
    for (;;) {
        std::optional<Failure> failure = readFields(layout);
        if (!failure) {
            skipRestOfLine();
            return true;
        }
        if (failure->atEnd && fields_.empty()) {
            return false;
        }
        reportFailure(*failure, layout);
        if (failure->atEnd) {
            position_ = text_.size();
            return false;
        }
        // Every recovery lands past the record's first token, so the loop always advances.
        recoverFrom(*failure);
    }
}

bool RecordReader::onlyRecord(std::span<const FieldFormat> layout)
{
    std::optional<Failure> failure = readFields(layout);
    if (!failure) {
        return true;
    }
    reportFailure(*failure, layout);
    return false;
}

const std::string& RecordReader::word(std::size_t field) const
{
    return fields_[field].text;
}

float RecordReader::real(std::size_t field) const
{
    return fields_[field].real;
}

std::int32_t RecordReader::integer(std::size_t field) const
{
    return fields_[field].integer;
}

int RecordReader::fieldLine(std::size_t field) const
{
    return fields_[field].line;
}

bool RecordReader::gluedToPrevious(std::size_t field) const
{
    return fields_[field].glued;
}

const std::string& RecordReader::gluedFreeText() const
{
    return gluedFreeText_;
}

std::string_view RecordReader::freeText() const
{
    return std::string_view(text_).substr(freeTextStart_, freeTextLength_);
}

RecordReader::Number<float> RecordReader::readReal(std::string_view text)
{
    const std::size_t sign = afterSign(text);
    if (isHexadecimalAt(text, sign)) {
        return {0.0f, 0, NumberFault::Hexadecimal};
    }
    const std::size_t whole = digitsAt(text, sign);
    std::size_t index = sign + whole;
    std::size_t fraction = 0;
    if (index < text.size() && text[index] == '.') {
        fraction = digitsAt(text, index + 1);
        if (whole + fraction > 0) {
            index += 1 + fraction;
        }
    }
    if (whole + fraction == 0) {
        return {0.0f, 0, NumberFault::NotANumber};
    }
    const std::size_t mantissa = index;
    std::size_t bareExponent = 0;
    std::int64_t exponent = 0;
    if (index < text.size() && (text[index] == 'e' || text[index] == 'E')) {
        const std::size_t exponentStart = index + 1;
        const std::size_t digitsStart = exponentStart + afterSign(text.substr(exponentStart));
        const std::size_t digits = digitsAt(text, digitsStart);
        index = digitsStart + digits;
        if (digits == 0) {
            bareExponent = index - mantissa;
        } else {
            exponent = exponentOf(text.substr(exponentStart, index - exponentStart));
        }
    }
    const std::string_view number = withoutPlus(text.substr(0, index - bareExponent));
    float value = 0.0f;
    const auto [end, error] = floatchars::fromChars(number.data(), number.data() + number.size(), value);
    if (error == std::errc::result_out_of_range) {
        // Too small a value reads as the zero it rounds to, as every C runtime reads it.
        const std::string_view fractionDigits = fraction > 0 ? text.substr(sign + whole + 1, fraction) : std::string_view{};
        if (isTooLarge(text.substr(sign, whole), fractionDigits, exponent)) {
            return {0.0f, index, NumberFault::OutOfRange};
        }
        return {sign == 1 && text[0] == '-' ? -0.0f : 0.0f, index, NumberFault::None, bareExponent};
    }
    if (error != std::errc{} || end != number.data() + number.size()) {
        return {0.0f, 0, NumberFault::NotANumber};
    }
    return {value, index, NumberFault::None, bareExponent};
}

RecordReader::Number<std::int32_t> RecordReader::readInteger(std::string_view text)
{
    const std::size_t sign = afterSign(text);
    const std::size_t digits = digitsAt(text, sign);
    if (digits == 0) {
        return {0, 0, NumberFault::NotANumber};
    }
    const std::size_t length = sign + digits;
    const std::string_view number = withoutPlus(text.substr(0, length));
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc{} || end != number.data() + number.size()) {
        return {0, length, NumberFault::OutOfRange};
    }
    return {value, length, NumberFault::None};
}

// Skips white space, counting lines; whether there was any.
bool RecordReader::skipWhiteSpace()
{
    const std::size_t start = position_;
    while (position_ < text_.size() && isWhite(text_[position_])) {
        if (text_[position_] == '\n') {
            ++line_;
        }
        ++position_;
    }
    return position_ != start;
}

// The characters from the reading position up to the next white space or the end.
std::string_view RecordReader::runAhead() const
{
    std::size_t end = position_;
    while (end < text_.size() && !isWhite(text_[end])) {
        ++end;
    }
    return std::string_view(text_).substr(position_, end - position_);
}

// Reads one field per layout entry into fields_; nothing when all of them are there.
std::optional<RecordReader::Failure> RecordReader::readFields(std::span<const FieldFormat> layout)
{
    fields_.clear();
    gluedFreeText_.clear();
    freeTextStart_ = position_;
    freeTextLength_ = 0;
    for (const FieldFormat& format : layout) {
        const bool spaced = skipWhiteSpace();
        if (position_ == text_.size()) {
            return Failure{true, position_, line_};
        }
        Field field;
        field.line = line_;
        field.glued = !fields_.empty() && !spaced;
        const std::size_t start = position_;
        const NumberFault fault = fillField(field, format.kind);
        fields_.push_back(std::move(field));
        if (fault != NumberFault::None) {
            return Failure{false, start, fields_.back().line, fault};
        }
    }
    gluedFreeText_ = runAhead();
    return std::nullopt;
}

// Reads the field at the reading position for its kind and moves past what it read. A number
// that cannot be read keeps the whole run of characters as the field's text, for the report.
RecordReader::NumberFault RecordReader::fillField(Field& field, FieldKind kind)
{
    const std::string_view run = runAhead();
    std::size_t length = run.size();
    NumberFault fault = NumberFault::None;
    if (kind == FieldKind::Real) {
        const Number<float> number = readReal(run);
        field.real = number.value;
        length = number.length;
        fault = number.fault;
    } else if (kind == FieldKind::Integer) {
        const Number<std::int32_t> number = readInteger(run);
        field.integer = number.value;
        length = number.length;
        fault = number.fault;
    }
    if (fault != NumberFault::None) {
        field.text = run;
        return fault;
    }
    field.text = run.substr(0, length);
    position_ += length;
    return fault;
}

// Tells the handler which field broke the record and how.
void RecordReader::reportFailure(const Failure& failure, std::span<const FieldFormat> layout)
{
    if (!problems_) {
        return;
    }
    const std::size_t broken = failure.atEnd ? fields_.size() : fields_.size() - 1;
    const std::string label = layout[broken].label;
    if (fields_.empty()) {
        report(failure.line, "no record: the file ends before its " + label);
        return;
    }
    const std::string record = "record \"" + fields_.front().text + "\" skipped: ";
    if (failure.atEnd) {
        report(fields_.front().line, record + "the file ends before its " + label);
        return;
    }
    const Field& field = fields_.back();
    const std::string what = faultText(failure.fault, layout[broken].kind == FieldKind::Real);
    const int recordLine = fields_.front().line;
    const std::string where = failure.line != recordLine ? " on line " + std::to_string(failure.line) : "";
    const std::string glued =
        field.glued ? " (glued to " + std::string(layout[broken - 1].label) + " \"" + fields_[broken - 1].text + "\")" : "";
    report(recordLine, record + label + " \"" + field.text + "\"" + glued + where + " " + what);
}

// Moves to where reading goes on after a broken record (see nextRecord).
void RecordReader::recoverFrom(const Failure& failure)
{
    if (failure.line > fields_.front().line) {
        const std::size_t lineBreak = text_.rfind('\n', failure.position - 1);
        position_ = lineBreak == std::string::npos ? 0 : lineBreak + 1;
        line_ = failure.line;
        return;
    }
    const std::size_t lineBreak = text_.find('\n', failure.position);
    if (lineBreak == std::string::npos) {
        position_ = text_.size();
        return;
    }
    position_ = lineBreak + 1;
    line_ = failure.line + 1;
}

// Skips the free text after a record: up to and including the line break, at most
// RestOfLineLimit characters. What lies beyond the limit starts the next record.
void RecordReader::skipRestOfLine()
{
    freeTextStart_ = position_;
    for (int count = 0; count < RestOfLineLimit && position_ < text_.size(); ++count) {
        if (text_[position_++] == '\n') {
            freeTextLength_ = position_ - 1 - freeTextStart_;
            ++line_;
            return;
        }
    }
    freeTextLength_ = position_ - freeTextStart_;
    for (std::size_t i = position_; i < text_.size() && text_[i] != '\n'; ++i) {
        if (!isWhite(text_[i])) {
            report(line_, "the text after record \"" + fields_.front().text + "\" runs past " +
                              std::to_string(RestOfLineLimit) + " characters; the rest of the line is read as the next record");
            return;
        }
    }
}

// Passes one problem on when someone listens.
void RecordReader::report(int line, const std::string& message) const
{
    if (problems_) {
        problems_(line, message);
    }
}
