// The look shared by the two "no more numbers" dialogs (messages and internal messages): a
// picture, three texts and OK.
#pragma once

#include <QDialog>
#include <array>
#include <string>

class QLabel;
class QPushButton;

namespace vm {

class NoMoreNumbersDlg : public QDialog {
    Q_OBJECT
  public:
    QLabel* Texts[3] = {};
    QPushButton* OKBtn = nullptr;

  protected:
    NoMoreNumbersDlg(const char* objectName, QWidget* parent);
    // Shows the caption and texts and waits for OK.
    void Run(const std::string& caption, const std::array<std::string, 3>& texts);
    void SetTexts(const std::string& caption, const std::array<std::string, 3>& texts);
    void showEvent(QShowEvent* e) override;  // OK has the focus
};

}  // namespace vm
