// A project directory over an in-memory one, for tests that change how some of its calls
// behave (writes that wait, writes in two halves) and leave the rest as they are.
#pragma once

#include "platform/ProjectDir.h"

namespace vm::testing {

class ForwardingDir : public ProjectDir {
  public:
    MemoryProjectDir inner;

    bool Exists(const std::string& name) const override { return inner.Exists(name); }
    std::optional<std::string> Read(const std::string& name, std::string& error) const override {
        return inner.Read(name, error);
    }
    std::vector<NameVariant> Variants(const std::string& name) const override {
        return inner.Variants(name);
    }
    bool Write(const std::string& name, const std::string& bytes, std::string& error) override {
        return inner.Write(name, bytes, error);
    }
    std::vector<std::string> FolderFiles(const std::string& folder,
                                         const std::string& extension) const override {
        return inner.FolderFiles(folder, extension);
    }
    bool WriteInFolder(const std::string& folder, const std::string& name, const std::string& bytes,
                       std::string& error) override {
        return inner.WriteInFolder(folder, name, bytes, error);
    }
};

}  // namespace vm::testing
