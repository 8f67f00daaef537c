// The Check window's runs and the editors its rows open.
#include "authoring/CheckRuns.h"

#include "authoring/Spelling.h"
#include "platform/GameCharset.h"

namespace vm::check {

// Joins the parts in a fixed order: load errors, checks, spelling. The tally is counted last, so
// it covers all three. A cancelled run is returned like a full one, so the caller has to look at
// its own flag to tell them apart.
CheckRun MakeRun(const GameDatabase& db, std::string time,
                 const std::vector<Diagnostic>& loadErrors, const spell::Dictionary* dictionary,
                 const std::atomic<bool>* cancel) {
    CheckRun run;
    run.time = std::move(time);
    run.diagnostics = loadErrors;
    std::vector<Diagnostic> found = CheckGame(db, cancel);
    run.diagnostics.insert(run.diagnostics.end(), std::make_move_iterator(found.begin()),
                           std::make_move_iterator(found.end()));
    if (dictionary) {
        std::vector<Diagnostic> spelling =
            spell::SpellingDiagnostics(db, spell::CheckSpelling(db, *dictionary, cancel));
        run.diagnostics.insert(run.diagnostics.end(), std::make_move_iterator(spelling.begin()),
                               std::make_move_iterator(spelling.end()));
    }
    run.tally = Count(run.diagnostics);
    return run;
}

const CheckRun& CheckRuns::Run(const GameDatabase& db, std::string time,
                               const spell::Dictionary* dictionary) {
    return Add(MakeRun(db, std::move(time), loadErrors_, dictionary));
}

const CheckRun& CheckRuns::Add(CheckRun run) {
    // The new run goes in before the oldest is dropped, so the returned reference is to the run
    // just added. It holds until that run is dropped or cleared.
    runs_.push_front(std::move(run));
    if (runs_.size() > MaxRuns) runs_.pop_back();
    return runs_.front();
}

size_t CheckRuns::ForgetMisspelling(std::string_view word) {
    const auto fold = [](std::string_view w) {
        std::string f(w);
        // Folds byte by byte in the game's character set, hence the cast to unsigned char before
        // GameUpper.
        for (char& c : f) c = static_cast<char>(GameUpper(static_cast<unsigned char>(c)));
        return f;
    };
    const std::string folded = fold(word);
    size_t gone = 0;
    for (CheckRun& run : runs_) {
        // Only diagnostics of the "spelling" check go; another check's diagnostic with the same
        // word stays.
        gone += std::erase_if(run.diagnostics, [&](const Diagnostic& d) {
            return d.check == "spelling" && fold(d.word) == folded;
        });
        // The heading is built from the tally, so it is counted again after the removal.
        run.tally = Count(run.diagnostics);
    }
    return gone;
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
            // These names must match the rows of the Checks table in Checker.cpp; renaming one
            // there would send its diagnostics to the location editor instead.
            if (d.check == "missing-exit-target" || d.check == "one-way-exit")
                return {OpenEditor::Connections, d.number};
            return {OpenEditor::Location, d.number};
        case ElementKind::Object:
            return {OpenEditor::Object, d.number};
        case ElementKind::Message:
            // Both sorts of message share one element kind, so the file name tells them apart.
            return {d.file == IntMessagesFileName ? OpenEditor::IntMessage : OpenEditor::Message,
                    d.number};
        default:
            return {};
    }
}

std::string MoreRowsText(const CheckRun& run) {
    // Exactly 2000 diagnostics give no extra row; 3234 give "... and 1234 more".
    if (run.diagnostics.size() <= MaxRowsPerRun) return {};
    return "... and " + std::to_string(run.diagnostics.size() - MaxRowsPerRun) +
           " more: vellumark-cli check lists them all";
}

}  // namespace vm::check
