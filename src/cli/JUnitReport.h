// The JUnit XML report of a test run, as CI systems read it: one test case per test file, with
// its file, line and time, a failure's message naming the first line that differs, and any
// bytes of a name (a folder's) written so that the document stays well-formed.
#pragma once

#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "authoring/TestRunner.h"
#include "authoring/Transcript.h"

namespace vm::cli {

// One case of a report.
struct JUnitCase {
    std::string name, file;
    int line = 1;
    double seconds = 0;
    std::string kind;     // "", "failure" or "error"
    std::string message;  // of a failure or error
    std::string details;  // the text of a failure
};

// The whole document: the suite `suite` that began at `began` and took `seconds`.
std::string JUnitDocument(const std::vector<JUnitCase>& cases, const std::string& suite,
                          std::time_t began, double seconds);

// The first line of a failing turn's reply that differs from the file, with the line of the
// file it stands on: {7, "line 7: expected "X", got "Y""}. The turn's line and no text when
// the reply does not differ (a check failed, or the game stopped).
std::pair<int, std::string> FirstDifference(const Transcript& t, const TestResult& r);

// Text for XML: valid UTF-8 whatever the bytes, the five special characters escaped, control
// characters (which XML cannot hold) written as ^ and a letter. In an attribute, line breaks
// and tabs are written as references, which a reader keeps.
std::string Xml(const std::string& bytes, bool attribute = true);

}  // namespace vm::cli
