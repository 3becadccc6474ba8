/*
 * Creates number boxes and spin arrows through Named, so both can be found by object name; the box
 * must exist first, since SpinFor takes it as the buddy.
 */
#include "NamedControls.h"

#include "CSpinButton.h"
#include "Twips.h"

#include <QLineEdit>

QLineEdit* NumberBox(const char* name, QWidget* parent, double widthTwips) {
    auto* box = Named<QLineEdit>(name, parent);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A negative width counts as none too.
    if (widthTwips > 0)
        box->setFixedWidth(TwipsToPixelsX(widthTwips, parent));
    return box;
}

CSpinButton* SpinFor(const char* name, QLineEdit* box, int minimum, int maximum, int step, QWidget* parent) {
    auto* spin = Named<CSpinButton>(name, parent);
    spin->SetBuddy(box);
    spin->SetRange(minimum, maximum);
    spin->SetIncrement(step);
    return spin;
}
