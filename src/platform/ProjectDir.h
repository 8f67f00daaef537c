// File access in the project directory. Names are matched without regard to case, so the
// vocabulary read as "Project.Vcb" is written back to the same file as "Project.vcb"; an
// existing file keeps the spelling it has on disk. Every write goes to a new temporary file
// beside the target that is renamed over it, so a failed save never leaves a half-written file,
// and a save keeps what protects the author's file: its permission bits, its being read-only,
// its being a link.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vm {

// What a folder entry is. Other: a named pipe, socket, device, a link to a missing file, ...
enum class EntryKind { File, Directory, Other };

struct NameVariant {
    std::string name;  // spelling on disk
    EntryKind kind;
    std::string kindText;  // for messages: "a file", "a folder", "a named pipe", "a socket",
                           // "a device", "a link to a missing file"
    int64_t modifiedNs;    // modification time (of the link's target for a link), ns since epoch
    bool operator==(const NameVariant&) const = default;
};

// A write whose bytes are written but not yet in place (see ProjectDir::BeginWrite). Dropped
// without its commit, it leaves the file as it was.
class PendingWrite {
  public:
    virtual ~PendingWrite() = default;
    // Does the rest of the write; false with `error` set as Write sets it.
    virtual bool Commit(std::string& error) = 0;

    // The steps of Commit one by one, for a save of several files put in place together
    // (ProjectDir::CommitTogether). Only a write that keeps a temporary file has them; for the
    // others TempPath is empty and Commit does it all.
    // The temporary file, and the file its rename replaces (a link's final target).
    virtual std::filesystem::path TempPath() const { return {}; }
    virtual std::filesystem::path TargetPath() const { return {}; }
    // The file as the author knows it, for messages.
    virtual std::string ShownName() const { return {}; }
    // Makes the temporary durable and closes it: only the rename is left. False with `error`
    // set as Commit sets it, the temporary then gone.
    virtual bool Settle(std::string&) { return true; }
    // After Settle: the rename alone, without the folder's sync (the caller syncs each folder
    // once). False with `error` set, the temporary then gone and the file untouched.
    virtual bool Place(std::string& error) { return Commit(error); }
};

class ProjectDir {
  public:
    virtual ~ProjectDir() = default;
    // True when the name resolves to a regular file (or a link to one).
    virtual bool Exists(const std::string& name) const = 0;
    // The whole file, or nullopt with `error` set (a missing file is an error here too:
    // callers ask Exists first).
    virtual std::optional<std::string> Read(const std::string& name, std::string& error) const = 0;
    // Replaces the whole file atomically. Answers false with `error` set when it failed;
    // the previous content is then untouched. One exception on disk: when only the sync of the
    // folder after the rename fails, the file already holds the new bytes, but the replacement
    // may not survive a power cut; the error says so ("... was replaced, but ...").
    virtual bool Write(const std::string& name, const std::string& bytes, std::string& error) = 0;
    // Write in two halves, for a caller with several files to write: BeginWrite writes the
    // bytes (nullptr with `error` set when that failed, the file untouched), and the Commit of
    // what it answers puts them in place, with Write's errors. Between the two the disk can
    // take this file while the caller makes and begins the next. Here BeginWrite does the whole
    // write and the commit has nothing left to do.
    virtual std::unique_ptr<PendingWrite> BeginWrite(const std::string& name,
                                                     const std::string& bytes, std::string& error);
    // Puts begun writes in place as one save: on disk a crash at any moment leaves either every
    // one of their files as it was or every one new, once FinishInterruptedSave has run (see
    // platform/SaveJournal.h). Here they are committed one after the other. `errors` gets one
    // text per write, in their order, empty for a write now in place.
    virtual void CommitTogether(const std::vector<PendingWrite*>& writes,
                                std::vector<std::string>& errors);
    // Completes, or undoes, a save of several files that was cut off, before anything of the
    // project is read or written: answers what it did, for the author, "" when there was no
    // such save. Only a program holding the folder's lock may call it (a journal is also there
    // while a running program's save is under way).
    virtual std::string FinishInterruptedSave() { return {}; }
    // Copies the file to `backupName`, or when something has that name already, to
    // `backupName.1`, `backupName.2`... (the first free name): an earlier backup is never
    // replaced. False with `error` set on failure.
    virtual bool Copy(const std::string& name, const std::string& backupName, std::string& error);
    // The name the next backup of `name` gets: "<name>.bak", or the first free "<name>.bak.N".
    virtual std::string BackupName(const std::string& name) const;
    // Every entry of the folder whose name matches `name` without regard to case (ASCII
    // letters), sorted by name. A symlink to a regular file counts as File.
    virtual std::vector<NameVariant> Variants(const std::string& name) const = 0;

