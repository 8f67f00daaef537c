// The project directory on disk, and the system calls its saves make.
#include "platform/ProjectDir.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "platform/SafeWrite.h"

namespace vm {

namespace fs = std::filesystem;

// Whether the link at `path` leads to something outside the folder `root` (the game's): a
// game someone else prepared must not make us read or write a file of theirs elsewhere.
bool LeadsOutside(const fs::path& path, const fs::path& root) {
    std::error_code ec;
    const fs::path target = fs::canonical(path, ec);
    if (ec) return false;  // a link to a missing file is reported as that
    const fs::path folder = fs::canonical(root, ec);
    if (ec) return true;
    const fs::path inside = target.lexically_relative(folder);
    return inside.empty() || *inside.begin() == "..";
}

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
int FileCalls::RenameNoReplace(const char* from, const char* to) {
    return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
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
NameVariant Describe(const fs::path& path, struct stat st, const fs::path& root) {
    NameVariant v{path.filename().string(), EntryKind::Other, "", Nanoseconds(st.st_mtim)};
    if (S_ISLNK(st.st_mode)) {
        struct stat target {};
        if (::stat(path.c_str(), &target) != 0) {
            v.kindText = "a link to a missing file";
            return v;
        }
        if (LeadsOutside(path, root)) {
            v.kindText = "a link leading outside the game's folder";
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
// link to one in the game's folder); empty otherwise, also when nothing has the name.
std::string NotAFile(const fs::path& path, const fs::path& root) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return {};
    const NameVariant v = Describe(path, st, root);
    if (v.kind == EntryKind::File) return {};
    if (v.kindText.starts_with("a link") || v.kindText == "not a file")
        return v.name + " is " + v.kindText;
    return v.name + " is " + v.kindText + ", not a file";
}

bool IsRegularFile(const fs::path& path, const fs::path& root) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return false;
    if (S_ISLNK(st.st_mode) && (::stat(path.c_str(), &st) != 0 || LeadsOutside(path, root)))
        return false;
    return S_ISREG(st.st_mode);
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
            found.push_back(Describe(path, st, dir_));
    }
    std::sort(found.begin(), found.end(),
              [](const NameVariant& a, const NameVariant& b) { return a.name < b.name; });
    return found;
}

fs::path DiskProjectDir::Resolve(const std::string& name) const {
    const auto exact = dir_ / name;
    if (IsRegularFile(exact, dir_)) return exact;
    for (const NameVariant& v : Variants(name))
        if (v.kind == EntryKind::File) return dir_ / v.name;
    return exact;
}

bool DiskProjectDir::Exists(const std::string& name) const {
    return IsRegularFile(Resolve(name), dir_);
}

std::optional<std::string> DiskProjectDir::Read(const std::string& name, std::string& error) const {
    const auto path = Resolve(name);
    const std::string shown = path.filename().string();
    if (std::string notFile = NotAFile(path, dir_); !notFile.empty()) {
        error = std::move(notFile);
        return std::nullopt;
    }
    // A file of a sub-folder may also lead outside through a folder that is a link.
    if (name.find('/') != std::string::npos && LeadsOutside(path, dir_)) {
        error = name + " leads outside the game's folder";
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
    explicit DiskPendingWrite(std::unique_ptr<FileReplacement> file) : file_(std::move(file)) {}

    int Descriptor() const { return file_->Descriptor(); }

    fs::path TempPath() const override { return file_->Temporary(); }
    fs::path TargetPath() const override { return file_->Target(); }
    std::string ShownName() const override { return file_->Shown(); }
    bool Settle(std::string& error) override { return file_->Settle(error); }
    bool Place(std::string& error) override { return file_->Place(error); }
    bool Commit(std::string& error) override { return file_->Commit(error); }

  private:
    std::unique_ptr<FileReplacement> file_;
};

std::unique_ptr<PendingWrite> ProjectDir::BeginWrite(const std::string& name,
                                                     const std::string& bytes, std::string& error) {
    if (!Write(name, bytes, error)) return nullptr;
    return std::make_unique<WrittenAlready>();
}

std::string ProjectDir::BackupName(const std::string& name) const {
    const std::string first = name + ".bak";
    std::string candidate = first;
    for (int n = 1; n < 1000 && !Variants(candidate).empty(); ++n)
        candidate = first + "." + std::to_string(n);
    return candidate;
}

bool ProjectDir::Copy(const std::string& name, const std::string& backupName, std::string& error) {
    const std::optional<std::string> bytes = Read(name, error);
    if (!bytes) return false;
    std::string target = backupName;
    for (int n = 1; n < 1000 && !Variants(target).empty(); ++n)
        target = backupName + "." + std::to_string(n);
    return Write(target, *bytes, error);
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
    // Exactly the name given, never through a link: a test file is not a project file.
    const auto file =
        FileReplacement::Begin(*calls_, sub / name, {folder + "/" + name, std::nullopt}, error);
    return file && file->Append(bytes, error) && file->Commit(error);
}

bool DiskProjectDir::Write(const std::string& name, const std::string& bytes, std::string& error) {
    const auto pending = BeginFile(name, bytes, error);
    return pending && pending->Commit(error);
}

std::unique_ptr<PendingWrite> DiskProjectDir::BeginWrite(const std::string& name,
                                                         const std::string& bytes,
                                                         std::string& error) {
    auto pending = BeginFile(name, bytes, error);
    // The commit comes later (after other files have been begun): the disk takes this one
    // meanwhile.
    if (pending) calls_->StartWriteback(pending->Descriptor());
    return pending;
}

std::string DiskProjectDir::BackupName(const std::string& name) const {
    const std::string first = name + ".bak";
    std::string candidate = first;
    struct stat st {};
    for (int n = 1; n < 1000 && ::lstat((dir_ / candidate).c_str(), &st) == 0; ++n)
        candidate = first + "." + std::to_string(n);
    return candidate;
}

bool DiskProjectDir::Copy(const std::string& name, const std::string& backupName,
                          std::string& error) {
    const std::optional<std::string> bytes = Read(name, error);
    if (!bytes) return false;
    // A new backup is no more open than the file it copies.
    mode_t mode = DefaultNewFileMode();
    struct stat st {};
    if (::stat(Resolve(name).c_str(), &st) == 0) mode &= (st.st_mode & 0777) | S_IWUSR;
    // Exactly beside the file, never through a link, and never over an earlier backup.
    const auto file =
        FileReplacement::Begin(*calls_, dir_ / backupName, {backupName, mode, true}, error);
    std::string written;
    return file && file->Append(*bytes, error) && file->CommitBesideOthers(written, error);
}

std::unique_ptr<DiskPendingWrite> DiskProjectDir::BeginFile(const std::string& name,
                                                            const std::string& bytes,
                                                            std::string& error) const {
    const fs::path path = Resolve(name);
    // Every message names the file as the author knows it, never the temporary or a link's
    // target.
    const std::string shown = path.filename().string();
    fs::path target = path;  // what the rename replaces: a link's final target
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0) {
        if (std::string notFile = NotAFile(path, dir_); !notFile.empty()) {
            error = std::move(notFile);
            return nullptr;
        }
        if (S_ISLNK(st.st_mode)) {
            std::error_code ec;
            target = fs::canonical(path, ec);
            if (ec) {
                error = "cannot write " + shown + ": " + ec.message();
                return nullptr;
            }
        }
    } else if (errno != ENOENT) {
        error = "cannot write " + shown + ": " + Reason(errno);
        return nullptr;
    }
    auto file = FileReplacement::Begin(*calls_, target, {shown, std::nullopt}, error);
    if (!file || !file->Append(bytes, error)) return nullptr;
    return std::make_unique<DiskPendingWrite>(std::move(file));
}

}  // namespace vm
