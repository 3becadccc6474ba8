#pragma once

#include <QString>
#include <Qt>
#include <functional>

class QLineEdit;
class QWidget;

// The check that runs when the focus is about to leave a box, and that can keep the focus in it.
//
// It runs before the focus moves to a control whose "causes validation" switch is on (the
// default): on a mouse press on that control, on Tab and Shift+Tab towards it, on its access key,
// and on Enter in a dialog whose default button it is. A refused move keeps the focus in the box
// and the press, key or click never reaches the other control, so a button does not click.
// A press on a control that takes no focus (a label, a toolbar button) runs no check; a control
// whose switch was set explicitly (a spin button) takes part even without taking the focus.
// Focus moved from code runs no check.
//
// Tests must send mouse events through the window, as the system does: define
// QTEST_QPA_MOUSE_HANDLING before including <QtTest>.

// Access keys: a letter that a menu title and a button of the same window both claim (the
// load-profile panel's "&Edit..." and "Delete S&tep" beside the Edit and Tools menus) would be
// ambiguous, and Qt then fires neither. The rule: the menu title wins on every panel. The button
// keeps its caption, underline included, but lets go of the letter as it is shown, so the key
// opens the menu; the button is reached by the mouse, Tab and Space. Letters that no menu title
// claims stay with their buttons. Installed once for the application by the main window.
void InstallAccessKeyRule();

// Returns true to let the focus go, false to keep it in the box. The check shows its own
// messages. An empty check removes the box's check.
using EntryCheck = std::function<bool()>;
void SetEntryCheck(QWidget* box, EntryCheck check);
bool HasEntryCheck(const QWidget* box);

// Runs the box's check now (true when it passes or the box has none).
bool RunEntryCheck(QWidget* box);
// Runs the check of the box that has the focus, as a command that leaves the box would.
bool CheckFocusedBox();

// The "causes validation" switch of a control (on unless switched off).
void SetCausesValidation(QWidget* control, bool on);
bool CausesValidation(const QWidget* control);

// True for the reasons that mean the user left the box. The focus also goes when a message box,
// a menu or a popup opens; rules for leaving a box must not run then, or error boxes nest.
bool IsLeaveTheBoxReason(Qt::FocusReason reason);

// Runs the handler each time the focus leaves the box for a leave-the-box reason.
void OnLeaveBox(QWidget* box, std::function<void()> handler);

// The refusal of an entry: the error box with the message, the box turned light red, a beep.
void RefuseEntry(QLineEdit* box, const QString& message);
