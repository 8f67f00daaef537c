// Asking the author where to save a file that is not part of the project (an exported map, a
// report), or which folder to save the whole game in. The desktop shows its file dialog;
// tests answer from a script.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vm {

// One choice of file type: its name and the pattern of its files ("PNG image", "*.png").
struct FileType {
    std::string name, pattern;
};

class SaveFileDialog {
  public:
    virtual ~SaveFileDialog() = default;
    // The path the author chose, with the type they chose (its position in `types`); nullopt
    // when they cancelled. `suggested` is the name offered.
    struct Choice {
        std::string path;
        size_t type = 0;
    };
    virtual std::optional<Choice> AskSaveFile(const std::string& title,
                                              const std::string& suggested,
                                              const std::vector<FileType>& types) = 0;
};

class FolderDialog {
  public:
    virtual ~FolderDialog() = default;
    // The folder the author chose (it may be one they made in the dialog), as the file system
    // spells it; nullopt when they cancelled. `start` is the folder the dialog opens in.
    virtual std::optional<std::string> AskFolder(const std::string& title,
                                                 const std::string& start) = 0;
};

}  // namespace vm
