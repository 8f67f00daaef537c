// The project directory as start-up reads it, with every write kept in memory: dump and play
// never change the project (a missing Project.Int gets its defaults without creating the file).
// The one exception is a save that was cut off (see platform/SaveJournal.h): when no program
// holds the folder, it is completed first, so that what is read is one game, not a mix.
#pragma once

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/ProjectSession.h"
#include "cli/StderrMessageBox.h"
#include "platform/FolderLock.h"
#include "platform/ProjectDir.h"
#include "platform/SaveJournal.h"

namespace vm::cli {

class ReadOnlyDir final : public ProjectDir {
  public:
    explicit ReadOnlyDir(ProjectDir& disk) : disk_(disk) {}
    bool Exists(const std::string& name) const override {
        return memory_.Exists(name) || disk_.Exists(name);
    }
    std::optional<std::string> Read(const std::string& name, std::string& error) const override {
        return memory_.Exists(name) ? memory_.Read(name, error) : disk_.Read(name, error);
    }
    bool Write(const std::string& name, const std::string& bytes, std::string& error) override {
        return memory_.Write(name, bytes, error);
    }
    // What is on disk, and a file kept in memory where the disk has none of the name.
    std::vector<NameVariant> Variants(const std::string& name) const override {
        std::vector<NameVariant> found = disk_.Variants(name);
        for (NameVariant& kept : memory_.Variants(name)) {
            if (std::none_of(found.begin(), found.end(),
                             [&](const NameVariant& v) { return v.name == kept.name; }))
                found.push_back(std::move(kept));
        }
        std::sort(found.begin(), found.end(),
                  [](const NameVariant& a, const NameVariant& b) { return a.name < b.name; });
        return found;
    }

  private:
    ProjectDir& disk_;
    MemoryProjectDir memory_;
};

// A save cut off in `dir` is completed when no program holds the folder (while one does, its
// journal is a save under way that it finishes itself); what was done is said on standard error.
inline void FinishCutSave(const std::string& dir, DiskProjectDir& disk) {
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::path(dir) / JournalFileName, ec)) return;
    FolderLock lock(dir);
    if (lock.TryLock() != LockResult::Locked) return;
    const std::string done = disk.FinishInterruptedSave();
    StderrMessageBox box;
    if (!done.empty()) box.Show(done, "Project Files", MsgIcon::Information, MsgButtons::Ok);
}

// Loads the game in `dir` into `db` as start-up reads it, writing nothing; what cannot be read
// is reported on standard error. True when every file was read completely.
inline bool LoadReadOnly(const std::string& dir, GameDatabase& db, MessageBox& box) {
    DiskProjectDir disk(dir);
    FinishCutSave(dir, disk);
    ReadOnlyDir readOnly(disk);
    ProjectSession session(db, readOnly, box, SessionUse::ReadOnly);
    return session.LoadAll();
}
inline bool LoadReadOnly(const std::string& dir, GameDatabase& db) {
    StderrMessageBox box;
    return LoadReadOnly(dir, db, box);
}

// A folder as a message names it: as the command line named it, but the working directory
// (named by no argument) by its whole path, so that a run from elsewhere says where it looked.
inline std::string FolderName(const std::filesystem::path& dir) {
    if (dir != "." && !dir.empty()) return dir.string();
    std::error_code ec;
    const std::filesystem::path here = std::filesystem::current_path(ec);
    return ec ? std::string(".") : here.string();
}

// Why the game in `dir` cannot be played: what the Test button says, in words of their own
// outside the desktop.
inline std::string CannotPlayText(const std::filesystem::path& dir) {
    return "the game in " + FolderName(dir) +
           " cannot be played: one or more of Locations, Internal Messages, Action Tables or "
           "Vocabulary is missing, or the game's Starting Location has not been defined";
}

// Says it on standard error, as a message of `command`.
inline void ReportCannotPlay(std::string_view command, const std::filesystem::path& dir) {
    std::fprintf(stderr, "vellumark-cli %.*s: %s\n", static_cast<int>(command.size()),
                 command.data(), CannotPlayText(dir).c_str());
}

// Says on standard error that the game in `dir` could not be read completely, after the
// load's own messages, and what the command did about it.
inline void ReportPartlyRead(std::string_view command, const std::filesystem::path& dir,
                             const char* consequence) {
    std::fprintf(stderr, "vellumark-cli %.*s: the game in %s could not be read completely; %s\n",
                 static_cast<int>(command.size()), command.data(), FolderName(dir).c_str(),
                 consequence);
}

}  // namespace vm::cli
