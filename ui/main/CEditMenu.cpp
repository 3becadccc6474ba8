/*
 * Carries out cut, copy and paste on whichever text widget was set last, and tells whether each
 * command is possible. The setters store the widget in one shared pointer. The commands fetch it
 * through RequireTarget and hand a small lambda to Apply, which finds the real widget type; those
 * that would change the text test for read-only first.
 */
#include "CEditMenu.h"

#include "CError.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// An unknown kind of widget counts as read-only, so Cut and Paste leave it alone.
bool IsReadOnly(const QWidget* box) {
    if (const auto* line = qobject_cast<const QLineEdit*>(box))
        return line->isReadOnly();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(box))
        return plain->isReadOnly();
    if (const auto* rich = qobject_cast<const QTextEdit*>(box))
        return rich->isReadOnly();
    return true;
}

bool HasSelection(const QWidget* box) {
    if (const auto* line = qobject_cast<const QLineEdit*>(box))
        return line->hasSelectedText();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(box))
        return plain->textCursor().hasSelection();
    if (const auto* rich = qobject_cast<const QTextEdit*>(box))
        return rich->textCursor().hasSelection();
    return false;
}

// The three widget classes share no base class that offers cut, copy and paste, so the generic
// lambda is compiled once for each and the casts pick the one to run. Any other widget is passed
// over.
template <typename Action> void Apply(QWidget* box, Action action) {
    if (auto* line = qobject_cast<QLineEdit*>(box))
        action(line);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(box))
        action(plain);
    else if (auto* rich = qobject_cast<QTextEdit*>(box))
        action(rich);
}

} // namespace

void CEditMenu::SetActiveTextBox(QLineEdit* txtBox) {
    m_oTarget = txtBox;
}

void CEditMenu::SetActiveTextBox(QPlainTextEdit* txtBox) {
    m_oTarget = txtBox;
}

void CEditMenu::SetActiveTextBox(QTextEdit* txtBox) {
    m_oTarget = txtBox;
}

void CEditMenu::SetActiveRTFBox(QTextEdit* rtfBox) {
    m_oTarget = rtfBox;
}

QWidget* CEditMenu::RequireTarget(const char* member) const {
    // The QPointer turns null by itself when the widget is destroyed, so a box that has gone ends
    // here and not in a dangling pointer.
    if (!m_oTarget)
        throw CError(91, QStringLiteral("CEditMenu::") + QLatin1String(member),
                     QStringLiteral("Object variable or With block variable not set"));
    return m_oTarget;
}

// Called from code, the widgets' own cut and paste would change a read-only box.
void CEditMenu::Cut() {
    QWidget* box = RequireTarget("Cut");
    if (!IsReadOnly(box))
        Apply(box, [](auto* b) { b->cut(); });
}

void CEditMenu::Copy() {
    Apply(RequireTarget("Copy"), [](auto* b) { b->copy(); });
}

void CEditMenu::Paste() {
    QWidget* box = RequireTarget("Paste");
    if (!IsReadOnly(box))
        Apply(box, [](auto* b) { b->paste(); });
}

bool CEditMenu::CanCut() const {
    const QWidget* box = RequireTarget("CanCut");
    return HasSelection(box) && !IsReadOnly(box);
}

bool CEditMenu::CanCopy() const {
    return HasSelection(RequireTarget("CanCopy"));
}

bool CEditMenu::CanPaste() const {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText();
}
