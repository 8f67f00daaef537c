// The Test window's view.
#include "runtime/TestQt.h"

namespace vm {

TTestUnit::TTestUnit(AppContext&, Windows&, QWidget* parent) : QDialog(parent) {
    setObjectName("TestUnit");
    setWindowTitle("Project");
}

}  // namespace vm
