// Replacing a file through a temporary beside it, and the leftovers of dead processes.
#include "platform/SafeWrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <random>
#include <system_error>

#include "platform/ProjectDir.h"
#include "platform/SaveJournal.h"

namespace vm {

namespace fs = std::filesystem;

namespace {

// The system's text for an error number (thread-safe, unlike strerror).
std::string Reason(int err) {
    return std::generic_category().message(err);
}

// The process's umask, read without changing it: umask() can only be read by setting it,
// which would race with files another thread creates meanwhile.
mode_t CurrentUmask() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Umask:", 0) == 0)
            return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8) & 0777);
    }
    static const mode_t once = [] {
        const mode_t mask = ::umask(022);
        ::umask(mask);
        return mask;
    }();
    return once;
}

constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr size_t SuffixLength = 6;

// Six random letters or digits for a temporary file's name.
std::string RandomSuffix() {
    thread_local std::mt19937_64 random{std::random_device{}() ^ static_cast<uint64_t>(::getpid())
                                                                     << 32};
    std::uniform_int_distribution<size_t> pick(0, sizeof(Alphabet) - 2);
    std::string suffix(SuffixLength, ' ');
    for (char& c : suffix) c = Alphabet[pick(random)];
    return suffix;
}

bool CannotSyncFolders(int err) {
    return err == EINVAL || err == ENOTSUP || err == ENOSYS || err == EACCES || err == EPERM;
}

// "a folder", "a named pipe"... for an entry that is no file and no link.
std::string KindText(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a file";
}

fs::path FolderOf(const fs::path& target) {
    return target.has_parent_path() ? target.parent_path() : fs::path(".");
}

// The process id in the name of a temporary of `target` (".<name>.<pid>.XXXXXX"), or 0 when
// the name has another form.
long TemporaryPid(const std::string& name, const std::string& prefix) {
    if (!name.starts_with(prefix) || name.size() < prefix.size() + 2 + SuffixLength) return 0;
    const std::string rest = name.substr(prefix.size());
    const size_t dot = rest.find('.');
    if (dot == std::string::npos || dot == 0 || dot > 9 || rest[0] == '0' ||
        rest.size() != dot + 1 + SuffixLength)
        return 0;
    long pid = 0;
    for (size_t i = 0; i < dot; ++i) {
        if (rest[i] < '0' || rest[i] > '9') return 0;
        pid = pid * 10 + (rest[i] - '0');
    }
    for (size_t i = dot + 1; i < rest.size(); ++i)
        if (std::string_view(Alphabet).find(rest[i]) == std::string_view::npos) return 0;
    return pid;
}

// Removes the temporaries of `target` that a process of this user left when it died: a file of
// exactly the temporaries' form, owned by us, whose process no longer runs.
void RemoveDeadTemporaries(FileCalls& calls, const fs::path& target) {
    const std::string prefix = "." + target.filename().string() + ".";
    std::error_code ec;
    // The temporaries of a save cut off between its renames are that save's to complete (see
    // SaveJournal.h): while its journal is there, nothing is taken away.
    if (fs::exists(fs::symlink_status(FolderOf(target) / JournalFileName, ec))) return;
    for (fs::directory_iterator it(FolderOf(target), ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& path = it->path();
        const long pid = TemporaryPid(path.filename().string(), prefix);
        if (pid <= 0 || pid == ::getpid()) continue;
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
            continue;
        if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) calls.Unlink(path.c_str());
    }
}

}  // namespace

mode_t DefaultNewFileMode() {
    return 0666 & ~CurrentUmask();
}

fs::path TemporaryName(const fs::path& target, long pid, const std::string& suffix) {
    return FolderOf(target) /
           ("." + target.filename().string() + "." + std::to_string(pid) + "." + suffix);
}

FileReplacement::FileReplacement(FileCalls& calls, int fd, fs::path temp, fs::path target,
                                 std::string shown)
    : calls_(calls),
      fd_(fd),
      temp_(std::move(temp)),
      target_(std::move(target)),
      shown_(std::move(shown)) {}

FileReplacement::~FileReplacement() {
    if (!finished_) Abandon();
}

void FileReplacement::Abandon() {
    if (open_) calls_.Close(fd_);
    open_ = false;
    calls_.Unlink(temp_.c_str());
    finished_ = true;
}

