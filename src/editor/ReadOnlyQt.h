// How the editors' views show a field that cannot be edited: read-only, on the window's colour
// rather than the white of a field to type into, and left out of the Tab order (a click still
// lets the author select and copy its text).
#pragma once

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace vm {

template <class Field>
void SetReadOnlyLook(Field* field, bool readOnly) {
    field->setReadOnly(readOnly);
    field->setFocusPolicy(readOnly ? Qt::ClickFocus : Qt::StrongFocus);
    const QPalette standard = QApplication::palette(field);
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, standard.color(readOnly ? QPalette::Window : QPalette::Base));
    field->setPalette(palette);
}

}  // namespace vm
