#pragma once

#include <QColor>
#include <QString>
#include <functional>

class QLineEdit;
class QWidget;

// The colours an entry box takes: light red for a failed entry, the window background for a
// passed one, light grey for one that a rule disables.
enum class BoxColour { Normal, Failed, Disabled };
QColor BoxColourValue(BoxColour colour);
void SetBoxColour(QLineEdit* box, BoxColour colour);
BoxColour GetBoxColour(const QLineEdit* box);

// True when the entry is bad (not empty and not a number); colours the box accordingly.
bool CheckNumericEntry(QLineEdit* box);

// Drops the key (with a beep) when the box is full, nothing is selected and the key is not Backspace.
void LimitEntryLength(QLineEdit* box, int lMaxLen, int& KeyAscii);

// Focus to the box with all its text selected.
void SelectAllText(QLineEdit* box);

// The folder picker: the chosen folder, or "" when cancelled. Tests replace the picker.
using FolderPicker = std::function<QString(QWidget* owner, const QString& title)>;
QString BrowseForFolder(QWidget* owner, const QString& sTitle);
void SetFolderPicker(FolderPicker picker);
