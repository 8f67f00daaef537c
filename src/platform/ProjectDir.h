// File access in the project directory. Names are matched without regard to case, so the
// vocabulary read as "Project.Vcb" is written back to the same file as "Project.vcb"; an
// existing file keeps the spelling it has on disk. Every write goes to a temporary file beside
// the target that is renamed over it, so a failed save never leaves a half-written file.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vm {

class ProjectDir {
public:
    virtual ~ProjectDir() = default;
    virtual bool Exists(const std::string& name) const = 0;
    // The whole file, or nullopt with `error` set (a missing file is an error here too:
    // callers ask Exists first).
    virtual std::optional<std::string> Read(const std::string& name, std::string& error) const = 0;
    // Replaces the whole file atomically. Answers false with `error` set when it failed;
    // the previous content is then untouched.
    virtual bool Write(const std::string& name, const std::string& bytes, std::string& error) = 0;
    // Copies the file to `backupName` (replacing it), by reading it whole and writing the
    // copy. False with `error` set on failure.
    virtual bool Copy(const std::string& name, const std::string& backupName,
                      std::string& error) {
        const std::optional<std::string> bytes = Read(name, error);
        return bytes && Write(backupName, *bytes, error);
    }
};

// The real working directory on disk.
class DiskProjectDir final : public ProjectDir {
public:
    explicit DiskProjectDir(std::filesystem::path dir);
    bool Exists(const std::string& name) const override;
    std::optional<std::string> Read(const std::string& name, std::string& error) const override;
    bool Write(const std::string& name, const std::string& bytes, std::string& error) override;
    // The path a name resolves to: an existing file matched without regard to case, else
    // the name as given.
    std::filesystem::path Resolve(const std::string& name) const;

private:
    std::filesystem::path dir_;
};

// An in-memory directory for tests: names are matched without regard to case, and writes
// can be made to fail.
class MemoryProjectDir final : public ProjectDir {
public:
    bool Exists(const std::string& name) const override;
    std::optional<std::string> Read(const std::string& name, std::string& error) const override;
    bool Write(const std::string& name, const std::string& bytes, std::string& error) override;

    // Files by their stored spelling.
    std::map<std::string, std::string> files;
    // Names (any case) whose writes fail.
    std::map<std::string, bool> failWrites;
    // Order of successful writes, by stored spelling.
    std::vector<std::string> writeLog;

private:
    std::map<std::string, std::string>::const_iterator Find(const std::string& name) const;
};

// Case-insensitive comparison of two file names (ASCII letters only).
bool SameFileName(const std::string& a, const std::string& b);

}  // namespace vm
