// TAboutBox: the program's picture, name, version and release, and an OK button.
#pragma once

#include <QDialog>

class QPushButton;

namespace vm {

struct AppContext;

inline constexpr const char* ProductName = "Vellumark";
inline constexpr const char* VersionLine = "Version 0.2 - 17/05/96";

class TAboutBox final : public QDialog {
    Q_OBJECT
  public:
    TAboutBox(AppContext& ctx, QWidget* parent);
    QPushButton* OKButton = nullptr;

  protected:
    void showEvent(QShowEvent* e) override;
};

}  // namespace vm
