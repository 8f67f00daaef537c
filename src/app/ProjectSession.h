// Loading the project's files into the stores at start-up and writing them back at shutdown,
// one file at a time so that the desktop program can load each store as its owner window is
// created. A failed load ends that store's load only; a failed save does not stop the others.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "database/GameDatabase.h"

namespace vm {

class MessageBox;
class ProjectDir;
class PendingWrite;

enum class ProjectFile { Settings, Vocabulary, Locations, Messages, Objects, IntMessages, Tables };

// Start-up order (settings, vocabulary, locations, messages, objects, internal messages,
// tables) and shutdown order (tables first, settings last).
inline constexpr std::array<ProjectFile, 7> LoadOrder = {
    ProjectFile::Settings, ProjectFile::Vocabulary,  ProjectFile::Locations, ProjectFile::Messages,
    ProjectFile::Objects,  ProjectFile::IntMessages, ProjectFile::Tables};
inline constexpr std::array<ProjectFile, 7> SaveOrder = {
    ProjectFile::Tables,    ProjectFile::IntMessages, ProjectFile::Objects, ProjectFile::Messages,
    ProjectFile::Locations, ProjectFile::Vocabulary,  ProjectFile::Settings};

// Who loads the project, which decides what a load error says will happen to the damaged file.
// A hash of a file's contents, never 0 (which stands for "not known").
uint64_t ContentHash(std::string_view bytes);

// The name a file of the game gets in a folder that does not hold it yet.
std::string NewFileName(ProjectFile file);

// A file that could not be written, with the whole text that says why.
struct SaveFailure {
    std::string name, text;
    std::string reason;  // the system's reason alone, for a list of several files
};

enum class SessionUse {
    Desktop,   // the desktop program: the file is kept as .bak before it is next written
    Resave,    // vellumark-cli resave: kept as .bak before resave rewrites it
    ReadOnly,  // vellumark-cli dump and play: nothing is written
};

class ProjectSession {
  public:
    ProjectSession(GameDatabase& db, ProjectDir& dir, MessageBox& box,
                   SessionUse use = SessionUse::Desktop);
    // Puts the writes started and not finished in place (FinishSaves).
    ~ProjectSession();
    ProjectSession(const ProjectSession&) = delete;
    ProjectSession& operator=(const ProjectSession&) = delete;

    // Loads one store; a load error, or anything the load skipped, is shown through the
    // message box and answers false. Started writes are finished first.
    bool Load(ProjectFile file);
    // Writes one store's file, once the started writes are finished (their errors are shown
    // first); an error is shown and answers false.
    bool Save(ProjectFile file);
    // Starts writing one store's file and returns: the store is serialised, its bytes are
    // written to the file's temporary and the disk starts taking them while the caller goes on
    // (the shutdown closes the next window and starts the next file). Putting the file in place
    // (fsync, rename, folder sync) waits for FinishSaves or the next Save or Load, which put the
    // started files in place together (ProjectDir::CommitTogether: a crash leaves all of them
    // old or all new) in the order they were started, so that the disk takes them side by side
    // rather than one after the other; their errors are shown then, in that order. Answers false
    // when the save failed at once (not a file, its .bak not made), its box shown at once. A file
    // that needs its .bak first has it copied now. A file that was started already and is not
    // finished, or whose write cannot be started, is saved as Save saves it (once the others are
    // in place).
    bool StartSave(ProjectFile file);
    // Finishes the started writes and shows their errors; false when any write started since
    // the last FinishSaves failed.
    bool FinishSaves();
    // Every store in start-up order / every file in shutdown order (all started, then
    // finished). False when any failed.
    bool LoadAll();
    bool SaveAll();

    // Whether the last load of this file stopped at an error or skipped something (its
    // original is then kept as "<name>.bak" before the next save replaces it).
    bool LoadFailed(ProjectFile file) const { return loadFailed_[static_cast<size_t>(file)]; }
    // The text of the box with which the last load of this file failed ("" when it did not):
    // what start-up could not read, for the checker to list first.
    const std::string& LoadError(ProjectFile file) const {
        return loadErrors_[static_cast<size_t>(file)];
    }
    // A write elsewhere (the background save) has kept the .bak: later saves leave it alone.
    void NoteBackupKept(ProjectFile file) { loadFailed_[static_cast<size_t>(file)] = false; }

