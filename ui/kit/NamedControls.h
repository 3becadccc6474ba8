#pragma once

#include <QString>

class CSpinButton;
class QLineEdit;
class QWidget;

// Controls made with their object names, by which tests and the windows' own rules find them.
template <typename T> T* Named(const char* name, QWidget* parent) {
    auto* control = new T(parent);
    control->setObjectName(QLatin1String(name));
    return control;
}

// A right-aligned box for a number; a width in twips of 0 leaves the width to the layout.
QLineEdit* NumberBox(const char* name, QWidget* parent, double widthTwips = 0);

// Up-down arrows bound to the box, with their range and step.
CSpinButton* SpinFor(const char* name, QLineEdit* box, int minimum, int maximum, int step, QWidget* parent);
