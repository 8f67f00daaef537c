// TNoMoreIntMsgsDlg on Qt: a picture, three texts and OK, telling the author that all 65,500
// internal message numbers are in use.
#pragma once

#include <QDialog>

#include "editor/Nmintmsg.h"

class QLabel;
class QPushButton;

namespace vm {

struct AppContext;
struct Windows;

class TNoMoreIntMsgsDlg final : public QDialog, public NoMoreIntMsgsDialog {
    Q_OBJECT
  public:
    TNoMoreIntMsgsDlg(AppContext& ctx, Windows& windows, QWidget* parent);
    DialogResult Execute(NoMoreIntMsgsState& state) override;

    QLabel* Texts[3] = {};
    QPushButton* OKBtn = nullptr;

  protected:
    void showEvent(QShowEvent* e) override;  // OK has the focus
};

}  // namespace vm
