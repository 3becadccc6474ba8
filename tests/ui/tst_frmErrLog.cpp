/*
 * Drives the error log window through the process-wide log sink and checks its text, its buttons
 * and the err.log file it appends to. Each test starts with a fresh temporary folder as the only
 * log folder and no pending lines, then installs the window as the sink and logs through
 * LogMessage. The window, the sink and the folder list outlive a single test, so cleanup resets
 * all three.
 */
#include "CError.h"
#include "frmErrLog.h"
#include "mdlLog.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A file that cannot be opened reads as empty, so a log that was never written shows up as a
// failed comparison.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

class tst_frmErrLog : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void messagesKeptHidden();
    void logToFileAppends_data();
    void logToFileAppends();
    void unwritableLogNeverReachesQuietCallers();
    void exitDiscardsTheWindow();

private:
    // Replaced in init; destroying the old object removes its folder, so no err.log carries over
    // to the next test.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_frmErrLog::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    frmErrLog::SetLogFolders({m_dir->path()});
    // Lines logged without a sink are held and shown once a window takes over, so leftovers would
    // appear at the top of the next LogText.
    ClearPendingLogLines();
}

void tst_frmErrLog::cleanup() {
    frmErrLog::Unload();
    SetLogSink({});
    frmErrLog::SetLogFolders({});
}

// Lines logged before the window existed come first; nothing is shown; nothing goes to the file
// while "Log to File" is unchecked.
void tst_frmErrLog::messagesKeptHidden() {
    ::LogMessage("early");
    frmErrLog::InstallAsLogSink();
    ::LogMessage("CReport::BuildSizing\r\n-2147221504 : Invalid genset");
    ::LogMessage("second");
    frmErrLog* log = frmErrLog::Loaded();
    QVERIFY(log);
    QCOMPARE(log->LogText(),
             QString("early\r\nCReport::BuildSizing\r\n-2147221504 : Invalid genset\r\nsecond\r\n"));
    QVERIFY(!log->isVisible());
    QVERIFY(!log->chkLogFile->isChecked());
    QVERIFY(!QFile::exists(m_dir->filePath("err.log")));
    QVERIFY(!log->cmdPrint->isEnabled());
    QVERIFY(!log->cmdSave->isEnabled());
    log->cmdClear->click();
    QCOMPARE(log->LogText(), QString());
}

void tst_frmErrLog::logToFileAppends_data() {
    QTest::addColumn<bool>("primaryBlocked");
    QTest::newRow("the program's folder") << false;
    QTest::newRow("the next folder when that cannot be written") << true;
}

void tst_frmErrLog::logToFileAppends() {
    QFETCH(bool, primaryBlocked);
    const QString primary = m_dir->filePath("program");
    const QString fallback = m_dir->filePath("data");
    QVERIFY(QDir().mkpath(primary));
    if (primaryBlocked)
        QVERIFY(QDir().mkpath(primary + "/err.log")); // a folder where the file should be
    else
        WriteAll(primary + "/err.log", "earlier\r\n");
    frmErrLog::SetLogFolders({primary, fallback});
    frmErrLog::InstallAsLogSink();
    frmErrLog::Load()->chkLogFile->setChecked(true);

    ::LogMessage("Source\r\n5 : Invalid procedure call");

    // The file gets one more line end than the window: the entry's own "\r\n" is followed by an
    // empty line.
    const QByteArray entry = "Source\r\n5 : Invalid procedure call\r\n\r\n";
    if (primaryBlocked)
        QCOMPARE(ReadAll(fallback + "/err.log"), entry);
    else
        QCOMPARE(ReadAll(primary + "/err.log"), "earlier\r\n" + entry);
}

// LogMessage passes the failure on; LogMessageQuietly, used by the report builders, swallows it.
void tst_frmErrLog::unwritableLogNeverReachesQuietCallers() {
    // A folder named err.log cannot be opened as a file, and init set no second folder to fall
    // back on.
    QVERIFY(QDir().mkpath(m_dir->filePath("err.log")));
    frmErrLog::InstallAsLogSink();
    frmErrLog::Load()->chkLogFile->setChecked(true);
    try {
        ::LogMessage("first");
        QFAIL("an unwritable log file raised nothing");
    } catch (const CError& e) {
        QCOMPARE(e.Number(), 75);
    }
    LogMessageQuietly("second");
    // "first" is in the window although LogMessage threw, so a failed file write does not cost the
    // line on screen.
    QCOMPARE(frmErrLog::Loaded()->LogText(), QString("first\r\nsecond\r\n"));
}

void tst_frmErrLog::exitDiscardsTheWindow() {
    frmErrLog::InstallAsLogSink();
    ::LogMessage("first");
    QPointer<frmErrLog> old = frmErrLog::Loaded();
    old->chkLogFile->setChecked(true);
    old->cmdExit->click();
    QCOMPARE(frmErrLog::Loaded(), nullptr);
    // Loaded() is null at once, but the object itself may go later, so this waits while events are
    // processed.
    QTRY_VERIFY(old.isNull());
    ::LogMessage("second");
    // The sink survives the exit: the next message brings up a new window, without the old text or
    // the checked box.
    QCOMPARE(frmErrLog::Loaded()->LogText(), QString("second\r\n"));
    QVERIFY(!frmErrLog::Loaded()->chkLogFile->isChecked());
}

QTEST_MAIN(tst_frmErrLog)
#include "tst_frmErrLog.moc"
