// The one way this program replaces a file. The new bytes go to a temporary file created beside
// the file (".<name>.<pid>.XXXXXX", exclusively and never through a link), which is synced and
// then renamed over the name, and the folder is synced; a write that fails leaves the previous
// file whole and removes its temporary. The project files (ProjectDir) and every other file the
// program writes (reports, traces, exported texts, test files, backups) go through it.
//
// Every file but a project file is written under exactly the name given and never through a
// link: a name that is a link, a folder or anything but a file is refused with a message, and so
// is a read-only file. A replaced file keeps its permission bits (and its owner and group where
// the system allows); a new one gets 0666 less the umask.
//
// Temporaries carry the id of the process that made them, so that the leftovers of a process
// that died while writing (a kill, a power cut) are recognised: each write removes those of its
// own file whose process is gone, and never touches a file of any other form.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vm {

class FileCalls;

// A file being replaced: its temporary is open, and the name still holds the previous file.
// Dropped without a successful Commit, it removes the temporary and leaves the file as it was.
class FileReplacement {
  public:
    struct Options {
        // The name used in messages (the file as the author knows it).
        std::string shown;
        // The mode of a new file; none: 0666 less the umask. A replaced file keeps its own.
        std::optional<mode_t> newFileMode;
        // For CommitBesideOthers: what has the name is never replaced, so it is not looked at.
        bool besideOthers = false;
    };

    // Begins replacing `target`, which is taken as it is: a link there is refused, not followed.
    // nullptr with `error` set when the name cannot be written (a link, a folder, a read-only
    // file, a folder that does not exist) or the temporary cannot be made. `calls` must outlive
    // the replacement.
    static std::unique_ptr<FileReplacement> Begin(FileCalls& calls,
                                                  const std::filesystem::path& target,
                                                  const Options& options, std::string& error);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Adds bytes to the temporary; false with `error` set when a write failed (the replacement
    // can then only be dropped).
    bool Append(std::string_view bytes, std::string& error);
    // Syncs and closes the temporary, renames it over the name and syncs the folder. False with
    // `error` set on failure; the previous file is then untouched, except when only the folder's
    // sync failed: the name then holds the new bytes, and the error says "... was replaced, but".
    bool Commit(std::string& error);
    // The steps of Commit one by one, for a save of several files put in place together: Settle
    // makes the temporary durable and closes it, Place (after it) renames it without syncing the
    // folder. Each is false with `error` set as Commit sets it, the temporary then gone; a step
    // asked for again after the replacement has ended fails.
    bool Settle(std::string& error);
    bool Place(std::string& error);
    // Like Commit, but never replaces a file: the bytes go to `name`, or when something has that
    // name, to `name.1`, `name.2`... (the first free one, in the same folder); `written` is the
    // name used. For the backup of a damaged file, so that no earlier backup is lost.
    bool CommitBesideOthers(std::string& written, std::string& error);

    int Descriptor() const { return fd_; }
    const std::filesystem::path& Target() const { return target_; }
    const std::filesystem::path& Temporary() const { return temp_; }
    const std::string& Shown() const { return shown_; }

  private:
    FileReplacement(FileCalls& calls, int fd, std::filesystem::path temp,
                    std::filesystem::path target, std::string shown);
    bool SyncFolder(std::string& error);
    // Fails a step asked for after the end.
    bool Ended(std::string& error) const;
    void Abandon();

    FileCalls& calls_;
    int fd_;
    std::filesystem::path temp_, target_;
    std::string shown_;
    bool open_ = true;       // fd_ is still open
    bool settled_ = false;   // the temporary is durable and closed
    bool finished_ = false;  // renamed into place, or abandoned
};

// Replaces the file at `path` (exactly that name, never through a link) with `bytes`. False with
// `error` set, naming the file as `path` spells it; the previous file is then as it was.
bool WriteFileSafely(const std::filesystem::path& path, std::string_view bytes, std::string& error);
bool WriteFileSafely(FileCalls& calls, const std::filesystem::path& path, std::string_view bytes,
                     std::string& error);

// A file written a piece at a time as a command runs (a trace), put in place at the end: until
// Finish, the name keeps its previous file. Writes are buffered; the first failure is kept and
// reported by Finish, and later writes are dropped.
class StreamedFile {
  public:
    // nullptr with `error` set when the name cannot be written (as FileReplacement::Begin).
    static std::unique_ptr<StreamedFile> Open(const std::filesystem::path& path,
                                              std::string& error);
    static std::unique_ptr<StreamedFile> Open(FileCalls& calls, const std::filesystem::path& path,
                                              std::string& error);
    void Write(std::string_view bytes);
    // Writes what is buffered and puts the file in place; false with `error` set (the first
    // error of the run).
    bool Finish(std::string& error);

  private:
    explicit StreamedFile(std::unique_ptr<FileReplacement> file) : file_(std::move(file)) {}
    void Flush();

    std::unique_ptr<FileReplacement> file_;
    std::string buffer_;
    std::string error_;
};

// 0666 less the process's umask: the mode of a new file.
mode_t DefaultNewFileMode();

// The name of a temporary of `target` (".<name>.<pid>.XXXXXX" beside it) with `suffix` as its
// last part, for tests that plant something where a write will look.
std::filesystem::path TemporaryName(const std::filesystem::path& target, long pid,
                                    const std::string& suffix);

}  // namespace vm
