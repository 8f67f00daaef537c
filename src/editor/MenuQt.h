// The column of buttons that an editor's menu dialog consists of.
#pragma once

#include <QDialog>
#include <QPushButton>
#include <QVBoxLayout>
#include <initializer_list>
#include <tuple>
#include <utility>

namespace vm {

// Creates the buttons top to bottom (that is also their tab order), each as wide as the other
// editors' menus so that the caption fits, and fixes the dialog to their size.
inline void AddMenuButtons(QDialog* dialog,
                           std::initializer_list<std::pair<QPushButton**, const char*>> buttons) {
    auto* layout = new QVBoxLayout(dialog);
    for (auto [slot, caption] : buttons) {
        auto* b = new QPushButton(QString::fromLatin1(caption), dialog);
        b->setMinimumWidth(200);
        layout->addWidget(b);
        *slot = b;
    }
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// A column of buttons, top to bottom (also their tab order), each with an object name; the
// dialog keeps its own size.
inline void AddNamedButtons(
    QDialog* dialog,
    std::initializer_list<std::tuple<QPushButton**, const char*, const char*>> buttons) {
    auto* layout = new QVBoxLayout(dialog);
    for (auto [slot, caption, name] : buttons) {
        auto* b = new QPushButton(QString::fromLatin1(caption), dialog);
        b->setObjectName(name);
        layout->addWidget(b);
        *slot = b;
    }
}

}  // namespace vm
