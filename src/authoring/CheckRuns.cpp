// The Check window's runs and the editors its rows open.
#include "authoring/CheckRuns.h"

namespace vm::check {

const CheckRun& CheckRuns::Run(const GameDatabase& db, std::string time) {
    CheckRun run;
    run.time = std::move(time);
    run.diagnostics = loadErrors_;
    std::vector<Diagnostic> found = CheckGame(db);
    run.diagnostics.insert(run.diagnostics.end(), std::make_move_iterator(found.begin()),
                           std::make_move_iterator(found.end()));
    run.tally = Count(run.diagnostics);
    runs_.push_front(std::move(run));
    if (runs_.size() > MaxRuns) runs_.pop_back();
    return runs_.front();
}

std::string RunHeading(const CheckRun& run) {
    return run.time + ": " + TallyText(run.tally);
}

OpenTarget TargetOf(const Diagnostic& d) {
    switch (d.kind) {
        case ElementKind::Entry:
            return {OpenEditor::Entry, d.number, d.entry};
        case ElementKind::Table:
            return {OpenEditor::Table, d.number};
        case ElementKind::Location:
            if (d.check == "missing-exit-target" || d.check == "one-way-exit")
                return {OpenEditor::Connections, d.number};
            return {OpenEditor::Location, d.number};
        case ElementKind::Object:
            return {OpenEditor::Object, d.number};
        default:
            return {};
    }
}

std::string MoreRowsText(const CheckRun& run) {
    if (run.diagnostics.size() <= MaxRowsPerRun) return {};
    return "... and " + std::to_string(run.diagnostics.size() - MaxRowsPerRun) +
           " more: vellumark-cli check lists them all";
}

}  // namespace vm::check
