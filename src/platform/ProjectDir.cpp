#include "platform/ProjectDir.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

namespace vm {

bool SameFileName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

DiskProjectDir::DiskProjectDir(std::filesystem::path dir) : dir_(std::move(dir)) {}

std::filesystem::path DiskProjectDir::Resolve(const std::string& name) const {
    const auto exact = dir_ / name;
    std::error_code ec;
    if (std::filesystem::is_regular_file(exact, ec)) return exact;
    for (const auto& entry : std::filesystem::directory_iterator(dir_, ec)) {
        if (SameFileName(entry.path().filename().string(), name) && entry.is_regular_file(ec))
            return entry.path();
    }
    return exact;
}

bool DiskProjectDir::Exists(const std::string& name) const {
    std::error_code ec;
    return std::filesystem::is_regular_file(Resolve(name), ec);
}

std::optional<std::string> DiskProjectDir::Read(const std::string& name, std::string& error) const {
    const auto path = Resolve(name);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path.filename().string() + ": " + std::strerror(errno);
        return std::nullopt;
    }
    // Read in one piece when the size is known (project files run to tens of megabytes);
    // anything the size did not cover is picked up after it.
    std::string bytes;
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (!ec) {
        bytes.resize(static_cast<size_t>(size));
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        bytes.resize(static_cast<size_t>(in.gcount()));
        in.clear(in.rdstate() & ~(std::ios::failbit | std::ios::eofbit));
    }
    std::ostringstream rest;
    if (in.peek() != std::ifstream::traits_type::eof()) {
        rest << in.rdbuf();
        bytes += std::move(rest).str();
    }
    if (in.bad()) {
        error = "cannot read " + path.filename().string() + ": " + std::strerror(errno);
        return std::nullopt;
    }
    return bytes;
}

namespace {
bool WriteAllBytes(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}
}  // namespace

bool DiskProjectDir::Write(const std::string& name, const std::string& bytes, std::string& error) {
    const auto target = Resolve(name);
    const auto shown = target.filename().string();
    auto temp = target;
    temp += ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot create " + temp.filename().string() + ": " + std::strerror(errno);
        return false;
    }
    const bool written = WriteAllBytes(fd, bytes);
    const int writeErrno = errno;
    const bool synced = written && ::fsync(fd) == 0;
    const int syncErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !synced || !closed) {
        const int err = !written ? writeErrno : (!synced ? syncErrno : errno);
        error = "cannot write " + shown + ": " + std::strerror(err);
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        error = "cannot replace " + shown + ": " + std::strerror(errno);
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

std::map<std::string, std::string>::const_iterator MemoryProjectDir::Find(
    const std::string& name) const {
    for (auto it = files.begin(); it != files.end(); ++it)
        if (SameFileName(it->first, name)) return it;
    return files.end();
}

bool MemoryProjectDir::Exists(const std::string& name) const {
    return Find(name) != files.end();
}

std::optional<std::string> MemoryProjectDir::Read(const std::string& name,
                                                  std::string& error) const {
    const auto it = Find(name);
    if (it == files.end()) {
        error = "cannot open " + name + ": No such file or directory";
        return std::nullopt;
    }
    return it->second;
}

bool MemoryProjectDir::Write(const std::string& name, const std::string& bytes,
                             std::string& error) {
    for (const auto& [failing, on] : failWrites) {
        if (on && SameFileName(failing, name)) {
            error = "cannot write " + name + ": No space left on device";
            return false;
        }
    }
    const auto it = Find(name);
    const std::string stored = it == files.end() ? name : it->first;
    files[stored] = bytes;
    writeLog.push_back(stored);
    return true;
}

}  // namespace vm