    // A sub-folder beside the project files (the transcript tests' "tests"). FolderFiles lists
    // the names of its files that end in `extension`, sorted; none when there is no such
    // folder. Read and Exists take such a file as "folder/name". WriteInFolder writes one
    // file there through the safe writer (as every file that is not a project file), creating
    // the folder when it is missing: under exactly the name given and never through a link; a
    // folder or file that is a link, or anything but a folder and a file, is refused with
    // `error` set. A directory that cannot hold sub-folders refuses every write.
    virtual std::vector<std::string> FolderFiles(const std::string& folder,
                                                 const std::string& extension) const;
    virtual bool WriteInFolder(const std::string& folder, const std::string& name,
                               const std::string& bytes, std::string& error);
};

// The system calls a save makes, so that tests can make each of them fail. Each answers as
// the system call does (-1 with errno set on failure). The base class makes the real calls and
// holds no state, so one instance serves every thread.
class FileCalls {
  public:
    virtual ~FileCalls() = default;
    // Opens (creates) the temporary file.
    virtual int Open(const char* path, int flags, mode_t mode);
    virtual ssize_t Write(int fd, const void* data, size_t size);
    // Asks the system to start writing the file's data out without waiting for it (a hint: a
    // failure is not an error of the save).
    virtual int StartWriteback(int fd);
    virtual int Fsync(int fd);
    virtual int Fchown(int fd, uid_t owner, gid_t group);
    virtual int Fchmod(int fd, mode_t mode);
    virtual int Close(int fd);
    virtual int Rename(const char* from, const char* to);
    // Renames only where nothing has the new name (EEXIST otherwise).
    virtual int RenameNoReplace(const char* from, const char* to);
    virtual int Unlink(const char* path);
    // Gives the file at `from` the second name `to` (a hard link).
    virtual int Link(const char* from, const char* to);
    // Makes a rename in `folder` durable (opens the folder, fsyncs and closes it).
    virtual int SyncFolder(const char* folder);

    // The shared instance of the real calls.
    static FileCalls& System();
};

class DiskPendingWrite;

