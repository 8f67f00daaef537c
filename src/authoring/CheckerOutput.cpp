// The checker's report as text lines and as JSON.
#include <algorithm>
#include <cstdio>

#include "authoring/Checker.h"
#include "authoring/TextEscape.h"
#include "platform/GameCharset.h"

namespace vm::check {

namespace {

// Turns Diagnostic records into text lines and JSON, and a load error box into such a record. The
// game's bytes are mapped to characters and escaped before they reach a line or a JSON string,
// while paths are taken as UTF-8 already. The JSON document is made in three steps: FormatJson
// opens the list, FormatJsonDiagnostic writes one object without a separator, and FormatJsonEnd
// closes the list and the document. The helpers append to the caller's string and share no state.
void AppendHex(std::string& out, const char* prefix, unsigned value, int digits) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%0*X", digits, value);
    out += prefix;
    out += buffer;
}

// The game's bytes as UTF-8 on one line: control characters are escaped, so that a name
// holding a line break cannot start a line of its own in the report.
void AppendPrintable(std::string& out, std::string_view bytes) {
    for (const char ch : bytes) {
        // Plain char may be signed, so without the cast a byte from 0x80 up would be negative and
        // pass the tests for control characters.
        const auto b = static_cast<unsigned char>(ch);
        // The named escapes must come before the range test, which would write a line feed as
        // \x0A. That test checks for 0x80 and up before it indexes Cp1252High.
        if (b == '\r')
            out += "\\r";
        else if (b == '\n')
            out += "\\n";
        else if (b == '\t')
            out += "\\t";
        else if (b < 0x20 || b == 0x7F || (b >= 0x80 && b <= 0x9F && Cp1252High[b - 0x80] == 0))
            AppendHex(out, "\\x", b, 2);
        else
            AppendUtf8(out, GameByteToCodePoint(b));
    }
}

// Text that is already UTF-8 (a path on the command line), escaped for a JSON string.
void AppendJsonUtf8(std::string& out, std::string_view utf8) {
    for (const char ch : utf8) {
        const auto b = static_cast<unsigned char>(ch);
        // The bytes of a multi-byte UTF-8 character are all 0x80 or above, so none is taken for a
        // quote or backslash and they are copied unchanged.
        switch (b) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (b < 0x20 || b == 0x7F)
                    AppendHex(out, "\\u", b, 4);
                else
                    out += ch;
        }
    }
}

// The game's bytes as a JSON string literal (quotes included), appended to `out`: each byte
// becomes its character in UTF-8, escaped where JSON asks.
void AppendJsonGame(std::string& out, std::string_view gameBytes) {
    out += '"';
    std::string utf8;
    for (const char ch : gameBytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b >= 0x20 && b < 0x7F && ch != '"' && ch != '\\') {
            out += ch;  // the common case: plain ASCII
            continue;
        }
        // AppendUtf8 adds to what is there, so the scratch string is emptied for each byte;
        // otherwise earlier characters would be written again.
        utf8.clear();
        AppendUtf8(utf8, GameByteToCodePoint(b));
        AppendJsonUtf8(out, utf8);
    }
    out += '"';
}

const char* KindName(ElementKind kind) {
    switch (kind) {
        case ElementKind::File:
            return "file";
        case ElementKind::Settings:
            return "settings";
        case ElementKind::Word:
            return "word";
        case ElementKind::Location:
            return "location";
        case ElementKind::Object:
            return "object";
        case ElementKind::Message:
            return "message";
        case ElementKind::Table:
            return "table";
        // Leaves the switch for the return below it, which also gives every path through the
        // function a result.
        case ElementKind::Entry:
            break;
    }
    return "entry";
}

}  // namespace

std::string JsonString(std::string_view gameBytes) {
    std::string out;
    AppendJsonGame(out, gameBytes);
    return out;
}

// No separator is added after `fileDir`, so it must end with its own. With "games/keeper/" a line
// reads: games/keeper/Project.Tab: table 3, entry 12 (GET LAMP): error: MES 40: there is no
// message 40 [missing-message].
std::string FormatDiagnostic(const Diagnostic& d, std::string_view fileDir) {
    std::string line(fileDir);
    line += d.file;
    line += ": ";
    AppendPrintable(line, d.element);
    line += ": ";
    line += SeverityName(d.severity);
    line += ": ";
    AppendPrintable(line, d.text);
    line += " [" + d.check + "]";
    return line;
}

