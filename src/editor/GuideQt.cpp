/*
 * Shows the Markdown guide built in as a resource in a browser window. The first window made
 * registers itself in a file-level pointer, through which ShowLanguageGuide reaches Open.
 */
#include "editor/GuideQt.h"

#include <QFile>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

namespace vm {

namespace {
TGuideWindow* TheGuide = nullptr;
}

QString LanguageGuideText() {
    QFile file(":/LANGUAGE.md");
    if (!file.open(QIODevice::ReadOnly)) return "The guide to the game language is missing.";
    return QString::fromUtf8(file.readAll());
}

TGuideWindow::TGuideWindow(QWidget* parent) : QDialog(parent, Qt::Window) {
    setObjectName("GuideWindow");
    setWindowTitle("The Game Language");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    browser_ = new QTextBrowser(this);
    browser_->setOpenExternalLinks(true);
    browser_->setMarkdown(LanguageGuideText());
    layout->addWidget(browser_);
    resize(860, 640);
    if (!TheGuide) TheGuide = this;
}

TGuideWindow::~TGuideWindow() {
    // Only the registered window clears the pointer; another one closing leaves it in place.
    if (TheGuide == this) TheGuide = nullptr;
}

void TGuideWindow::Open(const QString& heading) {
    show();
    raise();
    activateWindow();
    if (heading.isEmpty()) return;
    // Searches from the start of the document, so the first text that matches wins, heading or
    // not.
    const QTextCursor found =
        browser_->document()->find(heading, 0, QTextDocument::FindCaseSensitively);
    if (found.isNull()) return;
    // The heading at the top of the view, selected.
    browser_->setTextCursor(found);
    QScrollBar* bar = browser_->verticalScrollBar();
    // The rectangle is relative to the visible part, hence the sum: scrolled to 300 with the match
    // 120 below the top, the bar goes to 420.
    bar->setValue(bar->value() + browser_->cursorRect(found).top());
}

bool ShowLanguageGuide(const QString& heading) {
    if (!TheGuide) return false;
    TheGuide->Open(heading);
    return true;
}

}  // namespace vm
