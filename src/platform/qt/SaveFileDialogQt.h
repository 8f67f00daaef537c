// The save-file question on Qt: the desktop's file dialog.
#pragma once

#include <deque>

#include "platform/SaveFileDialog.h"

class QWidget;

namespace vm {

class SaveFileDialogQt final : public SaveFileDialog {
  public:
    explicit SaveFileDialogQt(QWidget* parent) : parent_(parent) {}
    std::optional<Choice> AskSaveFile(const std::string& title, const std::string& suggested,
                                      const std::vector<FileType>& types) override;

    // Test hook: while answers are queued, no dialog is shown; the next answer is taken
    // (nullopt: the author cancelled).
    static std::deque<std::optional<Choice>> NextAnswers;

  private:
    QWidget* parent_;
};

// The folder question on Qt: the desktop's folder dialog, which can make a new folder.
class FolderDialogQt final : public FolderDialog {
  public:
    explicit FolderDialogQt(QWidget* parent) : parent_(parent) {}
    std::optional<std::string> AskFolder(const std::string& title,
                                         const std::string& start) override;

    // Test hook: while answers are queued, no dialog is shown; the next answer is taken
    // (nullopt: the author cancelled).
    static std::deque<std::optional<std::string>> NextAnswers;

  private:
    QWidget* parent_;
};

}  // namespace vm
