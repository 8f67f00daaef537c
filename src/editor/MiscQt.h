// TMiscOpt, the miscellaneous options dialog: the starting location and the carrying limits.
#pragma once

#include <QDialog>

class QSpinBox;

namespace vm {

struct AppContext;

class TMiscOpt final : public QDialog {
    Q_OBJECT
  public:
    TMiscOpt(AppContext& ctx, QWidget* parent);

    QSpinBox* StartLocBox = nullptr;
    QSpinBox* MaxObjBox = nullptr;
    QSpinBox* MaxWtBox = nullptr;

  public slots:
    void accept() override;  // OkBtnClick

  protected:
    void showEvent(QShowEvent* e) override;  // FormShow

  private:
    AppContext& ctx_;
};

}  // namespace vm
