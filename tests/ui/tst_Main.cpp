/*
 * Runs the whole program through Main() and judges it by its return value, the recorded message
 * boxes and what is left behind. The two failing starts must return 1 with a single box and no
 * main window. The normal run must return 0, and since Main() blocks until the window closes, a
 * timer set going beforehand does the checks inside and then closes it.
 */
#include "CMessageRecorder.h"
#include "MainWindowFixture.h"
#include "frmErrLog.h"
#include "frmMain.h"
#include "mdlLog.h"
#include "mdlMain.h"

#include <QTimer>

namespace {

bool OptionsWritten() {
    clsTMX_Registry reg;
    reg.SetSubKey("Software\\Corvane\\Ampello\\8.0.0\\Options");
    // Without this, asking about the key could create it. A missing key is then expected to
    // surface as a CError, which counts as not written.
    reg.SetAutoCreate(false);
    try {
        reg.OpenKey();
        const bool found = reg.Value("NumSets", clsTMX_Registry::rtNumber).isValid();
        reg.CloseKey();
        return found;
    } catch (const CError&) {
        return false;
    }
}

} // namespace

class tst_Main : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void missingDatabaseIsReported();
    void windowThatEndsItsStartUpIsReportedOnce();
    void runsUntilTheWindowCloses();
};

// The log sink and the changed flag are global, so they are reset here to keep one test from
// affecting the next.
void tst_Main::cleanup() {
    SetLogSink({});
    SetProjectChanged(false);
}

void tst_Main::missingDatabaseIsReported() {
    ProgramFolder folder;
    QVERIFY(QFile::remove(folder.DatabaseFile()));
    CMessageRecorder messages;
    QCOMPARE(Main(folder.Path()), 1);
    QCOMPARE(messages.Count(), 1);
    const MsgRequest box = messages.Last();
    QCOMPARE(box.title, QString("ERROR"));
    QCOMPARE(box.icon, MsgIcon::Stop);
    QCOMPARE(box.buttons, MsgButtons::OK);
    QVERIFY2(box.text.contains(QDir::toNativeSeparators(folder.DatabaseFile())), qPrintable(box.text));
    QVERIFY2(box.text.contains("Could not find file"), qPrintable(box.text));
    QVERIFY(frmMain::Instance() == nullptr);
    QVERIFY(gApp == nullptr);
    QVERIFY(!OptionsWritten()); // a failed start keeps the stored options
}

void tst_Main::windowThatEndsItsStartUpIsReportedOnce() {
    // The database opens but lacks a table, so the failure comes later than with a missing file,
    // while a panel is being set up.
    ProgramFolder folder({"DROP TABLE Connections"});
    QVERIFY(folder.IsValid());
    CMessageRecorder messages;
    QCOMPARE(Main(folder.Path()), 1);
    QCOMPARE(messages.Count(), 1);
    QCOMPARE(messages.Last().text, QString("Error initializing connection options in power system panel."));
    QCOMPARE(messages.Last().title, QString("ERROR"));
    QVERIFY(frmMain::Instance() == nullptr);
}

// The log and the beep are installed, the window runs the event loop, and once it has closed the
// log window is gone and the options are written.
void tst_Main::runsUntilTheWindowCloses() {
    ProgramFolder folder;
    QVERIFY(folder.IsValid());
    CMessageRecorder messages;
    bool sawWindow = false;
    bool logLoaded = false;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        frmMain* w = frmMain::Instance();
        // Early ticks can arrive before the window exists or is shown; they do nothing and the
        // next one, 10 ms later, looks again.
        if (!w || !w->isVisible())
            return;
        sawWindow = true;
        QCOMPARE(w->windowTitle(), QString("Corvane Ampello"));
        // Logging while the window is up shows that the sink leads to the log window, which has to
        // be loaded to hold the text.
        LogMessage("CReports::GensetReport\r\n5 : Invalid procedure call or argument");
        logLoaded = frmErrLog::Loaded() && frmErrLog::Loaded()->LogText().contains("CReports::GensetReport");
        w->close();
    });
    poll.start(10);
    QCOMPARE(Main(folder.Path()), 0);
    poll.stop();
    // The flags prove that the timer's checks were reached; a Main() that returned 0 without
    // showing a window would otherwise pass.
    QVERIFY(sawWindow);
    QVERIFY(logLoaded);
    QVERIFY(SystemBeepInstalled());
    QCOMPARE(messages.Count(), 0);
    QVERIFY(frmErrLog::Loaded() == nullptr);
    QVERIFY(frmMain::Instance() == nullptr);
    QVERIFY(OptionsWritten());
}

QTEST_MAIN(tst_Main)
#include "tst_Main.moc"
