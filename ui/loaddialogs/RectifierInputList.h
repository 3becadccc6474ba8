#pragma once

#include <QtGlobal>
#include <initializer_list>

class QComboBox;
class QWidget;

// The rectifier input types that the UPS and VFD dialogs offer, in this order: "6 pulse" (1),
// "12 pulse" (2), ">12 pulse" (3), "Active" (4), each entry carrying its code. The first is selected.
void FillInputTypes(QComboBox* cboType);
// Selects the first entry whose code is lCode; with none, the selection stays as it was.
void SelectInputType(QComboBox* cboType, qint32 lCode);
// The code of the selected entry; 0 when none is selected.
qint32 SelectedInputType(const QComboBox* cboType);

// Switches a group of controls on or off as the dialogs' rules do: enabled or disabled, and its
// text boxes and lists on the window background or on light grey. Texts are left as they are.
void SwitchControlGroup(std::initializer_list<QWidget*> controls, bool on);
