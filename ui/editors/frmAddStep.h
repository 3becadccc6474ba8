#pragma once

#include "CStepDialog.h"

class panLoadProfile;

// Adds a load step at a chosen position with its voltage dip and description, and shows it on
// the load-profile panel.
class frmAddStep : public CStepDialog {
    Q_OBJECT
public:
    frmAddStep(IMainWindowLinks& links, panLoadProfile& panel, QWidget* owner);

    QLineEdit* txtStepNum() const { return m_txtStepNum; }
    CSpinButton* updStepNum() const { return m_updStepNum; }
    QLineEdit* txtDecription() const { return DescriptionBox(); }

protected:
    void Apply(qint32 dip) override;
    QString FailureLine() const override { return QStringLiteral("Unable to create the load step."); }

private:
    panLoadProfile& m_panel;
    QLineEdit* m_txtStepNum;
    CSpinButton* m_updStepNum;
};
