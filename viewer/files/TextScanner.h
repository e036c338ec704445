// Walks the words and numbers of a text model file (OBJ, ASCII PLY and STL,
// OFF) in place, without making strings of them. Errors name the line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace viewer {

// A word of the file in quotes, for messages; long words are cut short.
std::string Quoted(std::string_view word);

class TextScanner {
public:
    // Starts `start` bytes in, counting lines from the beginning of `text`.
    explicit TextScanner(std::string_view text, std::size_t start = 0)
        : text(text), at(text.data() + start) {}

    const char* Position() const { return at; }
    bool AtEnd() const { return at == End(); }

    // The next word, crossing line ends and skipping '#' comments when
    // `acrossLines`, else only within the current line (empty at its end).
    std::string_view Word(bool acrossLines = true);
    // The number the next word starts with; a missing one is an error
    // naming `what`.
    float Float(const char* what);
    double Double(const char* what);
    int64_t Integer(const char* what);
    // As Float, but false (and nothing consumed) at the line's end.
    bool FloatInLine(float& value);
    // Moves past the end of the current line.
    void NextLine();
    // The rest of the current line without the blanks around it.
    std::string_view RestOfLine();

    [[noreturn]] void Fail(const std::string& reason) const;

private:
    const char* End() const { return text.data() + text.size(); }
    void SkipBlanks(bool acrossLines);

    std::string_view text;
    const char* at;
};

} // namespace viewer
