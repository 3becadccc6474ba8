/*
 * Collects diagnostic messages in one hidden window and, on request, in a file. InstallAsLogSink
 * routes logged text through Load, which creates the window when there is none, to LogMessage.
 * That adds the text to a kept string and to the text box and, while the check box is on, passes
 * the entry to AppendToLogFile, which tries each folder until one takes the bytes. The static
 * functions share the window pointer and the folder override.
 */
#include "frmErrLog.h"

#include "CError.h"
#include "Twips.h"
#include "mdlAnsiText.h"
#include "mdlLog.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// QPointer turns null by itself when the window is deleted, so Loaded and Load never return a
// dangling pointer.
QPointer<frmErrLog>& Window() {
    static QPointer<frmErrLog> window;
    return window;
}

QStringList& FolderOverride() {
    static QStringList folders;
    return folders;
}

// A folder that cannot be made, a file that cannot be opened and a short write or failed flush all
// return false, which sends the caller to its next folder.
bool AppendBytes(const QString& folder, const QByteArray& bytes) {
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return false;
    QFile file(QDir(folder).filePath(QStringLiteral("err.log")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    file.close();
    return written;
}

} // namespace

frmErrLog::frmErrLog(QWidget* parent)
    : QWidget(parent, Qt::Window), txtLog(new QPlainTextEdit(this)),
      chkLogFile(new QCheckBox("Log to File", this)), cmdPrint(new QPushButton("&Print", this)),
      cmdSave(new QPushButton("&Save", this)), cmdClear(new QPushButton("&Clear Log", this)),
      cmdExit(new QPushButton("E&xit", this)) {
    setWindowTitle(QStringLiteral("Error/Debug Log"));
    resize(TwipsToPixels(6525, 7650, this));
    txtLog->setReadOnly(true);
    txtLog->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtLog->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtLog->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    cmdPrint->setEnabled(false);
    cmdSave->setEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(TwipsToPixelsX(180, this), TwipsToPixelsY(240, this),
                               TwipsToPixelsX(180, this), TwipsToPixelsY(180, this));
    layout->addWidget(txtLog, 1);
    layout->addWidget(chkLogFile);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {cmdPrint, cmdSave, cmdClear, cmdExit})
        buttons->addWidget(button);
    layout->addLayout(buttons);

    connect(cmdClear, &QPushButton::clicked, this, &frmErrLog::ClearLog);
    // The pointer is cleared before deleteLater, since the window lives on until the event loop
    // deletes it and a message logged meanwhile must not go to it.
    connect(cmdExit, &QPushButton::clicked, this, [this] {
        // The window goes once its button has finished with it; the next message loads a new one.
        if (Window() == this)
            Window() = nullptr;
        hide();
        deleteLater();
    });
}

void frmErrLog::LogMessage(const QString& text) {
    m_sLog += text + kCrLf;
    // Text is inserted at the cursor, so the cursor has to be at the end first.
    txtLog->moveCursor(QTextCursor::End);
    txtLog->insertPlainText(text + QLatin1Char('\n'));
    if (chkLogFile->isChecked())
        AppendToLogFile(text + kCrLf);
}

void frmErrLog::AppendToLogFile(const QString& text) {
    // Each entry ends with an empty line: the message brings its own CR LF.
    const QByteArray bytes = ToAnsiText(text + kCrLf);
    for (const QString& folder : LogFolders()) {
        if (AppendBytes(folder, bytes))
            return;
    }
    throw CError(75, QStringLiteral("frmErrLog::AppendToLogFile"), QStringLiteral("Path/File access error"));
}

void frmErrLog::ClearLog() {
    m_sLog.clear();
    txtLog->clear();
}

frmErrLog* frmErrLog::Loaded() {
    return Window();
}

frmErrLog* frmErrLog::Load() {
    if (!Window())
        Window() = new frmErrLog;
    return Window();
}

void frmErrLog::Unload() {
    // Deleting a null pointer does nothing, so this may be called when no window was loaded.
    delete Window().data();
}

void frmErrLog::InstallAsLogSink() {
    SetLogSink([](const QString& text) {
        if (qobject_cast<QApplication*>(QCoreApplication::instance()))
            Load()->LogMessage(text);
    });
    // Once the application is gone no window can hold the lines; they are kept in memory.
    if (QCoreApplication* app = QCoreApplication::instance())
        QObject::connect(app, &QObject::destroyed, [] { SetLogSink({}); });
    // The waiting lines are copied and the store emptied before the replay, so none is replayed
    // twice.
    const QStringList pending = PendingLogLines();
    ClearPendingLogLines();
    for (const QString& line : pending)
        Load()->LogMessage(line);
}

void frmErrLog::SetLogFolders(const QStringList& folders) {
    FolderOverride() = folders;
}

QStringList frmErrLog::LogFolders() {
    if (!FolderOverride().isEmpty())
        return FolderOverride();
    return {QCoreApplication::applicationDirPath(),
            QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)};
}
