/*
 * Checks which file names a help file object accepts and how it turns show and close requests into
 * calls to a help engine. The names refer to real files in a temporary folder, made once by
 * initTestCase(). A recording function stands in for the engine where the calls themselves are
 * checked, and cleanup() removes it after each test.
 */
#include "CError.h"
#include "clsTMX_HelpFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class tst_clsTMX_HelpFile : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void refusedNameKeepsTheStoredOne_data();
    void refusedNameKeepsTheStoredOne();
    void existingFileStoredUnchanged();
    void engineCommands_data();
    void engineCommands();
    void desktopEngineRefusesNoFile();

private:
    QTemporaryDir m_dir;
    QString m_help;
};

namespace {
// One engine call, with the fields in the order of the engine's arguments, because the recorder
// fills it by position.
struct Call {
    QString file;
    quintptr window;
    quint32 command;
    quintptr data;
};
} // namespace

void tst_clsTMX_HelpFile::initTestCase() {
    QVERIFY(m_dir.isValid());
    m_help = m_dir.filePath("Helpfile.hlp");
    // Opening for writing creates empty files, which is enough because the tests never need their
    // content.
    for (const QString& name : {m_help, m_dir.filePath(".hidden.hlp")}) {
        QFile f(name);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // The folder stays empty, so "APHelp/Helpfile.hlp" is a missing file in an existing folder and
    // "APHelp" is a name that is not a file.
    QVERIFY(QDir(m_dir.path()).mkdir("APHelp"));
}

void tst_clsTMX_HelpFile::cleanup() {
    // The recorder captures local variables of engineCommands() by reference, so it must not stay
    // installed once that slot has returned.
    SetHelpEngine({});
}

void tst_clsTMX_HelpFile::refusedNameKeepsTheStoredOne_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("missing file") << "APHelp/Helpfile.hlp";
    QTest::newRow("folder") << "APHelp";
    QTest::newRow("hidden file") << ".hidden.hlp";
    // The pattern would match Helpfile.hlp if it were expanded, so a refusal shows that it is
    // taken literally.
    QTest::newRow("pattern is not expanded") << "*.hlp";
    QTest::newRow("empty") << "";
}

void tst_clsTMX_HelpFile::refusedNameKeepsTheStoredOne() {
    QFETCH(QString, name);
    clsTMX_HelpFile help;
    help.SetFilename(m_help);
    try {
        // An empty name is passed on as it is, since filePath() would turn it into the path of the
        // folder and repeat the folder case.
        help.SetFilename(name.isEmpty() ? name : m_dir.filePath(name));
        QFAIL("accepted");
    } catch (const CError& e) {
        QCOMPARE(e.Number(), ObjectError(1103));
        QCOMPARE(e.Source(), QString("Filename <property let> --- clsTMX_HelpFile"));
        QCOMPARE(e.Description(), QString("Help file not found."));
    }
    QCOMPARE(help.Filename(), m_help);
}

void tst_clsTMX_HelpFile::existingFileStoredUnchanged() {
    clsTMX_HelpFile help;
    QCOMPARE(help.Filename(), QString());
    QCOMPARE(help.RequestingWindow(), quintptr(0));
    // This leads to the same file as m_help by a detour. It must come back with the detour intact,
    // so the name is checked but not normalised.
    const QString roundabout = m_dir.path() + "/APHelp/../Helpfile.hlp";
    help.SetFilename(roundabout);
    QCOMPARE(help.Filename(), roundabout);
}

// Covers showing and closing, each with an engine that accepts and one that refuses. When number
// is 0 no error is expected and the source and description go unused.
void tst_clsTMX_HelpFile::engineCommands_data() {
    QTest::addColumn<bool>("show");
    QTest::addColumn<bool>("refuse");
    QTest::addColumn<quint32>("command");
    QTest::addColumn<qint32>("number");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("description");
    QTest::newRow("show") << true << false << HelpCommand::HELP_FINDER << 0 << ""
                          << "";
    QTest::newRow("show refused") << true << true << HelpCommand::HELP_FINDER << ObjectError(1102)
                                  << "clsTMX_HelpFile.ShowHelp"
                                  << "Unable to display requested help window.";
    QTest::newRow("close") << false << false << HelpCommand::HELP_QUIT << 0 << ""
                           << "";
    QTest::newRow("close refused") << false << true << HelpCommand::HELP_QUIT << ObjectError(1101)
                                   << "CloseFile <sub> --- clsTMX_HelpFile"
                                   << "Unable to close help file window.";
}

void tst_clsTMX_HelpFile::engineCommands() {
    QFETCH(bool, show);
    QFETCH(bool, refuse);
    QFETCH(quint32, command);
    QFETCH(qint32, number);
    QFETCH(QString, source);
    QFETCH(QString, description);

    QList<Call> calls;
    SetHelpEngine([&](const QString& file, quintptr window, quint32 cmd, quintptr data) {
        calls.append({file, window, cmd, data});
        // Returning false is how the engine reports a refusal, which the help object must turn
        // into an error.
        return !refuse;
    });
    clsTMX_HelpFile help;
    help.SetFilename(m_help);
    help.SetRequestingWindow(0x5a17);
    qint32 raised = 0;
    try {
        show ? help.ShowHelp() : help.CloseFile();
    } catch (const CError& e) {
        raised = e.Number();
        QCOMPARE(e.Source(), source);
        QCOMPARE(e.Description(), description);
    }
    // Compared outside the handler so that a refusal raising no error is caught too: raised would
    // still be 0.
    QCOMPARE(raised, number);
    // One request makes exactly one engine call, refused or not, so there is no retry.
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls[0].file, m_help);
    QCOMPARE(calls[0].window, quintptr(0x5a17));
    QCOMPARE(calls[0].command, command);
    QCOMPARE(calls[0].data, quintptr(0));
}

void tst_clsTMX_HelpFile::desktopEngineRefusesNoFile() {
    // With no help file beside the program the name stays empty: Help Topics then reports the
    // failure instead of asking the desktop to open nothing.
    clsTMX_HelpFile help;
    try {
        help.ShowHelp();
        QFAIL("shown");
    } catch (const CError& e) {
        QCOMPARE(e.Number(), ObjectError(1102));
    }
    // Closing with the same empty name must not raise an error, as an exception leaving the slot
    // would fail the test.
    help.CloseFile();
}

QTEST_GUILESS_MAIN(tst_clsTMX_HelpFile)
#include "tst_clsTMX_HelpFile.moc"
