// The debug trace window's view.
#include "editor/DebugQt.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFontDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStringList>
#include <QTextBlock>

#include "editor/MainQt.h"
#include "platform/TraceLog.h"
#include "platform/qt/FrameQt.h"
#include "platform/qt/TextCodecQt.h"

namespace vm {

TDebugWindow::TDebugWindow(TraceLog& log, Later<TMainMenu> mainMenu, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      mainMenu_(mainMenu),
      log_(log) {
    setObjectName("DebugWindow");
    setWindowTitle("DebugWindow");
    setModal(false);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setContextMenuPolicy(Qt::NoContextMenu);
    QFont arial("Arial");
    arial.setPixelSize(15);
    Memo1->setFont(arial);
    QPalette pal = Memo1->palette();
    pal.setColor(QPalette::Text, Qt::black);
    Memo1->setPalette(pal);
    Memo1->viewport()->installEventFilter(this);
    Memo1->viewport()->setCursor(Qt::ArrowCursor);

    FontDialog1 = new QFontDialog(this);
    QFont system("System");
    system.setPixelSize(13);
    FontDialog1->setCurrentFont(system);

    clickTimer_.setSingleShot(true);
    connect(&clickTimer_, &QTimer::timeout, this, [this] { Memo1Click(); });

    resize(360, 223);

    log_.onChange = [this] { LineAdded(); };
    log_.TraceOn = true;
}

TDebugWindow::~TDebugWindow() {
    log_.onChange = nullptr;
}

int TDebugWindow::LinesThatFit() const {
    // The real line spacing of the font, between the document's margins.
    const QFontMetricsF fm(Memo1->font());
    const qreal usable = Memo1->viewport()->height() - 2 * Memo1->document()->documentMargin();
    return std::max(1, static_cast<int>(usable / std::max<qreal>(1, fm.lineSpacing())));
}

void TDebugWindow::FormResize() {
    // Memo1 fills the window inside a small margin; the lines kept are those it shows.
    constexpr int margin = 4;
    Memo1->setGeometry(margin, margin, std::max(0, width() - 2 * margin),
                       std::max(0, height() - 2 * margin));
    log_.SetMaxTraceLines(static_cast<size_t>(LinesThatFit()));
    Refresh();
}

void TDebugWindow::Refresh() {
    // The view shows the model's lines as they stand; a lowered limit removes the oldest
    // lines only at the next AddText, as the model does.
    QStringList lines;
    for (const std::string& line : log_.Lines()) lines.append(GameToQt(line));
    Memo1->setPlainText(lines.join(u'\n'));
    Memo1->moveCursor(QTextCursor::End);
    shown_ = log_.Lines().size();
    stale_ = false;
}

void TDebugWindow::LineAdded() {
    // A running game traces many lines a turn: the view follows line by line, and not at all
    // while it is hidden.
    if (!isVisible()) {
        stale_ = true;
        return;
    }
    const auto& lines = log_.Lines();
    if (stale_ || lines.empty() || shown_ + 1 < lines.size()) {
        Refresh();
        return;
    }
    if (shown_ == 0) {
        Memo1->setPlainText(GameToQt(lines.back()));
    } else {
        Memo1->appendPlainText(GameToQt(lines.back()));
    }
    for (size_t gone = shown_ + 1 - lines.size(); gone > 0; --gone) {
        QTextCursor c(Memo1->document()->firstBlock());
        c.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
        c.removeSelectedText();
    }
    shown_ = lines.size();
    Memo1->moveCursor(QTextCursor::End);
}

void TDebugWindow::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    fitTries_ = 10;
    FitToScreen();
    if (stale_) Refresh();
}

void TDebugWindow::FitToScreen() {
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr || !isVisible()) return;
    const QRect avail = screen->availableGeometry();
    const int frame = FrameHeightOf(*this);
    const int client = avail.height() - frame;
    if (height() != client) resize(width(), client);
    if (frameGeometry().topLeft() != avail.topLeft()) move(avail.topLeft());
    // The desktop adds its frame a moment after the window is shown, without telling the
    // window; look again until the frame is known (a screen without frames never has one).
    if (frame <= 0 && --fitTries_ > 0) QTimer::singleShot(50, this, [this] { FitToScreen(); });
}

void TDebugWindow::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    FormResize();
}

bool TDebugWindow::eventFilter(QObject* watched, QEvent* e) {
    if (watched == Memo1->viewport()) {
        // Asked only of the mouse events below.
        const auto left = [e] { return static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton; };
        switch (e->type()) {
            case QEvent::MouseButtonDblClick:
                if (left()) {
                    clickTimer_.stop();
                    swallowRelease_ = true;
                    Memo1DblClick();
                    return true;
                }
                break;
            case QEvent::MouseButtonRelease:
                if (left()) {
                    if (swallowRelease_) {
                        swallowRelease_ = false;
                    } else {
                        clickTimer_.start(QApplication::doubleClickInterval());
                    }
                    return true;
                }
                break;
            case QEvent::MouseButtonPress:
                return left();
            default:
                break;
        }
    }
    return QDialog::eventFilter(watched, e);
}

void TDebugWindow::Memo1Click() {
    // OK gives Memo1 the font chosen; Cancel leaves its font as it was.
    if (FontDialog1->exec() == QDialog::Accepted) ApplyFont(FontDialog1->selectedFont());
}

void TDebugWindow::ApplyFont(const QFont& font) {
    Memo1->setFont(font);
    FormResize();
}

void TDebugWindow::Memo1DblClick() {
    SwitchTrace(!log_.TraceOn);
}

void TDebugWindow::SwitchTrace(bool on) {
    log_.TraceOn = on;
    if (on) {
        show();
        raise();
    } else {
        hide();
    }
    if (mainMenu_) mainMenu_->CheckBox1->setChecked(on);
}

void TDebugWindow::closeEvent(QCloseEvent* e) {
    QDialog::closeEvent(e);
    if (e->isAccepted()) SwitchTrace(false);
}

void TDebugWindow::keyPressEvent(QKeyEvent* e) {
    // The trace window is closed only by the program, never by Escape.
    if (e->key() == Qt::Key_Escape) {
        e->ignore();
        return;
    }
    QDialog::keyPressEvent(e);
}

}  // namespace vm
