#pragma once

#include <QDialog>

class CLoadProfile;
class QLabel;
class QListWidget;
class QPushButton;

// The first step of adding a load: the list of the nine load kinds. OK asks the load profile to
// open the chosen kind's entry dialog, which adds the load itself.
class frmAddLoad : public QDialog {
    Q_OBJECT
public:
    frmAddLoad(CLoadProfile& profile, QWidget* owner);

    // Captions and the list; false (after reporting it) when the list could not be filled, and
    // the dialog is then not to be shown.
    bool Load();

    QListWidget* lstLoads() const { return m_lstLoads; }
    QPushButton* cmdOK() const { return m_cmdOK; }
    QPushButton* cmdCancel() const { return m_cmdCancel; }

public slots:
    void OK();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CLoadProfile& m_profile;
    QLabel* m_lblAvailLoads;
    QListWidget* m_lstLoads;
    QPushButton* m_cmdOK;
    QPushButton* m_cmdCancel;
};
