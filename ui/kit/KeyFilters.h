#pragma once

#include <functional>

class QLineEdit;

// Key filters bound to a box. Each typed character is handed to the box's filters in the order
// they were added, as a character code; a filter drops it by setting the code to 0 (and beeps),
// or replaces it by another code. Editing keys, Enter, Tab, Escape and Ctrl shortcuts are not
// typed characters and pass untouched.
// Text that reaches such a box other than by a key press (pasted by keys, the context menu or
// the Edit menu, dropped, or inserted by code) is handed to the same filters and the box's own
// length one character at a time, as if typed, the first replacing the selection. The box takes
// it only when no character is dropped or changed; otherwise it keeps its text, selection and
// undo history and one beep sounds. Text set from code (setText) is not judged.
using KeyFilter = std::function<void(QLineEdit* box, int& KeyAscii)>;
void AddKeyFilter(QLineEdit* box, KeyFilter filter);

// Digits, Backspace and one decimal separator of the user's locale (FilterDecimalKey).
void BindDecimalKeys(QLineEdit* box);
// Digits and Backspace (FilterDigitKey).
void BindDigitKeys(QLineEdit* box);
// Empties the box before its other filters judge a key, when all of its text is selected (or it
// is empty): typing over a selected "1.00" may then begin with the decimal separator.
void BindEmptyWhenAllSelected(QLineEdit* box);
// No more characters once the box holds maxLength and nothing is selected (LimitEntryLength).
void BindLengthLimit(QLineEdit* box, int maxLength);
