// vellumark-cli check [DIR] [--format text|json]: the game checker's report on standard
// output. A file that could not be read completely is reported first, as an error of the
// file; the game is then checked for what was read.
#include <iostream>
#include <optional>

#include "app/ProjectSession.h"
#include "authoring/Checker.h"
#include "cli/Commands.h"
#include "cli/DirArgument.h"
#include "cli/ReadOnlyDir.h"
#include "platform/MessageBox.h"
#include "platform/ProjectDir.h"

namespace vm::cli {

namespace {

// Keeps the text of the load error box that a file's load shows.
class KeepingBox final : public MessageBox {
  public:
    MsgAnswer Show(const std::string& text, const std::string&, MsgIcon,
                   MsgButtons buttons) override {
        texts.push_back(text);
        return buttons == MsgButtons::YesNo ? MsgAnswer::Yes : MsgAnswer::Ok;
    }
    std::vector<std::string> texts;
};

// The load error box's text on one line: its paragraphs joined, without the first (which
// says the file could not be read completely, as the diagnostic does) and the last (that
// nothing is written, which holds for every check).
std::string LoadErrorText(const std::string& box) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= box.size()) {
        const size_t end = std::min(box.find('\n', start), box.size());
        if (end > start) lines.push_back(box.substr(start, end - start));
        start = end + 1;
    }
    if (lines.size() > 2) lines = std::vector<std::string>(lines.begin() + 1, lines.end() - 1);
    std::string text = "could not be read completely:";
    for (const std::string& l : lines) text += " " + l;
    return text;
}

}  // namespace

int RunCheck(const std::vector<std::string>& args) {
    std::vector<std::string> rest;
    std::string format = "text";
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--format") {
            if (i + 1 == args.size()) return UsageError("check", "--format needs text or json");
            format = args[++i];
        } else if (a.rfind("--format=", 0) == 0) {
            format = a.substr(9);
        } else {
            rest.push_back(a);
        }
        if (format != "text" && format != "json")
            return UsageError("check", "unknown format '" + format + "' (text or json)");
    }
    const auto path = DirArgument("check", rest);
    if (!path) return ExitUsage;
    // Files are named as the command line named their folder, as compilers name them.
    std::string fileDir = rest.empty() ? "" : path->string();
    if (!fileDir.empty() && fileDir.back() != '/') fileDir += '/';

    DiskProjectDir disk(*path);
    FinishCutSave(path->string(), disk);
    ReadOnlyDir dir(disk);
    KeepingBox box;
    GameDatabase db;
    ProjectSession session(db, dir, box, SessionUse::ReadOnly);
    std::vector<check::Diagnostic> report;
    for (const ProjectFile file : LoadOrder) {
        box.texts.clear();
        if (session.Load(file)) continue;
        check::Diagnostic d;
        d.file = session.FileName(file);
        d.element = "file";
        d.severity = check::Severity::Error;
        d.text = LoadErrorText(box.texts.empty() ? std::string() : box.texts.back());
        d.check = "load-error";
        report.push_back(std::move(d));
    }
    const size_t loadErrors = report.size();
    std::vector<check::Diagnostic> found = check::CheckGame(db);
    report.insert(report.end(), std::make_move_iterator(found.begin()),
                  std::make_move_iterator(found.end()));

    if (format == "json") {
        std::cout << check::FormatJson(report, fileDir);
    } else {
        std::string out;
        for (const check::Diagnostic& d : report) out += check::FormatDiagnostic(d, fileDir) + "\n";
        out += check::TallyText(check::Count(report)) + "\n";
        std::cout << out;
    }
    std::cout.flush();
    if (loadErrors) return ExitUsage;
    return check::Count(report).errors ? ExitProblem : ExitOk;
}

}  // namespace vm::cli
