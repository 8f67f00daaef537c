// The project directory on disk, and the system calls its saves make.
#include "platform/ProjectDir.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <random>
#include <system_error>

namespace vm {

namespace fs = std::filesystem;

bool SameFileName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

int FileCalls::Open(const char* path, int flags, mode_t mode) {
    return ::open(path, flags, mode);
}
ssize_t FileCalls::Write(int fd, const void* data, size_t size) {
    return ::write(fd, data, size);
}
int FileCalls::StartWriteback(int fd) {
    return ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
}
int FileCalls::Fsync(int fd) {
    return ::fsync(fd);
}
int FileCalls::Fchown(int fd, uid_t owner, gid_t group) {
    return ::fchown(fd, owner, group);
}
int FileCalls::Fchmod(int fd, mode_t mode) {
    return ::fchmod(fd, mode);
}
int FileCalls::Close(int fd) {
    return ::close(fd);
}
int FileCalls::Rename(const char* from, const char* to) {
    return ::rename(from, to);
}
int FileCalls::Unlink(const char* path) {
    return ::unlink(path);
}
int FileCalls::Link(const char* from, const char* to) {
    return ::link(from, to);
}
int FileCalls::SyncFolder(const char* folder) {
    const int fd = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return -1;
    const int synced = ::fsync(fd);
    const int syncErrno = errno;
    ::close(fd);
    errno = syncErrno;
    return synced;
}

FileCalls& FileCalls::System() {
    static FileCalls calls;
    return calls;
}

namespace {

// The system's text for an error number (thread-safe, unlike strerror).
std::string Reason(int err) {
    return std::generic_category().message(err);
}

int64_t Nanoseconds(const struct timespec& t) {
    return static_cast<int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// What the entry at `path` is, from its lstat `st`; a link is described by its target.
NameVariant Describe(const fs::path& path, struct stat st) {
    NameVariant v{path.filename().string(), EntryKind::Other, "", Nanoseconds(st.st_mtim)};
    if (S_ISLNK(st.st_mode)) {
        struct stat target {};
        if (::stat(path.c_str(), &target) != 0) {
            v.kindText = "a link to a missing file";
            return v;
        }
        st = target;
        v.modifiedNs = Nanoseconds(st.st_mtim);
    }
    if (S_ISREG(st.st_mode)) {
        v.kind = EntryKind::File;
        v.kindText = "a file";
    } else if (S_ISDIR(st.st_mode)) {
        v.kind = EntryKind::Directory;
        v.kindText = "a folder";
    } else if (S_ISFIFO(st.st_mode)) {
        v.kindText = "a named pipe";
    } else if (S_ISSOCK(st.st_mode)) {
        v.kindText = "a socket";
    } else if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) {
        v.kindText = "a device";
    } else {
        v.kindText = "not a file";
    }
    return v;
}

// "Project.Loc is a folder, not a file" for an entry that exists and is no regular file (nor a
// link to one); empty otherwise, also when nothing has the name.
std::string NotAFile(const fs::path& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return {};
    const NameVariant v = Describe(path, st);
    if (v.kind == EntryKind::File) return {};
    if (v.kindText == "a link to a missing file" || v.kindText == "not a file")
        return v.name + " is " + v.kindText;
    return v.name + " is " + v.kindText + ", not a file";
}

bool IsRegularFile(const fs::path& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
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

mode_t NewFileMode() {
    return 0666 & ~CurrentUmask();
}

// Six random letters or digits for a temporary file's name.
std::string RandomSuffix() {
    static constexpr char Alphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937_64 random{std::random_device{}() ^ static_cast<uint64_t>(::getpid())
                                                                     << 32};
    std::uniform_int_distribution<size_t> pick(0, sizeof(Alphabet) - 2);
    std::string suffix(6, ' ');
    for (char& c : suffix) c = Alphabet[pick(random)];
    return suffix;
}

bool CannotSyncFolders(int err) {
    return err == EINVAL || err == ENOTSUP || err == ENOSYS || err == EACCES || err == EPERM;
}

// Writes all of `bytes`; false with `err` set when a write fails.
bool WriteAll(FileCalls& calls, int fd, const std::string& bytes, int& err) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = calls.Write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            err = n < 0 ? errno : EIO;  // no progress without an error would loop for ever
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

DiskProjectDir::DiskProjectDir(fs::path dir)
    : DiskProjectDir(std::move(dir), FileCalls::System()) {}

DiskProjectDir::DiskProjectDir(fs::path dir, FileCalls& calls)
    : dir_(std::move(dir)), calls_(&calls) {}

std::vector<NameVariant> DiskProjectDir::Variants(const std::string& name) const {
    std::vector<NameVariant> found;
    std::error_code ec;
    for (fs::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& path = it->path();
        struct stat st {};
        // An entry that went away since it was listed is simply not reported.
        if (SameFileName(path.filename().string(), name) && ::lstat(path.c_str(), &st) == 0)
            found.push_back(Describe(path, st));
    }
    std::sort(found.begin(), found.end(),
              [](const NameVariant& a, const NameVariant& b) { return a.name < b.name; });
    return found;
}

fs::path DiskProjectDir::Resolve(const std::string& name) const {
    const auto exact = dir_ / name;
    if (IsRegularFile(exact)) return exact;
    for (const NameVariant& v : Variants(name))
        if (v.kind == EntryKind::File) return dir_ / v.name;
    return exact;
}

bool DiskProjectDir::Exists(const std::string& name) const {
    return IsRegularFile(Resolve(name));
}

std::optional<std::string> DiskProjectDir::Read(const std::string& name, std::string& error) const {
    const auto path = Resolve(name);
    const std::string shown = path.filename().string();
    if (std::string notFile = NotAFile(path); !notFile.empty()) {
        error = std::move(notFile);
        return std::nullopt;
    }
    // Non-blocking, so that a named pipe put there since the check cannot hang the program.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        error = "cannot open " + shown + ": " + Reason(errno);
        return std::nullopt;
    }
    struct stat st {};
    const bool statted = ::fstat(fd, &st) == 0;
    if (!statted || !S_ISREG(st.st_mode)) {
        error = statted ? shown + " is not a file" : "cannot read " + shown + ": " + Reason(errno);
        ::close(fd);
        return std::nullopt;
    }
    // Read in one piece when the size is known (project files run to tens of megabytes); the
    // spare byte shows the end without a second buffer, and a file that grew meanwhile is
    // still read whole.
    std::string bytes(static_cast<size_t>(st.st_size) + 1, '\0');
    size_t done = 0;
    for (;;) {
        if (done == bytes.size()) bytes.resize(bytes.size() * 2);
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = "cannot read " + shown + ": " + Reason(errno);
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    bytes.resize(done);
    return bytes;
}

namespace {

// The commit of a write that BeginWrite did whole: nothing is left to do.
class WrittenAlready final : public PendingWrite {
  public:
    bool Commit(std::string&) override { return true; }
};

}  // namespace

// The temporary file of a DiskProjectDir write, written whole and given its mode.
class DiskPendingWrite final : public PendingWrite {
  public:
    DiskPendingWrite(FileCalls& calls, int fd, fs::path temp, fs::path target, std::string shown)
        : calls_(calls),
          fd_(fd),
          temp_(std::move(temp)),
          target_(std::move(target)),
          shown_(std::move(shown)) {}
    ~DiskPendingWrite() override {
        if (committed_) return;
        calls_.Close(fd_);
        calls_.Unlink(temp_.c_str());
    }

    int Descriptor() const { return fd_; }

    fs::path TempPath() const override { return temp_; }
    fs::path TargetPath() const override { return target_; }
    std::string ShownName() const override { return shown_; }

    bool Settle(std::string& error) override {
        if (settled_) return true;
        if (committed_) return Gone(error);
        committed_ = true;
        if (calls_.Fsync(fd_) != 0) return Abandon(errno, false, error);
        // The descriptor is gone even when its close fails.
        if (calls_.Close(fd_) != 0) return Abandon(errno, true, error);
        settled_ = true;
        return true;
    }

    bool Place(std::string& error) override {
        if (!Settle(error)) return false;
        if (placed_) return Gone(error);
        placed_ = true;
        if (calls_.Rename(temp_.c_str(), target_.c_str()) != 0) return Abandon(errno, true, error);
        return true;
    }

    bool Commit(std::string& error) override {
        if (!Place(error)) return false;
        // Without it a power cut could still bring back the previous file. Where the folder
        // cannot be synced at all (a file system without it, a folder we may not open) there is
        // nothing more to do; a failing sync is reported.
        if (calls_.SyncFolder(target_.parent_path().c_str()) != 0 && !CannotSyncFolders(errno)) {
            error = shown_ +
                    " was replaced, but the change may not survive a power cut: " + Reason(errno);
            return false;
        }
        return true;
    }

  private:
    // A step asked for again after the write failed or was put in place.
    bool Gone(std::string& error) const {
        error = "cannot write " + shown_ + ": the write has ended already";
        return false;
    }
    bool Abandon(int err, bool closed, std::string& error) {
        if (!closed) calls_.Close(fd_);
        calls_.Unlink(temp_.c_str());
        error = "cannot write " + shown_ + ": " + Reason(err);
        return false;
    }

    FileCalls& calls_;
    int fd_;
    fs::path temp_, target_;
    std::string shown_;
    bool committed_ = false;  // Commit (or Settle) ran, whatever it answered
    bool settled_ = false;    // the temporary is durable and closed
    bool placed_ = false;     // its rename was tried
};

std::unique_ptr<PendingWrite> ProjectDir::BeginWrite(const std::string& name,
                                                     const std::string& bytes, std::string& error) {
    if (!Write(name, bytes, error)) return nullptr;
    return std::make_unique<WrittenAlready>();
}

void ProjectDir::CommitTogether(const std::vector<PendingWrite*>& writes,
                                std::vector<std::string>& errors) {
    errors.assign(writes.size(), {});
    for (size_t i = 0; i < writes.size(); ++i) writes[i]->Commit(errors[i]);
}

std::vector<std::string> ProjectDir::FolderFiles(const std::string&, const std::string&) const {
    return {};
}

bool ProjectDir::WriteInFolder(const std::string& folder, const std::string& name,
                               const std::string&, std::string& error) {
    error = "cannot write " + folder + "/" + name + ": this project has no folders";
    return false;
}

std::vector<std::string> DiskProjectDir::FolderFiles(const std::string& folder,
                                                     const std::string& extension) const {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(dir_ / folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() > extension.size() && name.ends_with(extension) && it->is_regular_file(ec))
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool DiskProjectDir::WriteInFolder(const std::string& folder, const std::string& name,
                                   const std::string& bytes, std::string& error) {
    const fs::path sub = dir_ / folder;
    struct stat st {};
    if (::lstat(sub.c_str(), &st) != 0) {
        if (errno != ENOENT || ::mkdir(sub.c_str(), 0777) != 0) {
            error = "cannot make the folder " + folder + ": " + Reason(errno);
            return false;
        }
    } else if (!S_ISDIR(st.st_mode)) {
        error = "cannot write " + folder + "/" + name + ": " + folder +
                (S_ISLNK(st.st_mode) ? " is a link" : " is not a folder");
        return false;
    }
    DiskProjectDir inner(sub, *calls_);
    const fs::path target = inner.Resolve(name);
    if (::lstat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        error = "cannot write " + folder + "/" + target.filename().string() + ": it is " +
                (S_ISLNK(st.st_mode) ? std::string("a link") : Describe(target, st).kindText);
        return false;
    }
    if (inner.Write(name, bytes, error)) return true;
    error = folder + "/" + error;
    return false;
}

bool DiskProjectDir::Write(const std::string& name, const std::string& bytes, std::string& error) {
    const auto pending = BeginFile(name, bytes, std::nullopt, error);
    return pending && pending->Commit(error);
}

std::unique_ptr<PendingWrite> DiskProjectDir::BeginWrite(const std::string& name,
                                                         const std::string& bytes,
                                                         std::string& error) {
    auto pending = BeginFile(name, bytes, std::nullopt, error);
    // The commit comes later (after other files have been begun): the disk takes this one
    // meanwhile.
    if (pending) calls_->StartWriteback(pending->Descriptor());
    return pending;
}

bool DiskProjectDir::Copy(const std::string& name, const std::string& backupName,
                          std::string& error) {
    const std::optional<std::string> bytes = Read(name, error);
    if (!bytes) return false;
    mode_t mode = NewFileMode();
    struct stat st {};
    if (::stat(Resolve(name).c_str(), &st) == 0) mode &= (st.st_mode & 0777) | S_IWUSR;
    const auto pending = BeginFile(backupName, *bytes, mode, error);
    return pending && pending->Commit(error);
}

std::unique_ptr<DiskPendingWrite> DiskProjectDir::BeginFile(const std::string& name,
                                                            const std::string& bytes,
                                                            std::optional<mode_t> newFileMode,
                                                            std::string& error) const {
    const fs::path path = Resolve(name);
    // Every message names the file as the author knows it, never the temporary or a link's
    // target.
    const std::string shown = path.filename().string();
    auto fail = [&](int err) {
        error = "cannot write " + shown + ": " + Reason(err);
        return nullptr;
    };

    fs::path target = path;  // what the rename replaces: a link's final target
    std::optional<struct stat> old;
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0) {
        if (std::string notFile = NotAFile(path); !notFile.empty()) {
            error = std::move(notFile);
            return nullptr;
        }
        if (S_ISLNK(st.st_mode)) {
            std::error_code ec;
            target = fs::canonical(path, ec);
            if (ec) return fail(ec.value());
        }
        if (::stat(target.c_str(), &st) != 0) return fail(errno);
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
    const mode_t mode = old ? old->st_mode & 07777 : newFileMode.value_or(NewFileMode());

    // A new name each time, created exclusively and never through a link, so nothing that is
    // already there (a planted link, an author's file, an interrupted save's leftover) is
    // written to or lost.
    const fs::path folder = target.parent_path();
    const std::string prefix = "." + target.filename().string() + ".";
    fs::path temp;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        if (attempt == 100) return fail(EEXIST);
        temp = folder / (prefix + RandomSuffix());
        fd = calls_->Open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST) return fail(errno);
    }
    // From here on, a failure closes and removes the temporary.
    auto pending = std::make_unique<DiskPendingWrite>(*calls_, fd, temp, target, shown);
    auto abandon = [&](int err) {
        pending.reset();
        return fail(err);
    };

    int err = 0;
    if (!WriteAll(*calls_, fd, bytes, err)) return abandon(err);
    if (old) {
        // Keep the owner and group where the system lets us (root, or a member of the group);
        // before the mode, as a change of owner clears set-id bits.
        struct stat now {};
        if (::fstat(fd, &now) == 0 && (now.st_uid != old->st_uid || now.st_gid != old->st_gid) &&
            calls_->Fchown(fd, old->st_uid, old->st_gid) != 0)
            calls_->Fchown(fd, static_cast<uid_t>(-1), old->st_gid);
    }
    if (calls_->Fchmod(fd, mode) != 0) return abandon(errno);
    return pending;
}

}  // namespace vm
