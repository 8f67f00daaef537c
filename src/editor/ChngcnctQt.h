// TChngCnctDlg on Qt: the location's number and 14 exit rows in two columns, each a noun
// label, "To" and a number box.
#pragma once

#include <QDialog>
#include <array>

#include "editor/Chngcnct.h"

class QLabel;
class QLineEdit;
class QSpinBox;

namespace vm {

struct AppContext;

class TChngCnctDlg final : public QDialog, public ChngCnctDialog {
    Q_OBJECT
  public:
    TChngCnctDlg(AppContext& ctx, QWidget* parent);
    DialogResult Execute(ChngCnctState& state) override;

    QLabel* LocationLabel = nullptr;
    std::array<QLabel*, ExitCount> NounLabels{};
    // Row 1 is a number box from 0 to 65,500; rows 2 to 14 take any whole number, so they are
    // digit lines (the command refuses what names no location).
    QSpinBox* FirstBox = nullptr;
    std::array<QLineEdit*, ExitCount> OtherBoxes{};  // [0] unused

  public slots:
    // OK: an empty or half-typed first box is refused here, the rows' destinations by the
    // command; the dialog stays open as typed, the focus on the row at fault.
    void accept() override;

  protected:
    void showEvent(QShowEvent* e) override;  // FormShow

  private:
    void Read(ChngCnctState& state) const;
    QWidget* Box(int k) const;

    AppContext& ctx_;
    ChngCnctState* state_ = nullptr;  // during Execute only
};

}  // namespace vm