void AppendPrintableText(std::string& out, std::string_view gameBytes) {
    AppendPrintable(out, gameBytes);
}

std::string FormatJsonDiagnostic(const Diagnostic& d, std::string_view fileDir,
                                 std::string_view file) {
    // Appended piece by piece: a large report has hundreds of thousands of these.
    std::string out = "{\"file\": \"";
    // The folder is named as the command line named it: any bytes.
    AppendJsonUtf8(out, ValidUtf8(fileDir));
    // Continues the string the folder began. AppendJsonGame would be wrong here: it would convert
    // bytes that are already UTF-8 a second time.
    AppendJsonUtf8(out, ValidUtf8(file.empty() ? std::string_view(d.file) : file));
    out += "\", \"element\": ";
    AppendJsonGame(out, d.element);
    out += ", \"severity\": \"";
    out += SeverityName(d.severity);
    out += "\", \"text\": ";
    AppendJsonGame(out, d.text);
    out += ", \"check\": ";
    AppendJsonGame(out, d.check);
    out += ", \"kind\": \"";
    out += KindName(d.kind);
    out += '"';
    // Files and settings have no number of their own, so readers of the JSON must treat this key
    // as optional.
    if (d.kind != ElementKind::File && d.kind != ElementKind::Settings) {
        out += ", \"number\": ";
        out += std::to_string(d.number);
    }
    if (d.kind == ElementKind::Entry) {
        out += ", \"entry\": ";
        // Stored from 0 but written from 1, to agree with the element's text: position 11 is
        // "entry 12".
        out += std::to_string(d.entry + 1);
    }
    if (d.kind == ElementKind::Word) {
        out += ", \"wordType\": ";
        AppendJsonGame(out, WTypeToString(d.wordType));
    }
    // The word decides for both keys: suggestions without a word are not written, and a word
    // without suggestions gets an empty list.
    if (!d.word.empty()) {
        out += ", \"word\": ";
        AppendJsonGame(out, d.word);
        out += ", \"suggestions\": [";
        for (size_t i = 0; i < d.suggestions.size(); ++i) {
            if (i) out += ", ";
            AppendJsonGame(out, d.suggestions[i]);
        }
        out += ']';
    }
    out += '}';
    return out;
}

std::string FormatJsonEnd(const Tally& t, bool empty) {
    // The last object ends without a line break, so one is added before the bracket; an empty list
    // closes at once as "[],".
    return std::string(empty ? "],\n" : "\n],\n") + " \"errors\": " + std::to_string(t.errors) +
           ", \"warnings\": " + std::to_string(t.warnings) +
           ", \"notes\": " + std::to_string(t.notes) + "}\n";
}

std::string FormatJson(const std::vector<Diagnostic>& diagnostics, std::string_view fileDir) {
    std::string out = "{\"diagnostics\": [";
    for (size_t i = 0; i < diagnostics.size(); ++i) {
        // The comma goes before an item, not after it, so the last one leaves none behind, which
        // JSON would reject.
        out += i ? ",\n  " : "\n  ";
        out += FormatJsonDiagnostic(diagnostics[i], fileDir);
    }
    return out + FormatJsonEnd(Count(diagnostics), diagnostics.empty());
}

Diagnostic LoadErrorDiagnostic(const std::string& fileName, const std::string& box) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= box.size()) {
        // Without a further line break find gives npos, which min turns into the end of the box;
        // start then passes the size and the loop ends.
        const size_t end = std::min(box.find('\n', start), box.size());
        if (end > start) lines.push_back(box.substr(start, end - start));
        start = end + 1;
    }
    // Blank lines were dropped above, so the first and last elements are real text. Four lines
    // leave the middle two; a box of one or two lines is kept whole.
    if (lines.size() > 2) lines = std::vector<std::string>(lines.begin() + 1, lines.end() - 1);
    Diagnostic d;
    d.file = fileName;
    d.element = "file";
    d.severity = Severity::Error;
    d.text = "could not be read completely:";
    for (const std::string& l : lines) d.text += " " + l;
    d.check = "load-error";
    d.kind = ElementKind::File;
    return d;
}

}  // namespace vm::check
