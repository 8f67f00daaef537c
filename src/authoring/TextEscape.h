// The game's 8-bit texts in a UTF-8 text file and back. Every byte that has a visible form in
// the game's character set (Windows-1252 over Latin-1, as the desktop shows it) is written as
// that character; the rest is escaped with a backslash, so that any byte survives a plain text
// editor, a diff and a merge: \\ (backslash), \t (tab), \r and \n (a carriage return or a line
// feed that is not part of a CR LF line break), \" (in quoted texts and words) and \xHH (any
// byte, in two hexadecimal digits).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vm::text {

enum class Escaping {
    // One line of a text written as "| ..." lines: the caller has split the text at its CR LF
    // line breaks. A space at the end of the line is written \x20, so that an editor that
    // strips trailing blanks cannot change the text.
    Line,
    // Inside double quotes: a quote is \", and a CR LF is written \r\n like any other break.
    Quoted,
    // A vocabulary word: like Quoted, and a space is \x20, since a space ends the word.
    Token,
};

// Appends `bytes` to `out` as UTF-8 with the escapes of `how`.
void AppendEscaped(std::string& out, std::string_view bytes, Escaping how);

// Turns escaped UTF-8 back into the game's bytes, appended to `out`. False with `error` set
// (invalid UTF-8, a character the game cannot hold, an unknown escape, a raw control
// character other than a tab).
bool Unescape(std::string_view in, std::string& out, std::string& error);

// The byte that stands for a Unicode character in the game's character set, or -1.
int GameByteOf(uint32_t codePoint);

}  // namespace vm::text

namespace vm {

// Bytes from the system, such as a folder's name, as valid UTF-8 for a JSON or XML document: a
// well-formed UTF-8 sequence stays as it is, and any other byte stands for the Latin-1
// character of its value (0xFF is "ÿ"), so that no name can make the document invalid.
std::string ValidUtf8(std::string_view bytes);

// `text` for an HTML page: &, <, > and " written as entities, and ' as well when `apostrophe`
// is set, for a text that may stand inside a single-quoted attribute.
std::string HtmlEscaped(std::string_view text, bool apostrophe);

}  // namespace vm
