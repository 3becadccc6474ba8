#pragma once

#include <QDate>
#include <QDialog>

class QLabel;
class QPushButton;

// The about box: product and program version, the genset database's version, the build date,
// the copyright line and the legal warning, and a button that starts a system-information
// program.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* owner = nullptr);

    // Set by the opener from the application objects.
    void SetDatabaseVersion(const QString& version);
    void SetBuildDate(const QDate& date);
    void SetProgramVersion(const QString& version); // "major.minor.revision"; the build's by default

    // Starts the first system-information program found on the search path; says so when none
    // is found or it cannot be started.
    void StartSysInfo();

    // The programs StartSysInfo looks for, in order. Fixed: never read from settings.
    static QStringList SysInfoPrograms();
    static QString NoSysInfoMessage();

    QLabel* picIcon;
    QLabel* lblTitle;
    QLabel* lblVersion;
    QLabel* lblBuildDate;
    QLabel* lblCopyright;
    QLabel* lblDisclaimer;
    QPushButton* cmdOK;
    QPushButton* cmdSysInfo;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void LoadIcon();
};
