// The save-file question on Qt. See SaveFileDialogQt.h.
#include "platform/qt/SaveFileDialogQt.h"

#include <QFile>
#include <QFileDialog>
#include <QStringList>

namespace vm {

// One queue serves every instance, so a test can fill it without having the dialog object.
std::deque<std::optional<SaveFileDialog::Choice>> SaveFileDialogQt::NextAnswers;

std::optional<SaveFileDialog::Choice> SaveFileDialogQt::AskSaveFile(
    const std::string& title, const std::string& suggested, const std::vector<FileType>& types) {
    if (!NextAnswers.empty()) {
        // A queued nullopt is returned as it is and so plays a cancelled dialog.
        std::optional<Choice> answer = NextAnswers.front();
        NextAnswers.pop_front();
        return answer;
    }
    // Paths and file-type names are the desktop's own text (UTF-8), not game text.
    QStringList filters;
    // A type named Text with the pattern *.txt becomes "Text (*.txt)", the form from which Qt
    // takes the pattern.
    for (const FileType& t : types)
        filters << QString::fromStdString(t.name + " (" + t.pattern + ")");
    // Goes in as the preselected filter and comes back as the one the author left chosen.
    QString selected = filters.isEmpty() ? QString() : filters.front();
    const QString path = QFileDialog::getSaveFileName(parent_, QString::fromStdString(title),
                                                      QString::fromStdString(suggested),
                                                      filters.join(";;"), &selected);
    if (path.isEmpty()) return std::nullopt;
    Choice choice;
    choice.path = QFile::encodeName(path).toStdString();  // as the file system spells it
    // The chosen filter is found again by its text. No match gives -1, which is raised to 0; with
    // an empty type list that 0 points at nothing in `types`.
    choice.type = static_cast<size_t>(std::max<qsizetype>(0, filters.indexOf(selected)));
    return choice;
}

std::deque<std::optional<std::string>> FolderDialogQt::NextAnswers;

std::optional<std::string> FolderDialogQt::AskFolder(const std::string& title,
                                                     const std::string& start) {
    if (!NextAnswers.empty()) {
        std::optional<std::string> answer = NextAnswers.front();
        NextAnswers.pop_front();
        return answer;
    }
    // decodeName undoes the encodeName below, so a folder returned earlier can serve as the next
    // start.
    const QString path = QFileDialog::getExistingDirectory(parent_, QString::fromStdString(title),
                                                           QFile::decodeName(start.c_str()));
    if (path.isEmpty()) return std::nullopt;
    return QFile::encodeName(path).toStdString();
}

}  // namespace vm
