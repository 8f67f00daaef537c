// The JUnit XML report of a test run.
#include "cli/JUnitReport.h"

#include <cstdio>
#include <sstream>

#include "authoring/TextEscape.h"

namespace vm::cli {

namespace {

// Seconds for a report's time attribute.
std::string Seconds(double s) {
    // A value too long for the buffer is cut short, not written past its end.
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", s);
    return text;
}

// "2027-01-02T15:37:14": the time the run began, in local time as JUnit readers expect.
std::string Timestamp(std::time_t when) {
    std::tm local{};
    // This text stays as the result if localtime_r cannot convert the time.
    char text[32] = "1970-01-01T00:00:00";
    if (localtime_r(&when, &local)) std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

}  // namespace

std::string Xml(const std::string& bytes, bool attribute) {
    // Made valid first, so that the search for three-byte sequences below meets only whole
    // characters.
    const std::string text = ValidUtf8(bytes);
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // U+FFFE and U+FFFF are no XML characters either.
        if (text.compare(i, 2, "\xEF\xBF") == 0 && i + 2 < text.size() &&
            (text[i + 2] == '\xBE' || text[i + 2] == '\xBF')) {
            // Puts U+FFFD in place of the character. The step of 2 and the loop's own ++i together
            // pass its three bytes.
            out += "\xEF\xBF\xBD";
            i += 2;
            continue;
        }
        // Unsigned, because bytes of UTF-8 sequences may be negative as char and would then count
        // as control characters. A real one is shown in caret form: 0x1B + 64 is 0x5B, giving
        // "^[".
        const auto b = static_cast<unsigned char>(c);
        // In attributes, line breaks and tabs become character references, since an XML parser
        // would otherwise turn them into spaces.
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '"')
            out += "&quot;";
        else if (c == '\'')
            out += "&apos;";
        else if (attribute && (c == '\n' || c == '\t'))
            out += c == '\n' ? "&#10;" : "&#9;";
        else if (b < 0x20 && c != '\n' && c != '\t')
            out += std::string("^") + static_cast<char>(b + 64);
        else
            out += c;
    }
    return out;
}

// Needs expected and actual to differ whenever replyDiffers is set: the last case reads
// r.actual[k], which must exist.
std::pair<int, std::string> FirstDifference(const Transcript& t, const TestResult& r) {
    if (!r.replyDiffers) return {r.line, ""};
    size_t k = 0;
    while (k < r.expected.size() && k < r.actual.size() && r.expected[k] == r.actual[k]) ++k;
    // The k-th reply line of the turn in the file, or the last one there is.
    int line = r.line;
    // Turns count from 1 in the result and from 0 in the source. With k = 1 the loop stops after
    // the turn's second reply line; if the turn has fewer, line keeps the last one found, or
    // r.line if there is none.
    size_t seen = 0;
    for (size_t i = 0; i < t.source.size() && seen <= k; ++i) {
        if (t.source[i].turn != r.turn - 1 || t.source[i].role != Transcript::Role::Reply) continue;
        line = static_cast<int>(i) + 1;
        ++seen;
    }
    const auto quoted = [](const std::string& game) { return "\"" + GameToUtf8(game) + "\""; };
    std::string text;
    if (k < r.expected.size() && k < r.actual.size())
        text = "line " + std::to_string(line) + ": expected " + quoted(r.expected[k]) + ", got " +
               quoted(r.actual[k]);
    else if (k < r.expected.size())
        text = "line " + std::to_string(line) + ": expected " + quoted(r.expected[k]) +
               ", but the reply ended";
    else
        text = "after line " + std::to_string(line) + ": the reply goes on with " +
               quoted(r.actual[k]);
    return {line, text};
}

// An empty kind means a passed test. Any other kind becomes the element's name unescaped, so it
// must be a valid XML name, and only "failure" and "error" enter the totals.
std::string JUnitDocument(const std::vector<JUnitCase>& cases, const std::string& suite,
                          std::time_t began, double seconds) {
    size_t failures = 0, errors = 0;
    for (const JUnitCase& c : cases) {
        failures += c.kind == "failure";
        errors += c.kind == "error";
    }
    std::ostringstream x;
    // Shared by the outer and inner elements, so their totals agree.
    const std::string counts = " tests=\"" + std::to_string(cases.size()) + "\" failures=\"" +
                               std::to_string(failures) + "\" errors=\"" + std::to_string(errors) +
                               "\" time=\"" + Seconds(seconds) + "\"";
    x << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<testsuites" << counts << ">\n"
      << "  <testsuite name=\"" << Xml(suite) << "\"" << counts << " skipped=\"0\" timestamp=\""
      << Timestamp(began) << "\">\n";
    for (const JUnitCase& c : cases) {
        x << "    <testcase classname=\"" << Xml(suite) << "\" name=\"" << Xml(c.name)
          << "\" file=\"" << Xml(c.file) << "\" line=\"" << c.line << "\" time=\""
          << Seconds(c.seconds) << "\"";
        if (c.kind.empty()) {
            x << "/>\n";
            continue;
        }
        x << ">\n      <" << c.kind << " message=\"" << Xml(c.message) << "\"";
        // Details are written as element content, where line breaks can stay as they are.
        if (c.details.empty())
            x << "/>\n";
        else
            x << ">" << Xml(c.details, false) << "</" << c.kind << ">\n";
        x << "    </testcase>\n";
    }
    x << "  </testsuite>\n</testsuites>\n";
    return x.str();
}

}  // namespace vm::cli
