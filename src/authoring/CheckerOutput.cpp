// The checker's report as text lines and as JSON.
#include <algorithm>
#include <cstdio>

#include "authoring/Checker.h"
#include "authoring/TextEscape.h"
#include "platform/GameCharset.h"

namespace vm::check {

namespace {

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
        const auto b = static_cast<unsigned char>(ch);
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

std::string JsonPath(std::string_view dir, std::string_view file) {
    std::string out = "\"";
    // The folder is named as the command line named it: any bytes.
    AppendJsonUtf8(out, ValidUtf8(dir));
    AppendJsonUtf8(out, ValidUtf8(file));
    return out + "\"";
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
        case ElementKind::Entry:
            break;
    }
    return "entry";
}

}  // namespace

std::string JsonString(std::string_view gameBytes) {
    std::string utf8;
    for (const char ch : gameBytes)
        AppendUtf8(utf8, GameByteToCodePoint(static_cast<unsigned char>(ch)));
    std::string out = "\"";
    AppendJsonUtf8(out, utf8);
    return out + "\"";
}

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

std::string FormatJson(const std::vector<Diagnostic>& diagnostics, std::string_view fileDir) {
    std::string out = "{\"diagnostics\": [";
    for (size_t i = 0; i < diagnostics.size(); ++i) {
        const Diagnostic& d = diagnostics[i];
        out += i ? ",\n  " : "\n  ";
        out += "{\"file\": " + JsonPath(fileDir, d.file) +
               ", \"element\": " + JsonString(d.element) + ", \"severity\": \"" +
               SeverityName(d.severity) + "\", \"text\": " + JsonString(d.text) +
               ", \"check\": " + JsonString(d.check) + ", \"kind\": \"" + KindName(d.kind) + "\"";
        if (d.kind != ElementKind::File && d.kind != ElementKind::Settings)
            out += ", \"number\": " + std::to_string(d.number);
        if (d.kind == ElementKind::Entry) out += ", \"entry\": " + std::to_string(d.entry + 1);
        if (d.kind == ElementKind::Word)
            out += ", \"wordType\": " + JsonString(WTypeToString(d.wordType));
        out += "}";
    }
    const Tally t = Count(diagnostics);
    out += diagnostics.empty() ? "],\n" : "\n],\n";
    out += " \"errors\": " + std::to_string(t.errors) +
           ", \"warnings\": " + std::to_string(t.warnings) +
           ", \"notes\": " + std::to_string(t.notes) + "}\n";
    return out;
}

Diagnostic LoadErrorDiagnostic(const std::string& fileName, const std::string& box) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= box.size()) {
        const size_t end = std::min(box.find('\n', start), box.size());
        if (end > start) lines.push_back(box.substr(start, end - start));
        start = end + 1;
    }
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