// The real working directory on disk. It holds no mutable state, so a background thread may
// write some files while another reads others.
//
// Write (through the one safe writer, platform/SafeWrite.h):
// - creates a new temporary file ".<name>.<pid>.XXXXXX" beside the file it replaces,
//   exclusively and without following links (another name is tried when one exists), writes it
//   whole, gives it the replaced file's permission bits (0666 less the umask for a new file),
//   fsyncs and closes it, renames it over the file and fsyncs the folder; on failure the
//   temporary goes, and the temporaries of the same file left by dead processes go too;
// - refuses a file the author may not write (no write bit at all, or access(W_OK) fails);
// - writes a project file that is a link to a file in the folder through to the link's final
//   target: the link stays;
// - refuses a name that is not a file (a folder, named pipe, socket, device, a link to a
//   missing file, a link leading outside the folder), which Exists reports as missing and Read
//   refuses too. A file of a sub-folder ("tests/x.vmt") is read under the same rule.
// BeginWrite does everything up to the fsync of the temporary file and asks the system to start
// writing it out; the commit fsyncs, renames and syncs the folder.
// Errors name the project file as it is spelt on disk and give the system's reason.
class DiskProjectDir final : public ProjectDir {
  public:
    explicit DiskProjectDir(std::filesystem::path dir);
    // `calls` must outlive the directory.
    DiskProjectDir(std::filesystem::path dir, FileCalls& calls);
    bool Exists(const std::string& name) const override;
    std::optional<std::string> Read(const std::string& name, std::string& error) const override;
    bool Write(const std::string& name, const std::string& bytes, std::string& error) override;
    std::unique_ptr<PendingWrite> BeginWrite(const std::string& name, const std::string& bytes,
                                             std::string& error) override;
    // Through a journal beside the files (platform/SaveJournal.cpp).
    void CommitTogether(const std::vector<PendingWrite*>& writes,
                        std::vector<std::string>& errors) override;
    std::string FinishInterruptedSave() override;
    // A backup is written exactly beside the file and never through a link (what has its name,
    // a link included, only moves it on to the next number); it is no more open than the file
    // it copies (a private file's copy stays private).
    bool Copy(const std::string& name, const std::string& backupName, std::string& error) override;
    std::string BackupName(const std::string& name) const override;
    std::vector<NameVariant> Variants(const std::string& name) const override;
    std::vector<std::string> FolderFiles(const std::string& folder,
                                         const std::string& extension) const override;
    bool WriteInFolder(const std::string& folder, const std::string& name, const std::string& bytes,
                       std::string& error) override;
    // The path a name resolves to: the exact spelling when a regular file (or a link to one)
    // has it, else the first such file, by name, that matches without regard to case, else the
    // name as given.
    std::filesystem::path Resolve(const std::string& name) const;

  private:
    std::unique_ptr<DiskPendingWrite> BeginFile(const std::string& name, const std::string& bytes,
                                                std::string& error) const;

    std::filesystem::path dir_;
    FileCalls* calls_;
};

// An in-memory directory for tests: names are matched without regard to case, and writes
// can be made to fail.
class MemoryProjectDir final : public ProjectDir {
  public:
    bool Exists(const std::string& name) const override;
    std::optional<std::string> Read(const std::string& name, std::string& error) const override;
    bool Write(const std::string& name, const std::string& bytes, std::string& error) override;
    // `files` as File (with their time from `modified`, else 0) and `specials`, sorted.
    std::vector<NameVariant> Variants(const std::string& name) const override;
    // The folder's files are those of `files` named "folder/name".
    std::vector<std::string> FolderFiles(const std::string& folder,
                                         const std::string& extension) const override;
    bool WriteInFolder(const std::string& folder, const std::string& name, const std::string& bytes,
                       std::string& error) override;

    // Files by their stored spelling.
    std::map<std::string, std::string> files;
    // Entries that are not files (folders, pipes, dangling links, ...) by their spelling; the
    // key is the name (the variant's own `name` is not read). Like on disk, they do not Exist,
    // and Read and Write refuse a name that resolves to one. Keep a name out of `files` too.
    std::map<std::string, NameVariant> specials;
    // Modification times of `files` by stored spelling, ns since epoch; 0 when not listed.
    std::map<std::string, int64_t> modified;
    // The time a successful Write gives its file in `modified`.
    int64_t now = 0;
    // Names (any case) whose writes fail.
    std::map<std::string, bool> failWrites;
    // Order of successful writes, by stored spelling.
    std::vector<std::string> writeLog;

  private:
    std::map<std::string, std::string>::const_iterator Find(const std::string& name) const;
    // The error for a name that resolves to one of `specials`, else empty.
    std::string NotAFile(const std::string& name) const;
};

// Whether `path` (a link, or a name in a folder that is one) leads to something outside the
// folder `root`, the game's: a game someone else prepared must not make us read or write a file
// of theirs elsewhere. False when `path` leads nowhere.
bool LeadsOutside(const std::filesystem::path& path, const std::filesystem::path& root);

// Case-insensitive comparison of two file names (ASCII letters only).
bool SameFileName(const std::string& a, const std::string& b);

}  // namespace vm
