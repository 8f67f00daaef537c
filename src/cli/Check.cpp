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

// Load errors are reported as diagnostics, not as boxes.
class QuietBox final : public MessageBox {
  public:
    MsgAnswer Show(const std::string&, const std::string&, MsgIcon, MsgButtons buttons) override {
        return buttons == MsgButtons::YesNo ? MsgAnswer::Yes : MsgAnswer::Ok;
    }
};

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
    QuietBox box;
    GameDatabase db;
    ProjectSession session(db, dir, box, SessionUse::ReadOnly);
    std::vector<check::Diagnostic> report;
    for (const ProjectFile file : LoadOrder) {
        if (session.Load(file)) continue;
        report.push_back(
            check::LoadErrorDiagnostic(session.FileName(file), session.LoadError(file)));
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
