// vellumark-cli export, import and show: the game as text.
//   export [DIR] [-o FILE]   the whole game of DIR as text, to FILE or standard output
//   import FILE [DIR] [--force]
//                            the seven project files of DIR made from the text in FILE
//                            ("-" for standard input); DIR must hold no game unless --force
//   show FILE                one project file as text, for git's textconv
#include "authoring/GameText.h"

#include <sys/stat.h>
#include <unistd.h>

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

const char* const ProjectFileNames[] = {SettingsFileName, VocabularyFileName, LocationsFileName,
                                        MessagesFileName, ObjectsFileName,    IntMessagesFileName,
                                        TablesFileName};

bool WriteStdout(std::string_view text) {
    std::cout.write(text.data(), static_cast<std::streamsize>(text.size()));
    std::cout.flush();
    return static_cast<bool>(std::cout);
}

// Prints at most a screenful of lines, then how many more there were.
void PrintList(const std::vector<std::string>& lines, size_t shown = 20) {
    for (size_t i = 0; i < lines.size() && i < shown; ++i)
        std::fprintf(stderr, "  %s\n", lines[i].c_str());
    if (lines.size() > shown) std::fprintf(stderr, "  ... and %zu more\n", lines.size() - shown);
}

// The store a project file holds, by its name, matched without regard to case: also a copy
// that git hands textconv ("<random>_Project.Loc" in older versions of git) and a backup kept
// beside a damaged file ("Project.Loc.bak").
std::optional<GameSection> SectionOfFile(const std::string& path) {
    std::string name = fs::path(path).filename().string();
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
        if (name.size() < wanted.size()) continue;
        const std::string end = name.substr(name.size() - wanted.size());
        if (SameFileName(end, wanted) &&
            (name.size() == wanted.size() || name[name.size() - wanted.size() - 1] == '_'))
            return section;
    }
    return std::nullopt;
}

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
    std::optional<std::string> dirArg, output;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "-o" && i + 1 < args.size() && !output) {
            output = args[++i];
        } else if (!dirArg && args[i] != "-o") {
            dirArg = args[i];
        } else {
            std::fprintf(stderr, "usage: vellumark-cli export [DIR] [-o FILE]\n");
            return 2;
        }
    }
    const fs::path path = dirArg.value_or(".");
    std::error_code ec;
    if (!fs::is_directory(path, ec)) {
        std::fprintf(stderr, "export: %s is not a directory\n", path.string().c_str());
        return 1;
    }
    GameDatabase db;
    if (!LoadReadOnly(path.string(), db)) {
        // A text of what could be read would lack the rest and could replace a good one.
        std::fprintf(stderr,
                     "export: the game in %s could not be read completely (see above); "
                     "nothing was exported.\n",
                     path.string().c_str());
        return 1;
    }
    const WrittenGameText written = WriteGameText(db);
    if (output) {
        std::string error;
        if (!WriteOutputFile(*output, written.text, error)) {
            std::fprintf(stderr, "export: %s could not be written: %s\n", output->c_str(),
                         error.c_str());
            return 1;
        }
    } else if (!WriteStdout(written.text)) {
        std::fprintf(stderr, "export: the text could not be written to standard output\n");
        return 1;
    }
    if (written.problems.empty()) return 0;
    std::fprintf(stderr,
                 "export: the game holds %zu thing%s that the editors and the compiler cannot "
                 "make, so the text cannot carry %s: import refuses the text until %s mended. "
                 "They are written as they stand, at these lines of the text:\n",
                 written.problems.size(), written.problems.size() == 1 ? "" : "s",
                 written.problems.size() == 1 ? "it" : "them",
                 written.problems.size() == 1 ? "it is" : "they are");
    PrintList(written.problems);
    return 1;
}

