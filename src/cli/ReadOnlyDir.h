// The project directory as start-up reads it, with every write kept in memory: dump and play
// never change the project (a missing Project.Int gets its defaults without creating the file).
#pragma once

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

  private:
    ProjectDir& disk_;
    MemoryProjectDir memory_;
};

}  // namespace vm::cli
