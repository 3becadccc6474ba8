/*
 * Fills a list with rectifier input types and translates between its selection and the codes
 * stored as item data. The code, not the position, identifies an entry, so the texts and their
 * order can change without touching the lookups. A separate helper greys or restores a group of
 * controls.
 */
#include "RectifierInputList.h"

#include "EntryBox.h"
#include "RectifierInputCode.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPalette>

void FillInputTypes(QComboBox* cboType) {
    cboType->clear();
    cboType->addItem(QStringLiteral("6 pulse"), RectifierInputCode::SixPulse);
    cboType->addItem(QStringLiteral("12 pulse"), RectifierInputCode::TwelvePulse);
    cboType->addItem(QStringLiteral(">12 pulse"), RectifierInputCode::MoreThanTwelvePulse);
    cboType->addItem(QStringLiteral("Active"), RectifierInputCode::Active);
    cboType->setCurrentIndex(0);
}

void SelectInputType(QComboBox* cboType, qint32 lCode) {
    for (int i = 0; i < cboType->count(); ++i) {
        if (cboType->itemData(i).toInt() == lCode) {
            cboType->setCurrentIndex(i);
            return;
        }
    }
}

qint32 SelectedInputType(const QComboBox* cboType) {
    const int index = cboType->currentIndex();
    // An index of -1 means no selection; 0 is free for that because the codes start at 1.
    return index < 0 ? 0 : cboType->itemData(index).toInt();
}

void SwitchControlGroup(std::initializer_list<QWidget*> controls, bool on) {
    const BoxColour colour = on ? BoxColour::Normal : BoxColour::Disabled;
    for (QWidget* control : controls) {
        control->setEnabled(on);
        if (auto* box = qobject_cast<QLineEdit*>(control)) {
            SetBoxColour(box, colour);
        } else if (auto* list = qobject_cast<QComboBox*>(control)) {
            // Which of the two roles paints a list depends on the widget style, so both get the
            // colour.
            QPalette palette = list->palette();
            palette.setColor(QPalette::Base, BoxColourValue(colour));
            palette.setColor(QPalette::Button, BoxColourValue(colour));
            list->setPalette(palette);
        }
    }
}