std::unique_ptr<FileReplacement> FileReplacement::Begin(FileCalls& calls, const fs::path& target,
                                                        const Options& options,
                                                        std::string& error) {
    const std::string shown = options.shown.empty() ? target.string() : options.shown;
    auto fail = [&](int err) {
        error = "cannot write " + shown + ": " + Reason(err);
        return nullptr;
    };
    if (target.filename().empty()) return fail(EISDIR);
    std::optional<struct stat> old;
    struct stat st {};
    if (options.besideOthers) {
        // Nothing under the name is looked at or replaced.
    } else if (::lstat(target.c_str(), &st) == 0) {
        if (S_ISLNK(st.st_mode) || !S_ISREG(st.st_mode)) {
            error = "cannot write " + shown + ": it is " +
                    (S_ISLNK(st.st_mode) ? std::string("a link") : KindText(st.st_mode));
            return nullptr;
        }
        // Root may write anything, so a file without any write bit counts as read-only too.
        const bool noWriteBit = (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
        if (noWriteBit || ::access(target.c_str(), W_OK) != 0) {
            if (noWriteBit || errno == EACCES || errno == EPERM) {
                error = shown + " is read-only";
                return nullptr;
            }
            return fail(errno);
        }
        old = st;
    } else if (errno != ENOENT) {
        return fail(errno);
    }
    const mode_t mode =
        old ? old->st_mode & 07777 : options.newFileMode.value_or(DefaultNewFileMode());
    RemoveDeadTemporaries(calls, target);

    // A new name each time, created exclusively and never through a link, so nothing that is
    // already there (a planted link, an author's file, an interrupted save's leftover) is
    // written to or lost.
    fs::path temp;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        if (attempt == 100) return fail(EEXIST);
        temp = TemporaryName(target, ::getpid(), RandomSuffix());
        fd = calls.Open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST) return fail(errno);
    }
    std::unique_ptr<FileReplacement> file(new FileReplacement(calls, fd, temp, target, shown));
    if (old) {
        // Keep the owner and group where the system lets us (root, or a member of the group);
        // before the mode, as a change of owner clears set-id bits.
        struct stat now {};
        if (::fstat(fd, &now) == 0 && (now.st_uid != old->st_uid || now.st_gid != old->st_gid) &&
            calls.Fchown(fd, old->st_uid, old->st_gid) != 0)
            calls.Fchown(fd, static_cast<uid_t>(-1), old->st_gid);
    }
    if (calls.Fchmod(fd, mode) != 0) {
        const int err = errno;
        file.reset();
        return fail(err);
    }
    return file;
}

bool FileReplacement::Append(std::string_view bytes, std::string& error) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = calls_.Write(fd_, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // No progress without an error would loop for ever.
            error = "cannot write " + shown_ + ": " + Reason(n < 0 ? errno : EIO);
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

bool FileReplacement::Ended(std::string& error) const {
    error = "cannot write " + shown_ + ": the write has ended already";
    return false;
}

bool FileReplacement::Settle(std::string& error) {
    if (settled_) return true;
    if (finished_) return Ended(error);
    int err = calls_.Fsync(fd_) == 0 ? 0 : errno;
    open_ = false;
    // The descriptor is gone after a failed close as well.
    if (calls_.Close(fd_) != 0 && err == 0) err = errno;
    if (err == 0) {
        settled_ = true;
        return true;
    }
    error = "cannot write " + shown_ + ": " + Reason(err);
    Abandon();
    return false;
}

bool FileReplacement::Place(std::string& error) {
    if (!Settle(error)) return false;
    if (finished_) return Ended(error);
    if (calls_.Rename(temp_.c_str(), target_.c_str()) != 0) {
        error = "cannot write " + shown_ + ": " + Reason(errno);
        Abandon();
        return false;
    }
    finished_ = true;
    return true;
}

bool FileReplacement::SyncFolder(std::string& error) {
    // Without it a power cut could still bring back the previous file. Where the folder cannot
    // be synced at all (a file system without it, a folder we may not open) there is nothing
    // more to do; a failing sync is reported.
    if (calls_.SyncFolder(FolderOf(target_).c_str()) == 0 || CannotSyncFolders(errno)) return true;
    error = shown_ + " was replaced, but the change may not survive a power cut: " + Reason(errno);
    return false;
}

bool FileReplacement::Commit(std::string& error) {
    return Place(error) && SyncFolder(error);
}

bool FileReplacement::CommitBesideOthers(std::string& written, std::string& error) {
    if (!Settle(error)) return false;
    if (finished_) return Ended(error);
    for (int n = 0; n < 1000; ++n) {
        const fs::path name =
            n == 0 ? target_ : fs::path(target_.string() + "." + std::to_string(n));
        if (calls_.RenameNoReplace(temp_.c_str(), name.c_str()) == 0) {
            finished_ = true;
            written = name.filename().string();
            return SyncFolder(error);
        }
        if (errno != EEXIST) break;
    }
    error = "cannot write " + shown_ + ": " + Reason(errno);
    Abandon();
    return false;
}

bool WriteFileSafely(FileCalls& calls, const fs::path& path, std::string_view bytes,
                     std::string& error) {
    const auto file = FileReplacement::Begin(calls, path, {path.string(), std::nullopt}, error);
    return file && file->Append(bytes, error) && file->Commit(error);
}

bool WriteFileSafely(const fs::path& path, std::string_view bytes, std::string& error) {
    return WriteFileSafely(FileCalls::System(), path, bytes, error);
}

std::unique_ptr<StreamedFile> StreamedFile::Open(FileCalls& calls, const fs::path& path,
                                                 std::string& error) {
    auto file = FileReplacement::Begin(calls, path, {path.string(), std::nullopt}, error);
    if (!file) return nullptr;
    return std::unique_ptr<StreamedFile>(new StreamedFile(std::move(file)));
}

std::unique_ptr<StreamedFile> StreamedFile::Open(const fs::path& path, std::string& error) {
    return Open(FileCalls::System(), path, error);
}

void StreamedFile::Write(std::string_view bytes) {
    if (!error_.empty() || !file_) return;
    buffer_.append(bytes);
    if (buffer_.size() >= (1 << 16)) Flush();
}

void StreamedFile::Flush() {
    if (file_ && error_.empty() && !buffer_.empty()) file_->Append(buffer_, error_);
    buffer_.clear();
}

bool StreamedFile::Finish(std::string& error) {
    Flush();
    // Later writes are dropped; a failed file's temporary goes, and the previous file stays.
    const std::unique_ptr<FileReplacement> file = std::move(file_);
    if (!file) error_ = "the file was finished already";
    if (!error_.empty()) {
        error = error_;
        return false;
    }
    return file->Commit(error);
}

}  // namespace vm
