/*
 * Colours entry boxes, checks them for numbers and runs the folder picker, which a replacement can
 * take over. The colour is held twice on the box, in its palette for drawing and in a property for
 * reading back.
 */
#include "EntryBox.h"

#include "mdlFormat.h"
#include "mdlUtility.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QPalette>

namespace {

FolderPicker& Picker() {
    static FolderPicker picker;
    return picker;
}

QString SystemFolderPicker(QWidget* owner, const QString& title) {
    return QFileDialog::getExistingDirectory(owner, title, QString(), QFileDialog::ShowDirsOnly);
}

} // namespace

QColor BoxColourValue(BoxColour colour) {
    switch (colour) {
    case BoxColour::Failed:
        return QColor(255, 128, 128);
    case BoxColour::Disabled:
        return QColor(224, 224, 224);
    case BoxColour::Normal:
        break;
    }
    // The normal colour is read from the application palette at each call, so a box coloured
    // earlier keeps the old one until it is set again.
    return QApplication::palette().color(QPalette::Active, QPalette::Base);
}

void SetBoxColour(QLineEdit* box, BoxColour colour) {
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, BoxColourValue(colour));
    box->setPalette(palette);
    // Records the state itself, as the palette colour cannot be mapped back reliably: the normal
    // colour depends on the application's palette.
    box->setProperty("boxColour", static_cast<int>(colour));
}

BoxColour GetBoxColour(const QLineEdit* box) {
    const QVariant v = box->property("boxColour");
    return v.isValid() ? static_cast<BoxColour>(v.toInt()) : BoxColour::Normal;
}

bool CheckNumericEntry(QLineEdit* box) {
    if (!box)
        return true;
    const QString text = box->text();
    // Blank text passes. True means bad here, the reverse of an EntryCheck, where true means
    // passed.
    const bool bad = !text.isEmpty() && !TryParseNumber(text, nullptr);
    SetBoxColour(box, bad ? BoxColour::Failed : BoxColour::Normal);
    return bad;
}

void LimitEntryLength(QLineEdit* box, int lMaxLen, int& KeyAscii) {
    LimitEntryLengthKey(static_cast<int>(box->text().size()), static_cast<int>(box->selectedText().size()),
                        lMaxLen, KeyAscii);
}

void SelectAllText(QLineEdit* box) {
    // Focus comes first, so that nothing done on its arrival can undo the selection.
    box->setFocus(Qt::OtherFocusReason);
    box->setSelection(0, static_cast<int>(box->text().size()));
}

QString BrowseForFolder(QWidget* owner, const QString& sTitle) {
    const QString chosen = Picker() ? Picker()(owner, sTitle) : SystemFolderPicker(owner, sTitle);
    return TrimNull(chosen + QChar(0));
}

void SetFolderPicker(FolderPicker picker) {
    Picker() = std::move(picker);
}