    // The file's name on disk as it is written, and the name of its .bak.
    std::string FileName(ProjectFile file) const;
    std::string BackupName(ProjectFile file) const;
    // Whether the store may be written to its file at all (not where a folder or pipe stands).
    bool CanSave(ProjectFile file) const;
    // The store's file as a save writes it.
    std::string SaveBytes(ProjectFile file) const;
    // The project folder, for the files beside the stores' (the transcript tests).
    ProjectDir& Dir() const { return dir_; }

    // What each file holds, as far as this session knows: noted after a load by whoever keeps
    // the baseline (the background save) and after every write that succeeded. A file whose
    // store still serialises to what it holds is unchanged, and the shutdown leaves it alone;
    // one that is missing from a folder that can be written counts as changed.
    void NoteWritten(ProjectFile file, uint64_t hash) { known_[static_cast<size_t>(file)] = hash; }
    uint64_t KnownContent(ProjectFile file) const { return known_[static_cast<size_t>(file)]; }
    bool Changed(ProjectFile file) const;

    // A folder that cannot be written (its lock could not be made): the defaults of a missing
    // file are used without the attempt to write them, whose failure would only repeat what
    // the author was told at start-up.
    void SetFolderWritable(bool writable) { folderWritable_ = writable; }
    bool FolderWritable() const { return folderWritable_; }

    // While collecting, a failed save is kept for TakeSaveFailures instead of shown in a box
    // of its own: the shutdown shows all of them in one box.
    void CollectSaveErrors(bool collect) { collecting_ = collect; }
    std::vector<SaveFailure> TakeSaveFailures();

    // The folder behind Dir() is now another one, which holds every file as the stores
    // serialise now (Save a Copy As...): each file takes its usual name there, none is
    // blocked or owes a .bak, and every file is known to hold what its store holds.
    void MovedFolder();

  private:
    bool ResolveName(ProjectFile file);
    LoadStatus LoadBytes(ProjectFile file, std::string_view bytes);
    void ClearStore(ProjectFile file);
    std::string KeptSummary(ProjectFile file) const;
    void ShowLoadError(ProjectFile file, const LoadStatus& status);
    // Shows the box with which a load fails and keeps its text as the file's LoadError.
    void LoadFailure(ProjectFile file, const std::string& text, const std::string& title);
    std::string BackUpBeforeSave(ProjectFile file);
    // Finishes the started writes together, in the order they were started, and shows their
    // errors.
    void CommitWrites();
    // Shows a failed save, or keeps it while collecting.
    void ReportSaveFailure(const std::string& name, const std::string& text,
                           const std::string& reason);
    // The failure of a save refused because the file's place holds something that is not a
    // file.
    void ReportNotAFile(const std::string& name);
    // Once, before the first load or save of a session that writes: completes a save of several
    // files that was cut off (ProjectDir::FinishInterruptedSave) and says what it did.
    void FinishInterruptedSave();

    GameDatabase& db_;
    ProjectDir& dir_;
    MessageBox& box_;
    SessionUse use_;
    std::array<bool, 7> loadFailed_{};         // a file that was not read whole gets a .bak first
    std::array<std::string, 7> loadErrors_{};  // the box of each file's failed load
    std::array<std::string, 7> names_{};       // each file's spelling on disk, chosen at its load
    std::array<bool, 7> blocked_{};            // something that is not a file stands at the name
    std::array<uint64_t, 7> known_{};          // what each file holds (ContentHash), 0: not known
    bool folderWritable_ = true;
    bool collecting_ = false;
    std::vector<SaveFailure> failures_;  // while collecting
    struct StartedWrite {
        ProjectFile file;
        uint64_t hash;
        std::string name;
        std::unique_ptr<PendingWrite> write;
    };
    std::deque<StartedWrite> started_;  // by StartSave, not finished yet
    bool writeFailed_ = false;          // a started write failed since the last FinishSaves
    bool checkedJournal_ = false;       // FinishInterruptedSave has run
};

}  // namespace vm
