// vellumark-cli export, import and show: the game as text.
//   export [DIR] [-o FILE]   the whole game of DIR as text, to FILE or standard output
//   import FILE [DIR] [--force]
//                            the seven project files of DIR made from the text in FILE
//                            ("-" for standard input); DIR must hold no game unless --force
//   show FILE                one project file as text, for git's textconv
#include "authoring/GameText.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>

#include "app/ProjectSession.h"
#include "cli/Arguments.h"
#include "cli/Commands.h"
#include "cli/ReadOnlyDir.h"
#include "cli/StderrMessageBox.h"
#include "platform/FileBytes.h"
#include "platform/FolderLock.h"
#include "platform/ProjectDir.h"

namespace vm::cli {

namespace fs = std::filesystem;

namespace {

// Turns a whole game into one text and back, and lists a single project file as text. Export fills
// a GameDatabase from the folder and hands it to WriteGameText; import fills one from ReadGameText
// and hands it to a ProjectSession to save. Import parses the whole text before it touches the
// folder, and its checks of the folder come before SaveAll. Show fills just the store that the
// file's name points to. Messages go to standard error, so standard output carries nothing but the
// text.
const char* const ProjectFileNames[] = {SettingsFileName, VocabularyFileName, LocationsFileName,
                                        MessagesFileName, ObjectsFileName,    IntMessagesFileName,
                                        TablesFileName};

// A finding at a line of a game text ("line 12: ...") as a compiler names it:
// "FILE:12: error: ...", FILE as the command line named it.
std::string TextDiagnostic(const std::string& source, const std::string& error,
                           const char* severity = "error") {
    size_t digits = 0;
    if (error.rfind("line ", 0) == 0) {
        while (5 + digits < error.size() &&
               std::isdigit(static_cast<unsigned char>(error[5 + digits])))
            ++digits;
    }
    if (digits > 0 && error.compare(5 + digits, 2, ": ") == 0)
        return source + ":" + error.substr(5, digits) + ": " + severity + ": " +
               error.substr(7 + digits);
    return source + ": " + severity + ": " + error;
}

// The store a project file holds, by its name, matched without regard to case: also a copy
// that git hands textconv ("<random>_Project.Loc" in older versions of git) and a backup kept
// beside a damaged file ("Project.Loc.bak").
std::optional<GameSection> SectionOfFile(const std::string& path) {
    std::string name = fs::path(path).filename().string();
    // Takes off one such ending at most. The length must be above 4, so a file called just ".bak"
    // keeps its name.
    if (name.size() > 4 && SameFileName(name.substr(name.size() - 4), ".bak"))
        name.resize(name.size() - 4);
    const std::pair<const char*, GameSection> kinds[] = {
        {SettingsFileName, GameSection::Settings},
        {VocabularyFileName, GameSection::Vocabulary},
        {LocationsFileName, GameSection::Locations},
        {ObjectsFileName, GameSection::Objects},
        {MessagesFileName, GameSection::Messages},
        {IntMessagesFileName, GameSection::IntMessages},
        {TablesFileName, GameSection::Tables}};
    for (const auto& [file, section] : kinds) {
        const std::string wanted = file;
        // The sizes are unsigned, so a name shorter than the wanted one must be passed over before
        // the subtraction below.
        if (name.size() < wanted.size()) continue;
        const std::string end = name.substr(name.size() - wanted.size());
        // The name must be the whole wanted one or have it after an underscore. For
        // "x7_Project.Loc" (14 characters) against "Project.Loc" (11), the character at 14 - 11 -
        // 1 = 2 is '_', so it matches; "MyProject.Loc" has 'y' at index 1 and does not. The
        // equal-length test stands first so that the index is never taken as 0 - 1.
        if (SameFileName(end, wanted) &&
            (name.size() == wanted.size() || name[name.size() - wanted.size() - 1] == '_'))
            return section;
    }
    return std::nullopt;
}

// Fills the one store of db that belongs to section and leaves the others untouched. The switch
// has no default, so a compiler can warn when a GameSection value has no case.
LoadStatus LoadSection(GameDatabase& db, GameSection section, std::string_view bytes) {
    switch (section) {
        case GameSection::Settings:
            return db.Settings.Load(bytes);
        case GameSection::Vocabulary:
            return db.Vocabulary.Load(bytes);
        case GameSection::Locations:
            return db.Locations.Load(bytes);
        case GameSection::Objects:
            return db.Objects.Load(bytes);
        case GameSection::Messages:
            return db.Messages.Load(bytes);
        case GameSection::IntMessages:
            return db.IntMessages.Load(bytes);
        case GameSection::Tables:
            return db.Tables.Load(bytes);
    }
    return {};
}

}  // namespace

int RunExport(const std::vector<std::string>& args) {
    const std::optional<ParsedArguments> parsed = ParseArguments("export", args, {{"-o", true}});
    if (!parsed) return ExitUsage;
    const std::optional<fs::path> dir = FolderArgument("export", parsed->positional);
    if (!dir) return ExitUsage;
    const std::string* output = parsed->Value("-o");
    if (output && *output != "-" && !OutputIsClear("export", "-o", *output, *dir)) return ExitUsage;
    GameDatabase db;
    if (!LoadReadOnly(dir->string(), db)) {
        // A text of what could be read would lack the rest and could replace a good one.
        ReportPartlyRead("export", *dir, "nothing was exported");
        return ExitProblem;
    }
    const WrittenGameText written = WriteGameText(db);
    if (!WriteOutput("export", output ? *output : "-", written.text)) return ExitProblem;
    if (written.problems.empty()) return ExitOk;
    // Each named at its line of the text, as import will name it.
    const std::string shown = output && *output != "-" ? *output : "<stdout>";
    for (const std::string& problem : written.problems)
        std::fprintf(stderr, "%s\n", TextDiagnostic(shown, problem, "warning").c_str());
    std::fprintf(stderr,
                 "vellumark-cli export: the game holds %zu thing%s that the editors and the "
                 "compiler cannot make, so the text cannot carry %s: import refuses the text "
                 "until %s mended; %s written as %s stand%s\n",
                 written.problems.size(), written.problems.size() == 1 ? "" : "s",
                 written.problems.size() == 1 ? "it" : "them",
                 written.problems.size() == 1 ? "it is" : "they are",
                 written.problems.size() == 1 ? "it is" : "they are",
                 written.problems.size() == 1 ? "it" : "they",
                 written.problems.size() == 1 ? "s" : "");
    return ExitProblem;
}

int RunImport(const std::vector<std::string>& args) {
    const std::optional<ParsedArguments> parsed =
        ParseArguments("import", args, {{"--force", false}});
    if (!parsed) return ExitUsage;
    const std::vector<std::string>& names = parsed->positional;
    if (names.empty()) return UsageError("import", "no FILE to import");
    if (names.size() > 2) return UsageError("import", "more than one DIR");
    const std::string& file = names[0];
    const std::optional<std::string> dirArg =
        names.size() > 1 ? std::optional<std::string>(names[1]) : std::nullopt;
    const bool force = parsed->Has("--force");
    std::string error;
    FileBytes text;
    if (!text.Read(file, error)) {
        std::fprintf(stderr, "vellumark-cli import: %s\n", error.c_str());
        return ExitProblem;
    }
    GameDatabase db;
    const ReadGameTextResult read = ReadGameText(text.View(), db);
    // Named as the command line named it, as compilers name their files.
    const std::string source = file == "-" ? "<stdin>" : file;
    if (!read.ok()) {
        for (const std::string& e : read.errors)
            std::fprintf(stderr, "%s\n", TextDiagnostic(source, e).c_str());
        std::fprintf(stderr,
                     "vellumark-cli import: %s is not a game text that can be imported; "
                     "nothing was written\n",
                     file == "-" ? "standard input" : file.c_str());
        return ExitProblem;
    }
    if (!read.notes.empty() && !Quiet()) {
        for (const std::string& n : read.notes)
            std::fprintf(stderr, "%s: note: %s\n", source.c_str(), n.c_str());
    }

    const fs::path path = dirArg.value_or(".");
    std::error_code ec;
    if (!fs::exists(path, ec)) fs::create_directory(path, ec);
    if (!fs::is_directory(path, ec)) {
        std::fprintf(stderr,
                     "vellumark-cli import: %s is not a directory%s. Nothing was written.\n",
                     path.string().c_str(), ec ? (" (" + ec.message() + ")").c_str() : "");
        return ExitProblem;
    }
    // Import writes every file, as shutdown does: not while another program holds them.
    FolderLock lock(path);
    if (lock.TryLock() == LockResult::HeldByOther) {
        std::fprintf(stderr,
                     "vellumark-cli import: the game in %s is open in Vellumark (or another "
                     "vellumark-cli): held by %s; close it first. Nothing was written.\n",
                     path.string().c_str(), HolderText(lock.Holder()).c_str());
        return ExitProblem;
    }
    DiskProjectDir dir(path);
    std::vector<std::string> present, blocked;
    for (const char* name : ProjectFileNames) {
        for (const NameVariant& v : dir.Variants(name)) {
            if (v.kind == EntryKind::File)
                present.push_back(v.name);
            else
                blocked.push_back(v.name + " is " + v.kindText + ", not a file");
        }
    }
    if (!blocked.empty()) {
        std::string what;
        for (const std::string& b : blocked) what += (what.empty() ? "" : "; ") + b;
        std::fprintf(stderr,
                     "vellumark-cli import: Vellumark does not write over what is not a file (%s). "
                     "Nothing was written.\n",
                     what.c_str());
        return ExitProblem;
    }
    if (!present.empty() && !force) {
        std::string names;
        for (const std::string& n : present) names += (names.empty() ? "" : ", ") + n;
        std::fprintf(
            stderr,
            "vellumark-cli import: %s holds a game already (%s). Import it with --force to replace "
            "that game. Nothing was written.\n",
            path.string().c_str(), names.c_str());
        return ExitProblem;
    }
    // Saving does not replace a read-only file (one without any write bit, also for root);
    // finding one only then would leave some files new and others old.
    for (const std::string& name : present) {
        struct stat st {};
        const std::string file = (path / name).string();
        if (::stat(file.c_str(), &st) == 0 &&
            ((st.st_mode & 0222) == 0 || ::access(file.c_str(), W_OK) != 0)) {
            std::fprintf(stderr,
                         "vellumark-cli import: %s in %s is read-only. Nothing was written.\n",
                         name.c_str(), path.string().c_str());
            return ExitProblem;
        }
    }
    StderrMessageBox box;
    ProjectSession session(db, dir, box, SessionUse::Resave);
    return session.SaveAll() ? ExitOk : ExitProblem;
}

int RunShow(const std::vector<std::string>& args) {
    const std::optional<ParsedArguments> parsed = ParseArguments("show", args, {});
    if (!parsed) return ExitUsage;
    if (parsed->positional.size() != 1)
        return UsageError("show",
                          parsed->positional.empty() ? "no FILE to show" : "more than one FILE");
    const std::vector<std::string>& names = parsed->positional;
    std::string error;
    FileBytes bytes;
    if (!bytes.Read(names[0], error)) {
        std::fprintf(stderr, "vellumark-cli show: %s\n", error.c_str());
        return ExitProblem;
    }
    const std::optional<GameSection> section = SectionOfFile(names[0]);
    if (!section) {
        // Any other file that a textconv entry hands over is shown as it is: git stops the
        // whole diff when textconv fails.
        return WriteStdout(bytes.View()) ? ExitOk : ExitProblem;
    }
    GameDatabase db;
    const LoadStatus status = LoadSection(db, *section, bytes.View());
    std::string text = WriteSectionText(db, *section);
    if (!status.Complete()) {
        // Still a listing, and status 0: git stops the whole diff when textconv fails.
        std::string why = status.ok ? "" : status.error + ". ";
        for (const std::string& d : status.dropped) why += d + ". ";
        text += "# This file could not be read completely: " + why + "\n";
        std::fprintf(stderr, "vellumark-cli show: %s could not be read completely: %s\n",
                     names[0].c_str(), why.c_str());
    }
    return WriteStdout(text) ? ExitOk : ExitProblem;
}

}  // namespace vm::cli
