// The token rules of the data files: white-space separated fields, free text after a record,
// and the recovery after a record that cannot be completed.
#include "game/RecordReader.h"

#include "base/Constants.h"
#include "base/RegularFile.h"

#include <charconv>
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

// Whether the whole token is written as a real: sign, digits, point, digits, exponent.
bool isRealText(std::string_view token)
{
    std::size_t index = afterSign(token);
    const std::size_t whole = digitsAt(token, index);
    index += whole;
    std::size_t fraction = 0;
    if (index < token.size() && token[index] == '.') {
        fraction = digitsAt(token, index + 1);
        index += 1 + fraction;
    }
    if (whole + fraction == 0) {
        return false;
    }
    if (index < token.size() && (token[index] == 'e' || token[index] == 'E')) {
        ++index;
        index += afterSign(token.substr(index));
        const std::size_t exponent = digitsAt(token, index);
        if (exponent == 0) {
            return false;
        }
        index += exponent;
    }
    return index == token.size();
}

// Whether the whole token is written as an integer: sign and digits.
bool isIntegerText(std::string_view token)
{
    const std::size_t start = afterSign(token);
    return start < token.size() && digitsAt(token, start) == token.size() - start;
}

// from_chars takes no plus sign.
std::string_view withoutPlus(std::string_view token)
{
    return !token.empty() && token[0] == '+' ? token.substr(1) : token;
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

std::optional<float> RecordReader::parseReal(std::string_view token)
{
    if (!isRealText(token)) {
        return std::nullopt;
    }
    const std::string_view digits = withoutPlus(token);
    float value = 0.0f;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc{} || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::int32_t> RecordReader::parseInteger(std::string_view token)
{
    if (!isIntegerText(token)) {
        return std::nullopt;
    }
    const std::string_view digits = withoutPlus(token);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc{} || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return value;
}

// Reads the next run of non-white characters; false when only white space is left.
bool RecordReader::readToken(std::string& token, int& tokenLine, std::size_t& tokenStart)
{
    while (position_ < text_.size() && isWhite(text_[position_])) {
        if (text_[position_] == '\n') {
            ++line_;
        }
        ++position_;
    }
    if (position_ == text_.size()) {
        return false;
    }
    tokenStart = position_;
    tokenLine = line_;
    while (position_ < text_.size() && !isWhite(text_[position_])) {
        ++position_;
    }
    token.assign(text_, tokenStart, position_ - tokenStart);
    return true;
}

// Reads one field per layout entry into fields_; nothing when all of them are there.
std::optional<RecordReader::Failure> RecordReader::readFields(std::span<const FieldFormat> layout)
{
    fields_.clear();
    for (const FieldFormat& format : layout) {
        Field field;
        std::size_t start = 0;
        if (!readToken(field.text, field.line, start)) {
            return Failure{true, position_, line_};
        }
        if (!fillField(field, format.kind)) {
            const Failure failure{false, start, field.line};
            fields_.push_back(std::move(field));
            return failure;
        }
        fields_.push_back(std::move(field));
    }
    return std::nullopt;
}

// Converts the field's text for its kind; false when it is not a number of that kind.
bool RecordReader::fillField(Field& field, FieldKind kind) const
{
    switch (kind) {
    case FieldKind::Word:
        return true;
    case FieldKind::Real: {
        const std::optional<float> value = parseReal(field.text);
        field.real = value.value_or(0.0f);
        return value.has_value();
    }
    case FieldKind::Integer: {
        const std::optional<std::int32_t> value = parseInteger(field.text);
        field.integer = value.value_or(0);
        return value.has_value();
    }
    }
    return false;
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
    const std::string& token = fields_.back().text;
    const bool real = layout[broken].kind == FieldKind::Real;
    const bool written = real ? isRealText(token) : isIntegerText(token);
    const std::string what = written ? "is out of range" : real ? "is not a real number" : "is not an integer";
    const int recordLine = fields_.front().line;
    const std::string where = failure.line != recordLine ? " on line " + std::to_string(failure.line) : "";
    report(recordLine, record + label + " \"" + token + "\"" + where + " " + what);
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
    for (int count = 0; count < RestOfLineLimit && position_ < text_.size(); ++count) {
        if (text_[position_++] == '\n') {
            ++line_;
            return;
        }
    }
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
