// The project directory as start-up reads it, with every write kept in memory: dump and play
// never change the project (a missing Project.Int gets its defaults without creating the file).
#pragma once

#include <algorithm>

#include "app/ProjectSession.h"
#include "cli/StderrMessageBox.h"
#include "platform/ProjectDir.h"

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

// Loads the game in `dir` into `db` as start-up reads it, writing nothing; what cannot be read
// is reported on standard error. True when every file was read completely.
inline bool LoadReadOnly(const std::string& dir, GameDatabase& db, MessageBox& box) {
    DiskProjectDir disk(dir);
    ReadOnlyDir readOnly(disk);
    ProjectSession session(db, readOnly, box, SessionUse::ReadOnly);
    return session.LoadAll();
}
inline bool LoadReadOnly(const std::string& dir, GameDatabase& db) {
    StderrMessageBox box;
    return LoadReadOnly(dir, db, box);
}

}  // namespace vm::cli
