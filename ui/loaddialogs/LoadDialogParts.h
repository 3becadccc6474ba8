#pragma once

#include <QString>
#include <initializer_list>

class CLoad;
class CSpinButton;
class QBoxLayout;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

// Small pieces the load dialogs build their own controls from.

QLabel* NewLabel(QWidget* parent, const char* name, const QString& text = QString());
// An option added to the layout and the exclusive group.
QRadioButton* NewOption(QWidget* parent, const char* name, QBoxLayout* layout, QButtonGroup* group);
// Up-down arrows bound to the box, stepping by 1, with their range and first value (written into
// the box).
CSpinButton* NewSpinButton(QWidget* parent, const char* name, QLineEdit* box, int minimum, int maximum,
                           int value);
// The box with its arrows against its right edge, as a bound up-down sits.
QWidget* BoxWithSpinButton(QWidget* parent, QLineEdit* box, CSpinButton* spin);

// The caption of a label, button or frame.
void SetCaption(QWidget* control, const QString& text);
// The Tab order through the controls as listed.
void SetTabChain(std::initializer_list<QWidget*> controls);

// Key filter: digits and Backspace, and no "0" while the box is blank.
void RefuseLeadingZeroDigits(QLineEdit* box, int& KeyAscii);

// The fields every load has, but its ID.
void CopyFrameFields(const CLoad& from, CLoad& to);
