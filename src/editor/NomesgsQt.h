// TNoMoreMessagesDlg on Qt: a picture, three texts and OK, telling the author that all 65,500
// message numbers are in use.
#pragma once

#include <QDialog>

#include "editor/Nomesgs.h"

class QLabel;
class QPushButton;

namespace vm {

struct AppContext;
struct Windows;

class TNoMoreMessagesDlg final : public QDialog, public NoMoreMessagesDialog {
    Q_OBJECT
  public:
    TNoMoreMessagesDlg(AppContext& ctx, Windows& windows, QWidget* parent);
    DialogResult Execute(NoMoreMessagesState& state) override;

    QLabel* Texts[3] = {};
    QPushButton* OKBtn = nullptr;

  protected:
    void showEvent(QShowEvent* e) override;  // OK has the focus
};

}  // namespace vm
