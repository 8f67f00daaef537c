/*
 * Lays out a notice with an information picture, three wrapped texts and an OK button, and runs it
 * modally. The constructor creates the labels empty, so it must finish before texts are set. A
 * derived dialog can set them early and again through Run, which replaces caption and texts before
 * it blocks in exec.
 */
#include "editor/NoMoreQt.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "platform/qt/TextCodecQt.h"

namespace vm {

NoMoreNumbersDlg::NoMoreNumbersDlg(const char* objectName, QWidget* parent) : QDialog(parent) {
    setObjectName(objectName);
    auto* picture = new QLabel(this);
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(48, 48));
    auto* texts = new QVBoxLayout;
    // The loop variable is a reference to the pointer, so each new label lands in the member array
    // that SetTexts fills later.
    for (QLabel*& label : Texts) {
        label = new QLabel(this);
        label->setWordWrap(true);
        texts->addWidget(label);
    }
    auto* body = new QHBoxLayout;
    body->addWidget(picture, 0, Qt::AlignTop);
    body->addLayout(texts, 1);
    OKBtn = new QPushButton(QStringLiteral("&OK"), this);
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addWidget(OKBtn, 0, Qt::AlignHCenter);
    resize(420, 220);
}

void NoMoreNumbersDlg::SetTexts(const std::string& caption,
                                const std::array<std::string, 3>& texts) {
    setWindowTitle(GameToQt(caption));
    for (int i = 0; i < 3; ++i) Texts[i]->setText(GameToQt(texts[i]));
}

void NoMoreNumbersDlg::Run(const std::string& caption, const std::array<std::string, 3>& texts) {
    SetTexts(caption, texts);
    exec();
}

void NoMoreNumbersDlg::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Repeated at each showing, so the focus does not depend on where it was before.
    OKBtn->setFocus();
}

}  // namespace vm
