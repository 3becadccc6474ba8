/*
 * Exercises ComposeMailWithAttachment against a shell script named xdg-email, placed in a
 * temporary bin folder that the test puts at the front of PATH. The call returns at once and its
 * verdict arrives later through a callback, so the tests run the event loop until the verdict list
 * fills. The script's log then shows exactly which arguments reached it. PATH belongs to the whole
 * process, so init() saves it and cleanup() puts it back after each test.
 */
#include "MailComposer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// The desktop's mail composer as the program starts it: xdg-email with the file to attach, run
// here as a stand-in script of the same name that records what it was given.
class tst_MailComposer : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void xdgEmailIsInstalled();
    void composer_data();
    void composer();
    void noXdgEmailOnThePath();

private:
    QByteArray m_path;
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_MailComposer::init() {
    m_path = qgetenv("PATH");
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir(m_dir->path()).mkdir("bin"));
}

void tst_MailComposer::cleanup() {
    qputenv("PATH", m_path);
    m_dir.reset();
}

void tst_MailComposer::xdgEmailIsInstalled() {
    QVERIFY2(!QStandardPaths::findExecutable("xdg-email").isEmpty(), "xdg-email (xdg-utils) is needed");
}

void tst_MailComposer::composer_data() {
    QTest::addColumn<QString>("script"); // what the stand-in does after recording its arguments
    QTest::addColumn<bool>("taken");
    QTest::newRow("the composer takes the message") << "exit 0" << true;
    QTest::newRow("no composer configured (xdg-email exit 3)") << "exit 3" << false;
    QTest::newRow("the hand-over failed (xdg-email exit 4)") << "exit 4" << false;
    // The script outlives the launch by about the 5000 ms that composer() waits, so a verdict that
    // came only at its exit would probably be too late.
    QTest::newRow("the composer runs in its place, still open") << "sleep 5" << true;
}

void tst_MailComposer::composer() {
    QFETCH(QString, script);
    QFETCH(bool, taken);
    const QString log = m_dir->filePath("arguments");
    QFile tool(m_dir->filePath("bin/xdg-email"));
    QVERIFY(tool.open(QIODevice::WriteOnly));
    // One argument goes on each line, so a name split at its spaces would show as extra lines. The
    // row's ending replaces %2, for example "exit 3".
    tool.write(QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '%1'; done\n%2\n")
                   .arg(log, script)
                   .toUtf8());
    // Closing flushes the script; starting it while it is still open for writing could fail.
    tool.close();
    QVERIFY(tool.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // The folder goes in front so that this script hides an installed xdg-email, while the old
    // entries still supply sleep.
    qputenv("PATH", m_dir->filePath("bin").toUtf8() + ":" + m_path);

    // A name that a shell would split, quote and run.
    const QString attachment = m_dir->filePath("North \"Wing\"; $(touch hacked).prj");
    QFile(attachment).open(QIODevice::WriteOnly);
    QObject window;
    QList<bool> verdicts;
    QElapsedTimer clock;
    clock.start();
    ComposeMailWithAttachment(attachment, &window, [&](bool bTaken) { verdicts << bTaken; });
    // The window is not held while the composer starts.
    QVERIFY(clock.elapsed() < 1000);
    QTRY_VERIFY_WITH_TIMEOUT(!verdicts.isEmpty(), 5000);
    QCOMPARE(verdicts, QList<bool>{taken});

    QFile recorded(log);
    QVERIFY(recorded.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(recorded.readAll()), "--attach\n" + attachment + "\n");
    QVERIFY(!QFile::exists(m_dir->filePath("hacked")));
    // A relative touch would land in the working directory of whoever ran it, so both likely
    // places are checked.
    QVERIFY(!QFile::exists("hacked"));
}

void tst_MailComposer::noXdgEmailOnThePath() {
    // PATH now holds only the empty bin folder, which hides an installed xdg-email too.
    qputenv("PATH", m_dir->filePath("bin").toUtf8());
    QObject window;
    QList<bool> verdicts;
    ComposeMailWithAttachment(m_dir->filePath("plant.prj"), &window,
                              [&](bool bTaken) { verdicts << bTaken; });
    QTRY_COMPARE(verdicts, QList<bool>{false});
}

QTEST_GUILESS_MAIN(tst_MailComposer)
#include "tst_MailComposer.moc"
