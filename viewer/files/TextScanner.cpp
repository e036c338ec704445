/*
 * Moves one pointer through the bytes of the text. Word first skips blanks, and also newlines and
 * '#' comments when it reads across lines, then takes the bytes up to the next blank or line end.
 * The number readers parse that word with std::from_chars. FloatInLine, NextLine and RestOfLine
 * stay within one line, for formats laid out line by line. Fail counts the line ends before the
 * pointer so its exception can name the line.
 */
#include "viewer/files/TextScanner.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace viewer {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

} // namespace

std::string Quoted(std::string_view word) {
    return std::string(1, '\'').append(word.substr(0, 40)).append(1, '\'');
}

void TextScanner::SkipBlanks(bool acrossLines) {
    const char* end = End();
    while (at != end) {
        if (IsBlank(*at)) {
            ++at;
        } else if (acrossLines && *at == '\n') {
            ++at;
        } else if (acrossLines && *at == '#') {
            // Stops at the comment's newline, which the next pass of the loop consumes.
            at = std::find(at, end, '\n');
        } else {
            break;
        }
    }
}

std::string_view TextScanner::Word(bool acrossLines) {
    SkipBlanks(acrossLines);
    const char* start = at;
    const char* end = End();
    while (at != end && !IsBlank(*at) && *at != '\n') ++at;
    return {start, std::size_t(at - start)};
}

namespace {

// A number at the start of the word; what follows it is ignored, as
// assimp's readers do ("3.1+e2" is 3.1), except where the number must be
// `whole`: a count or an index is the whole word, "2.5" is not 2.
template <typename Number>
bool Parse(std::string_view word, Number& value, bool whole = false) {
    // std::from_chars takes no leading '+', so a word like "+2" is read after the sign is dropped.
    if (!word.empty() && word.front() == '+') word.remove_prefix(1);
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    return error == std::errc() && (!whole || end == word.data() + word.size());
}

template <typename Number>
Number NextNumber(TextScanner& scanner, const char* what, const char* kind, bool whole) {
    const std::string_view word = scanner.Word();
    Number value = 0;
    if (!Parse(word, value, whole)) {
        // Fail never returns, so an empty word only gets the end-of-file message.
        if (word.empty()) scanner.Fail("the file ends where " + std::string(what) + " should be");
        scanner.Fail(Quoted(word) + " is not a " + kind + " (" + what + ")");
    }
    return value;
}

} // namespace

double TextScanner::Double(const char* what) {
    return NextNumber<double>(*this, what, "number", false);
}

float TextScanner::Float(const char* what) { return float(Double(what)); }

int64_t TextScanner::Integer(const char* what) {
    return NextNumber<int64_t>(*this, what, "whole number", true);
}

bool TextScanner::FloatInLine(float& value) {
    const char* start = at;
    const std::string_view word = Word(false);
    if (word.empty()) return false;
    double parsed = 0;
    if (!Parse(word, parsed)) {
        // A word that is not a number is left in place, so the caller can read it some other way.
        at = start;
        return false;
    }
    value = float(parsed);
    return true;
}

void TextScanner::NextLine() {
    at = std::find(at, End(), '\n');
    if (at != End()) ++at;
}

std::string_view TextScanner::RestOfLine() {
    SkipBlanks(false);
    const char* start = at;
    at = std::find(at, End(), '\n');
    const char* end = at;
    while (end != start && IsBlank(end[-1])) --end;
    return {start, std::size_t(end - start)};
}

void TextScanner::Fail(const std::string& reason) const {
    const auto line = 1 + std::count(text.data(), at, '\n');
    throw std::runtime_error("line " + std::to_string(line) + ": " + reason);
}

} // namespace viewer
