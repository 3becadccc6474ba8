/*
 * Switches option buttons from code and reports a selection through toggled, acting only on the
 * change to on.
 */
#include "OptionButtons.h"

#include <QAbstractButton>
#include <QButtonGroup>

void SetOptionChecked(QAbstractButton* button, bool on) {
    if (on || !button->isChecked()) {
        button->setChecked(on);
        return;
    }
    // An exclusive group or an auto-exclusive button ignores setChecked(false) on its checked
    // button, so both rules are lifted for that call and then put back as found.
    QButtonGroup* group = button->group();
    const bool groupExclusive = group && group->exclusive();
    const bool autoExclusive = button->autoExclusive();
    if (groupExclusive)
        group->setExclusive(false);
    button->setAutoExclusive(false);
    button->setChecked(false);
    button->setAutoExclusive(autoExclusive);
    if (groupExclusive)
        group->setExclusive(true);
}

void OnOptionSelected(QAbstractButton* option, std::function<void()> handler) {
    QObject::connect(option, &QAbstractButton::toggled, option, [handler = std::move(handler)](bool on) {
        if (on)
            handler();
    });
}
