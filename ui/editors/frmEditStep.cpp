#include "frmEditStep.h"

#include "CError.h"
#include "CLoadStep.h"
#include "mdlResources.h"

#include <QLabel>
#include <QLineEdit>

frmEditStep::frmEditStep(IMainWindowLinks& links, QWidget* owner)
    : CStepDialog(links, "txtDescription", owner), m_lblStepNum(new QLabel(this)) {
    setObjectName(QStringLiteral("frmEditStep"));
    setWindowTitle(QStringLiteral("Edit Load Step"));
    auto* lblStepNumber = new QLabel(this);
    lblStepNumber->setObjectName(QStringLiteral("lblStepNumber"));
    m_lblStepNum->setObjectName(QStringLiteral("lblStepNum"));
    m_lblStepNum->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    AddStepRow(lblStepNumber, m_lblStepNum);
    try {
        lblStepNumber->setText(LoadResString(171));
    } catch (...) {
    }
}

void frmEditStep::SetStepNum(qint32 lStepNum) {
    m_lblStepNum->setText(QString::number(lStepNum));
}

void frmEditStep::SetDescription(const QString& sDescription) {
    // A longer description read from a project file is shown whole, not cut.
    DescriptionBox()->setMaxLength(qMax(32, static_cast<int>(sDescription.size())));
    DescriptionBox()->setText(sDescription);
}

void frmEditStep::SetMaxVoltDip(qint32 lMaxVoltDip) {
    // As stored, also above today's power-system limit: OK then asks for a lower dip.
    txtDefaultMaxVoltDip()->setText(QString::number(lMaxVoltDip));
}

void frmEditStep::Apply(qint32 dip) {
    if (!m_step)
        throw CError(91, QStringLiteral("frmEditStep::OK"),
                     QStringLiteral("Object variable or With block variable not set"));
    // The dip first: a refused dip leaves the step as it was, description included.
    m_step->SetMaxVoltageDipOverride(dip);
    m_step->SetDescription(DescriptionBox()->text());
}
