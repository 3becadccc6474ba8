#pragma once

#include <QStringList>
#include <QWidget>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;

// The diagnostic log: a window that is never shown, loaded hidden by the first logged message,
// that keeps the messages and, while "Log to File" is checked, appends each to err.log in the
// program's folder (in the user's data folder when the program's folder cannot be written).
class frmErrLog : public QWidget {
    Q_OBJECT
public:
    explicit frmErrLog(QWidget* parent = nullptr);

    // Appends the message and CR LF to the box, and to the log file while logging to file.
    // Raises CError 75 when no log file can be written; the message is kept in the box.
    void LogMessage(const QString& text);

    // The box's text as kept: each message followed by CR LF.
    QString LogText() const { return m_sLog; }

    QPlainTextEdit* txtLog;
    QCheckBox* chkLogFile;
    QPushButton* cmdPrint;
    QPushButton* cmdSave;
    QPushButton* cmdClear;
    QPushButton* cmdExit;

    // The one log window of the program: nullptr until loaded.
    static frmErrLog* Loaded();
    static frmErrLog* Load();
    static void Unload();

    // Makes the window the sink of LogMessage (mdlLog.h); lines logged before go to it.
    static void InstallAsLogSink();

    // The folders tried for err.log, in order; empty restores the program's folder and then
    // the user's data folder. Tests point it at temporary folders.
    static void SetLogFolders(const QStringList& folders);
    static QStringList LogFolders();

private:
    void AppendToLogFile(const QString& text);
    void ClearLog();

    QString m_sLog;
};
