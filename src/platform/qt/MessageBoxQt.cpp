// Message boxes, beep and application title on Qt.
#include "platform/qt/MessageBoxQt.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>
#include <QTimer>
#include <cstdio>

#include "platform/qt/SignalsQt.h"
#include "platform/qt/TextCodecQt.h"

namespace vm {

// Static, so every MessageBoxQt shares one queue and one record. Nothing here clears Shown; a test
// that counts boxes must empty it itself.
std::deque<MsgAnswer> MessageBoxQt::NextAnswers;
std::vector<MessageBoxQt::Recorded> MessageBoxQt::Shown;

QString MessageBoxText(const std::string& text) {
    QString in = GameToQt(text);
    QString out;
    out.reserve(in.size());
    for (qsizetype i = 0; i < in.size(); ++i) {
        const QChar c = in[i];
        if (c == u'\r' || c == u'\n') {
            const QChar other = c == u'\r' ? u'\n' : u'\r';
            // Only the opposite character completes a pair. "a\r\n\r\nb" skips each "\n" and gives
            // two breaks, and "\n\n" also stays two, so blank lines survive.
            if (i + 1 < in.size() && in[i + 1] == other) ++i;
            out.append(u'\n');
        } else {
            out.append(c);
        }
    }
    return out;
}

namespace {

// Every box's buttons have their access keys (Alt+O, Alt+A, Alt+Y, Alt+N), as every form's do.
void GiveAccessKeys(QMessageBox& box) {
    const std::pair<QMessageBox::StandardButton, const char*> keys[] = {
        {QMessageBox::Ok, "&OK"},
        {QMessageBox::Cancel, "C&ancel"},
        {QMessageBox::Yes, "&Yes"},
        {QMessageBox::No, "&No"}};
    for (const auto& [which, text] : keys)
        if (QAbstractButton* button = box.button(which)) button->setText(text);
}

// A box sizes itself by its text alone, so a short text under a long title gets a frame too
// narrow for its caption, which the window manager then cuts ("Inf... on"). The box is made as
// wide as its caption with the frame's buttons beside it, in the bold font that frames use.
void FitCaption(QMessageBox& box) {
    QFont font = box.font();
    font.setBold(true);
    const int caption = QFontMetrics(font).horizontalAdvance(box.windowTitle());
    // The frame's icon and its three buttons, and the caption's margins.
    const int wanted = caption * 11 / 10 + 160;
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid) return;
    grid->addItem(new QSpacerItem(wanted, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

}  // namespace

MsgAnswer MessageBoxQt::Show(const std::string& text, const std::string& title, MsgIcon icon,
                             MsgButtons buttons) {
    return Run(text, title, icon, buttons, nullptr);
}

MsgAnswer MessageBoxQt::ShowAt(const std::string& text, const std::string& title, MsgIcon icon,
                               MsgButtons buttons, int x, int y) {
    // A local is enough: Run copies the point and returns only after the box has closed.
    const QPoint topLeft(x, y);
    return Run(text, title, icon, buttons, &topLeft);
}

MsgAnswer MessageBoxQt::ShowDefaultNo(const std::string& text, const std::string& title,
                                      MsgIcon icon, MsgButtons buttons) {
    return Run(text, title, icon, buttons, nullptr, true);
}

MsgAnswer MessageBoxQt::Run(const std::string& text, const std::string& title, MsgIcon icon,
                            MsgButtons buttons, const QPoint* topLeft, bool defaultNo) {
    if (TerminationRequested()) {
        // A shutdown by signal runs with nobody to answer: the message goes to standard error
        // (a failed save is still reported) and the safe button answers, so no box can hold up
        // the files still to be written.
        Shown.push_back({text, title, icon, buttons, defaultNo});
        const QByteArray line = (GameToQt(title) + ": " + MessageBoxText(text)).toLocal8Bit();
        std::fprintf(stderr, "vellumark: %s\n", line.constData());
        std::fflush(stderr);
        if (buttons == MsgButtons::YesNo) return MsgAnswer::No;
        return buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::Cancel;
    }
    if (!NextAnswers.empty()) {
        Shown.push_back({text, title, icon, buttons, defaultNo});
        const MsgAnswer a = NextAnswers.front();
        NextAnswers.pop_front();
        return a;
    }
    QMessageBox box(QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.setText(MessageBoxText(text));
    box.setWindowTitle(GameToQt(title));
    switch (icon) {
        case MsgIcon::None:
            box.setIcon(QMessageBox::NoIcon);
            break;
        case MsgIcon::Warning:
            box.setIcon(QMessageBox::Warning);
            break;
        case MsgIcon::Information:
            box.setIcon(QMessageBox::Information);
            break;
        case MsgIcon::Question:
            box.setIcon(QMessageBox::Question);
            break;
    }
    switch (buttons) {
        case MsgButtons::Ok:
            box.setStandardButtons(QMessageBox::Ok);
            box.setEscapeButton(QMessageBox::Ok);
            break;
        case MsgButtons::OkCancel:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            box.setEscapeButton(QMessageBox::Cancel);
            if (defaultNo) box.setDefaultButton(QMessageBox::Cancel);
            break;
        case MsgButtons::YesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setEscapeButton(QMessageBox::No);
            if (defaultNo) box.setDefaultButton(QMessageBox::No);
            break;
    }
    GiveAccessKeys(box);
    FitCaption(box);
    if (topLeft) {
        // QMessageBox centres itself as it is shown; move it once it is up.
        const QPoint where = *topLeft;
        QTimer::singleShot(0, &box, [&box, where] { box.move(where); });
    }
    switch (box.exec()) {
        case QMessageBox::Ok:
            return MsgAnswer::Ok;
        case QMessageBox::Yes:
            return MsgAnswer::Yes;
        case QMessageBox::No:
            return MsgAnswer::No;
        default:
            if (buttons == MsgButtons::YesNo) return MsgAnswer::No;
            return buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::Cancel;
    }
}

void BeepQt::Sound() {
    QApplication::beep();
}

void TitleQt::SetTitle(const std::string& title) {
    title_ = title;
}

std::string TitleQt::GetTitle() const {
    return title_;
}

}  // namespace vm
