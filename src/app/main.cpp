// vellumark: the desktop program. Opens the project in the working directory.
#include <QApplication>
#include <QMessageBox>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMessageBox::information(nullptr, "Vellumark", "The desktop front end is not built yet.");
    return 0;
}
