/*
 * Extends the shared step dialog with a step number and adds the new step to the load profile. The
 * constructor proposes the position after the last step, the power system's dip limit and a
 * description made from the number. When the base class's OK has accepted the dip, Apply adds the
 * step to the model and has the panel show it.
 */
#include "frmAddStep.h"

#include "CLoadProfile.h"
#include "CPwrSys.h"
#include "CSpinButton.h"
#include "IMainWindowLinks.h"
#include "KeyFilters.h"
#include "mdlFormat.h"
#include "mdlResources.h"
#include "panLoadProfile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

frmAddStep::frmAddStep(IMainWindowLinks& links, panLoadProfile& panel, QWidget* owner)
    : CStepDialog(links, "txtDecription", owner), m_panel(panel), m_txtStepNum(new QLineEdit(this)),
      m_updStepNum(new CSpinButton(this)) {
    setObjectName(QStringLiteral("frmAddStep"));
    auto* lblStepNumber = new QLabel(this);
    lblStepNumber->setObjectName(QStringLiteral("lblStepNumber"));
    m_txtStepNum->setObjectName(QStringLiteral("txtStepNum"));
    m_updStepNum->setObjectName(QStringLiteral("updStepNum"));
    // Box and spin button go into one widget because AddStepRow takes a single field.
    auto* row = new QWidget(this);
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(0); // the spin button against its box
    rowLayout->addWidget(m_txtStepNum);
    rowLayout->addWidget(m_updStepNum);
    rowLayout->addStretch();
    AddStepRow(lblStepNumber, row);
    setTabOrder(m_txtStepNum, txtDefaultMaxVoltDip());

    // Only the spin button changes the step number.
    m_txtStepNum->setAlignment(Qt::AlignRight);
    m_txtStepNum->setReadOnly(true);
    BindDigitKeys(m_txtStepNum);
    BindLengthLimit(m_txtStepNum, 3);
    m_updStepNum->SetBuddy(m_txtStepNum);

    try {
        setWindowTitle(LoadResString(170));
        lblStepNumber->setText(LoadResString(171));
    } catch (...) {
    }
    // One past the last step, which appends. With 4 steps the box starts at 5 and the spin button
    // runs from 1 to 5; with none, both ends are 1.
    const qint32 next = links.LoadProfile().NumLoadSteps() + 1;
    m_txtStepNum->setText(QString::number(next));
    txtDefaultMaxVoltDip()->setText(QString::number(links.PowerSystem().MaxVoltageDip()));
    // Made once: choosing another position later does not rename the step.
    DescriptionBox()->setText(QStringLiteral("Load Step #") + m_txtStepNum->text());
    m_updStepNum->SetRange(1, next);
}

void frmAddStep::Apply(qint32 dip) {
    const qint32 n = RoundToLong(ParseNumber(m_txtStepNum->text(), QStringLiteral("frmAddStep::OK")),
                                 QStringLiteral("frmAddStep::OK"));
    // The model goes first, since the panel needs the id it returns. A CError from here is
    // reported by CStepDialog::OK.
    const qint32 id = Links().LoadProfile().AddLoadStep(DescriptionBox()->text(), dip, n);
    m_panel.DisplayNewStep(n, id);
}
