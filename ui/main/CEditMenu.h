#pragma once

#include <QPointer>
#include <QWidget>

class QLineEdit;
class QPlainTextEdit;
class QTextEdit;

// Cut, Copy and Paste of the Edit menu on the text box or rich-text box handed over last.
// A read-only box is never changed: Cut and Paste leave it as it is.
// Without a target (none handed over, or it has gone) the commands and the Can tests raise
// error 91.
class CEditMenu {
public:
    void SetActiveTextBox(QLineEdit* txtBox);
    void SetActiveTextBox(QPlainTextEdit* txtBox);
    void SetActiveTextBox(QTextEdit* txtBox);
    void SetActiveRTFBox(QTextEdit* rtfBox);

    void Cut();
    void Copy();
    void Paste();

    bool CanCut() const;   // text selected and the box not read-only
    bool CanCopy() const;  // text selected
    bool CanPaste() const; // the clipboard offers text; the target is not looked at

    QWidget* Target() const { return m_oTarget; }

private:
    QWidget* RequireTarget(const char* member) const;

    QPointer<QWidget> m_oTarget;
};
