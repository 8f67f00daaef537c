// TTestUnit, the Test window in which the author plays the game.
#pragma once

#include <QDialog>

namespace vm {

struct AppContext;
struct Windows;

class TTestUnit final : public QDialog {
    Q_OBJECT
  public:
    TTestUnit(AppContext& ctx, Windows& windows, QWidget* parent);
};

}  // namespace vm
