// Keeping the commands' output files off the game.
#include "cli/Outputs.h"

#include <sys/stat.h>

#include "cli/Commands.h"
#include "database/GameDatabase.h"
#include "platform/FolderLock.h"
#include "platform/ProjectDir.h"
#include "platform/SafeWrite.h"

namespace vm::cli {

namespace fs = std::filesystem;

namespace {

constexpr const char* ProjectFileNames[] = {
    SettingsFileName, VocabularyFileName,  LocationsFileName, MessagesFileName,
    ObjectsFileName,  IntMessagesFileName, TablesFileName};

// `name` without a backup's ending (".bak" or ".bak.N", any case), or empty when it has none.
std::string BackupOf(const std::string& name) {
    std::string stem = name;
    const size_t dot = stem.rfind('.');
    if (dot != std::string::npos && dot + 1 < stem.size() &&
        stem.find_first_not_of("0123456789", dot + 1) == std::string::npos)
        stem.resize(dot);
    if (stem.size() <= 4 || !SameFileName(stem.substr(stem.size() - 4), ".bak")) return {};
    stem.resize(stem.size() - 4);
    return stem;
}

// What a name in the game's folder is to the game: "the game's file Project.Loc", "the game's
// lock", "the backup of Project.Loc", or empty for a name that is none of these.
std::string GameFileKind(const std::string& name) {
    const std::string backupOf = BackupOf(name);
    for (const char* project : ProjectFileNames) {
        if (SameFileName(name, project)) return std::string("the game's file ") + project;
        if (!backupOf.empty() && SameFileName(backupOf, project))
            return std::string("the backup of the game's file ") + project;
    }
    if (SameFileName(name, LockFileName)) return "the game's lock";
    return {};
}

bool SameEntry(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

std::string OutputClash(const std::string& output, const fs::path& gameDir,
                        const std::vector<fs::path>& reading) {
    if (output.empty()) return "needs a file name";
    const fs::path out(output);
    const fs::path parent = out.has_parent_path() ? out.parent_path() : fs::path(".");
    const std::string where = " in " + gameDir.string();
    struct stat parentSt {
    }, gameSt{}, outSt{};
    const bool gameThere = ::stat(gameDir.c_str(), &gameSt) == 0;
    if (gameThere && ::stat(parent.c_str(), &parentSt) == 0 && SameEntry(parentSt, gameSt)) {
        if (const std::string kind = GameFileKind(out.filename().string()); !kind.empty())
            return "'" + output + "' is " + kind + where;
    }
    // The same file under another path: through a link, a hard link, a folder reached twice.
    if (::stat(out.c_str(), &outSt) != 0) return {};
    for (const fs::path& file : reading) {
        struct stat st {};
        if (::stat(file.c_str(), &st) == 0 && SameEntry(st, outSt))
            return "'" + output + "' is the test file " + file.string() + ", which this run reads";
    }
    if (!gameThere) return {};
    std::error_code ec;
    for (fs::directory_iterator it(gameDir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string kind = GameFileKind(it->path().filename().string());
        struct stat st {};
        if (!kind.empty() && ::stat(it->path().c_str(), &st) == 0 && SameEntry(st, outSt))
            return "'" + output + "' is " + kind + where;
    }
    return {};
}

bool OutputIsClear(std::string_view command, const std::string& option, const std::string& output,
                   const fs::path& gameDir, const std::vector<fs::path>& reading) {
    const std::string clash = OutputClash(output, gameDir, reading);
    if (clash.empty()) return true;
    UsageError(command, option + (output.empty() ? " " : ": ") + clash +
                            (output.empty() ? "" : "; an output never replaces the game"));
    return false;
}

bool WriteOutputFile(const std::string& path, std::string_view bytes, std::string& error) {
    return WriteFileSafely(path, bytes, error);
}

}  // namespace vm::cli
