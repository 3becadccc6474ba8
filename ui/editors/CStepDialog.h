#pragma once

#include <QDialog>

class CSpinButton;
class IMainWindowLinks;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;

// What the add-step and edit-step dialogs share: the voltage-dip box with its spin button held
// to 5 % .. the power system's maximum dip, its range text, the description box and the OK flow
// that refuses a dip above the power system's limit and reports the model's refusals.
class CStepDialog : public QDialog {
    Q_OBJECT
public:
    QLineEdit* txtDefaultMaxVoltDip() const { return m_txtDefaultMaxVoltDip; }
    CSpinButton* updDefaultMaxVoltDip() const { return m_updDefaultMaxVoltDip; }
    QLabel* lblRange() const { return m_lblRange; }
    QLineEdit* DescriptionBox() const { return m_description; }
    QPushButton* cmdOK() const { return m_cmdOK; }
    QPushButton* cmdCancel() const { return m_cmdCancel; }

public slots:
    void OK();

protected:
    CStepDialog(IMainWindowLinks& links, const char* descriptionName, QWidget* owner);

    IMainWindowLinks& Links() const { return m_links; }
    QFormLayout* Form() const { return m_form; }
    // Puts the step-number row (label and field) at the top of the form.
    void AddStepRow(QLabel* label, QWidget* field);

    // Carries out the dialog's change with the accepted dip; raises the model's refusals.
    virtual void Apply(qint32 dip) = 0;
    // The last line of an error report ("Unable to create the load step.").
    virtual QString FailureLine() const = 0;

    void showEvent(QShowEvent* event) override;

private:
    IMainWindowLinks& m_links;
    bool m_activated = false;
    QFormLayout* m_form;
    QLabel* m_lblMaxVoltDip;
    QLineEdit* m_txtDefaultMaxVoltDip;
    CSpinButton* m_updDefaultMaxVoltDip;
    QLabel* m_lblRange;
    QLabel* m_lblDescription;
    QLineEdit* m_description;
    QPushButton* m_cmdOK;
    QPushButton* m_cmdCancel;
};
