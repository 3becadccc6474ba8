#pragma once

#include "CStepDialog.h"

class CLoadStep;

// Changes the voltage dip and the description of an existing step.
class frmEditStep : public CStepDialog {
    Q_OBJECT
public:
    frmEditStep(IMainWindowLinks& links, QWidget* owner);

    void SetStepNum(qint32 lStepNum);
    void SetDescription(const QString& sDescription);
    void SetMaxVoltDip(qint32 lMaxVoltDip);
    // The step that OK writes to; not owned.
    void SetLoadStep(CLoadStep* step) { m_step = step; }

    QLabel* lblStepNum() const { return m_lblStepNum; }
    QLineEdit* txtDescription() const { return DescriptionBox(); }

protected:
    void Apply(qint32 dip) override;
    QString FailureLine() const override { return QStringLiteral("Unable to edit the load step."); }

private:
    CLoadStep* m_step = nullptr;
    QLabel* m_lblStepNum;
};
