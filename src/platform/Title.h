// The application title: the name the desktop shows for the running program.
#pragma once

#include <string>

namespace vm {

inline constexpr const char* ApplicationTitle = "Project 1995/6 - Vellumark";

class Title {
  public:
    virtual ~Title() = default;
    virtual void SetTitle(const std::string& title) = 0;
    virtual std::string GetTitle() const = 0;
};

// Keeps the title in memory (headless player, tests).
class MemoryTitle final : public Title {
  public:
    void SetTitle(const std::string& title) override { title_ = title; }
    std::string GetTitle() const override { return title_; }

  private:
    std::string title_;
};

}  // namespace vm
