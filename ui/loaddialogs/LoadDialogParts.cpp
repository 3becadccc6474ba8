/*
 * Builds and wires small controls for the load dialogs and holds a few rules they share. The
 * builder functions return raw pointers to widgets that live as long as their Qt parent. The rest
 * work on controls or loads handed in by the caller, and nothing is kept between calls.
 */
#include "LoadDialogParts.h"

#include "CLoad.h"
#include "CSpinButton.h"
#include "NamedControls.h"
#include "mdlBeep.h"
#include "mdlUtility.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

QLabel* NewLabel(QWidget* parent, const char* name, const QString& text) {
    auto* label = Named<QLabel>(name, parent);
    label->setText(text);
    return label;
}

QRadioButton* NewOption(QWidget* parent, const char* name, QBoxLayout* layout, QButtonGroup* group) {
    auto* option = Named<QRadioButton>(name, parent);
    layout->addWidget(option);
    group->addButton(option);
    return option;
}

CSpinButton* NewSpinButton(QWidget* parent, const char* name, QLineEdit* box, int minimum, int maximum,
                           int value) {
    CSpinButton* spin = SpinFor(name, box, minimum, maximum, 1, parent);
    spin->SetValue(value);
    return spin;
}

QWidget* BoxWithSpinButton(QWidget* parent, QLineEdit* box, CSpinButton* spin) {
    auto* pair = new QWidget(parent);
    auto* layout = new QHBoxLayout(pair);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Both controls leave their former parent for the pair, so they are placed, hidden and deleted
    // with it.
    box->setParent(pair);
    spin->setParent(pair);
    layout->addWidget(box);
    layout->addWidget(spin);
    return pair;
}

void SetCaption(QWidget* control, const QString& text) {
    // A control of another kind falls through all three casts and is left unchanged, without an
    // error.
    if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(text);
    else if (auto* frame = qobject_cast<QGroupBox*>(control))
        frame->setTitle(text);
}

void SetTabChain(std::initializer_list<QWidget*> controls) {
    const QWidget* previous = nullptr;
    for (QWidget* control : controls) {
        // Links neighbours pairwise: for A, B, C the calls are (A, B) and then (B, C). The first
        // control has no predecessor, and a list of one sets nothing.
        if (previous)
            QWidget::setTabOrder(const_cast<QWidget*>(previous), control);
        previous = control;
    }
}

void RefuseLeadingZeroDigits(QLineEdit* box, int& KeyAscii) {
    FilterDigitKey(box->text(), KeyAscii);
    // Tested after the digit filter, so only a key that passed it counts. In a blank box "0" is
    // swallowed with a beep; after "1" it is let through, giving "10".
    if (KeyAscii == '0' && TrimBlanks(box->text()).isEmpty()) {
        KeyAscii = 0;
        Beep();
    }
}

void CopyFrameFields(const CLoad& from, CLoad& to) {
    // Nothing is caught here: a setter that raises ends the copy, and the error goes to the
    // caller.
    to.SetName(from.name());
    to.SetDescription(from.Description());
    to.SetQuantity(from.Quantity());
    to.SetPhases(from.Phases());
}