int RunImport(const std::vector<std::string>& args) {
    std::optional<std::string> file, dirArg;
    bool force = false;
    for (const std::string& a : args) {
        if (a == "--force") {
            force = true;
        } else if (!file) {
            file = a;
        } else if (!dirArg) {
            dirArg = a;
        } else {
            file.reset();
            break;
        }
    }
    if (!file) {
        std::fprintf(stderr, "usage: vellumark-cli import FILE [DIR] [--force]\n");
        return 2;
    }
    std::string error;
    FileBytes text;
    if (!text.Read(*file, error)) {
        std::fprintf(stderr, "import: %s\n", error.c_str());
        return 1;
    }
    GameDatabase db;
    const ReadGameTextResult read = ReadGameText(text.View(), db);
    const std::string source = *file == "-" ? "standard input" : *file;
    if (!read.ok()) {
        std::fprintf(stderr, "import: %s is not a game text that can be imported:\n",
                     source.c_str());
        PrintList(read.errors, read.errors.size());
        std::fprintf(stderr, "Nothing was written.\n");
        return 1;
    }
    if (!read.notes.empty()) {
        std::fprintf(stderr, "import: note:\n");
        PrintList(read.notes);
    }

    const fs::path path = dirArg.value_or(".");
    std::error_code ec;
    if (!fs::exists(path, ec)) fs::create_directory(path, ec);
    if (!fs::is_directory(path, ec)) {
        std::fprintf(stderr, "import: %s is not a directory%s. Nothing was written.\n",
                     path.string().c_str(), ec ? (" (" + ec.message() + ")").c_str() : "");
        return 1;
    }
    // Import writes every file, as shutdown does: not while another program holds them.
    FolderLock lock(path);
    if (lock.TryLock() == LockResult::HeldByOther) {
        std::fprintf(stderr,
                     "import: the game in %s is open in Vellumark (or another vellumark-cli): "
                     "held by %s; close it first. Nothing was written.\n",
                     path.string().c_str(), HolderText(lock.Holder()).c_str());
        return 1;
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
        std::fprintf(stderr, "import: Vellumark does not write over what is not a file:\n");
        PrintList(blocked);
        std::fprintf(stderr, "Nothing was written.\n");
        return 1;
    }
    if (!present.empty() && !force) {
        std::string names;
        for (const std::string& n : present) names += (names.empty() ? "" : ", ") + n;
        std::fprintf(stderr,
                     "import: %s holds a game already (%s). Import it with --force to replace "
                     "that game. Nothing was written.\n",
                     path.string().c_str(), names.c_str());
        return 1;
    }
    // Saving does not replace a read-only file (one without any write bit, also for root);
    // finding one only then would leave some files new and others old.
    for (const std::string& name : present) {
        struct stat st {};
        const std::string file = (path / name).string();
        if (::stat(file.c_str(), &st) == 0 &&
            ((st.st_mode & 0222) == 0 || ::access(file.c_str(), W_OK) != 0)) {
            std::fprintf(stderr, "import: %s in %s is read-only. Nothing was written.\n",
                         name.c_str(), path.string().c_str());
            return 1;
        }
    }
    StderrMessageBox box;
    ProjectSession session(db, dir, box, SessionUse::Resave);
    return session.SaveAll() ? 0 : 1;
}

int RunShow(const std::vector<std::string>& args) {
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: vellumark-cli show FILE\n");
        return 2;
    }
    std::string error;
    FileBytes bytes;
    if (!bytes.Read(args[0], error)) {
        std::fprintf(stderr, "show: %s\n", error.c_str());
        return 1;
    }
    const std::optional<GameSection> section = SectionOfFile(args[0]);
    if (!section) {
        // Any other file that a textconv entry hands over is shown as it is: git stops the
        // whole diff when textconv fails.
        return WriteStdout(bytes.View()) ? 0 : 1;
    }
    GameDatabase db;
    const LoadStatus status = LoadSection(db, *section, bytes.View());
    std::string text = WriteSectionText(db, *section);
    if (!status.Complete()) {
        // Still a listing, and status 0: git stops the whole diff when textconv fails.
        std::string why = status.ok ? "" : status.error + ". ";
        for (const std::string& d : status.dropped) why += d + ". ";
        text += "# This file could not be read completely: " + why + "\n";
        std::fprintf(stderr, "show: %s could not be read completely: %s\n", args[0].c_str(),
                     why.c_str());
    }
    return WriteStdout(text) ? 0 : 1;
}

}  // namespace vm::cli
