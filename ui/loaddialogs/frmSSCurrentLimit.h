#pragma once

#include <QDialog>

class frmMtrLoad;
class QLabel;
class QLineEdit;
class QPushButton;

// The current limit of a solid-state starter, in percent of the running current, for the motor
// dialog that opened it. Only a limit from 100 to 600 is taken; a refused one turns the box
// light red without a message.
class frmSSCurrentLimit : public QDialog {
    Q_OBJECT
public:
    static constexpr qint32 kLowerLimit = 100;
    static constexpr qint32 kUpperLimit = 600;

    explicit frmSSCurrentLimit(QWidget* owner);

    // The motor dialog whose limit is edited; its limit goes into the box.
    void SetParentForm(frmMtrLoad* InputForm);
    frmMtrLoad* ParentForm() const { return m_parentForm; }

    QLabel* lblQuery() const { return m_lblQuery; }
    QLineEdit* txtCurrentLimit() const { return m_txtCurrentLimit; }
    QLabel* lblLimits() const { return m_lblLimits; }
    QPushButton* cmdOK() const { return m_cmdOK; }
    QPushButton* cmdCancel() const { return m_cmdCancel; }

public slots:
    void OK();
    void Cancel();

protected:
    // The limit is what the dialog asks for: it opens with the box's text selected.
    void showEvent(QShowEvent* event) override;

private:
    // The entry test: true when the box holds a whole number from 100 to 600.
    bool LimitAccepted();

    frmMtrLoad* m_parentForm = nullptr;
    QLabel* m_lblQuery;
    QLineEdit* m_txtCurrentLimit;
    QLabel* m_lblLimits;
    QPushButton* m_cmdOK;
    QPushButton* m_cmdCancel;
};
