/*
 * Runs small shell scripts through the three ways of starting a program: waited for, detached, and
 * watched for its first 3 seconds. The waited call returns the exit code, the detached one a
 * non-zero value once started, and the watched one returns at once and reports a bool later
 * through the event loop, as long as its context object lives. The last test converts text to a
 * one-byte code page and back, independently of the process tests.
 */
#include "CShellTool.h"
#include "mdlAnsiText.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class tst_CShellTool : public QObject {
    Q_OBJECT
private slots:
    void exitCodeOfWaitedProgram();
    void missingProgram();
    void argumentsReachTheProgramUnchanged();
    void watchedStart_data();
    void watchedStart();
    void watchedStartOfAMissingProgram();
    void noVerdictOnceTheContextIsGone();
    void ansiText_data();
    void ansiText();
};

void tst_CShellTool::exitCodeOfWaitedProgram() {
    CShellTool shell;
    QCOMPARE(shell.ExecCmd("/bin/sh", {"-c", "exit 3"}), 3);
    // In sh, $$ is the shell's own process number, so the script kills itself. A program ended by
    // a signal has no exit code, and -1 stands for that.
    QCOMPARE(shell.ExecCmd("/bin/sh", {"-c", "kill -9 $$"}), -1);
}

void tst_CShellTool::missingProgram() {
    CShellTool shell;
    QCOMPARE(shell.ExecCmd("/nonexistent/ampello-no-such-program"), -1);
    // The detached start signals failure with 0, unlike the waited one, where 0 is the exit code
    // of a program that ended well.
    QCOMPARE(shell.ExecCmdModeless("/nonexistent/ampello-no-such-program"), 0);
}

// A text that a shell would split or expand arrives as one literal argument.
void tst_CShellTool::argumentsReachTheProgramUnchanged() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString out = dir.filePath("out.txt");
    const QString hostile = "a b; touch " + dir.filePath("pwned") + " $(id)";
    CShellTool shell;
    // After "sh -c script" the next word becomes $0, hence the extra "sh"; hostile is then $1 and
    // out is $2. The format '%s' adds no line end, so the file can be compared with the argument
    // exactly.
    QCOMPARE(shell.ExecCmd("/bin/sh", {"-c", "printf '%s' \"$1\" > \"$2\"", "sh", hostile, out}), 0);
    QFile file(out);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(file.readAll()), hostile);
    // If a shell had taken the argument apart, its "; touch" part would have created this file.
    QVERIFY(!QFile::exists(dir.filePath("pwned")));

    QVERIFY(shell.ExecCmdModeless("/bin/sh", {"-c", "printf x > \"$1\"", "sh", dir.filePath("detached")}) !=
            0);
    // The call returns without waiting for the program, so the test has to poll for the file.
    QTRY_VERIFY(QFile::exists(dir.filePath("detached")));
}

// What the program does decides the verdict within the first 3 s; after that it has started.
void tst_CShellTool::watchedStart_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("started");
    QTest::addColumn<int>("earliestMs");
    QTest::addColumn<int>("latestMs");
    QTest::newRow("ends well at once") << "exit 0" << true << 0 << 2000;
    QTest::newRow("fails at once") << "exit 1" << false << 0 << 2000;
    // The lower bound leaves 100 ms for timer inaccuracy. The upper one lies below 3 s and so
    // shows that the exit brought the verdict, not the end of the watch.
    QTest::newRow("fails after a second") << "sleep 1; exit 2" << false << 900 << 2900;
    QTest::newRow("crashes") << "kill -9 $$" << false << 0 << 2000;
    // The verdict must come by 4.5 s, before the script ends at 5 s, so the later exit code 1
    // cannot have influenced it.
    QTest::newRow("still running after 3 s, fails after 5 s") << "sleep 5; exit 1" << true << 3000 << 4500;
}

void tst_CShellTool::watchedStart() {
    QFETCH(QString, script);
    QFETCH(bool, started);
    QFETCH(int, earliestMs);
    QFETCH(int, latestMs);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString ended = dir.filePath("ended");
    QObject context;
    QList<bool> verdicts;
    qint64 verdictMs = -1;
    QElapsedTimer clock;
    clock.start();
    // The EXIT trap creates a file when the script ends, which lets the test see that end
    // separately from the verdict. The CShellTool is a temporary destroyed after this statement,
    // so the watch has to outlive it.
    CShellTool().ExecCmdWatched("/bin/sh", {"-c", "trap 'touch \"$1\"' EXIT; " + script, "sh", ended},
                                &context, [&](bool bStarted) {
                                    verdicts << bStarted;
                                    verdictMs = clock.elapsed();
                                });
    // The caller goes on at once and hears the verdict from the event loop.
    QVERIFY(clock.elapsed() < 1000);
    // No verdict may come from inside the call, even for a script that fails at once; callers can
    // finish their own setup first.
    QVERIFY(verdicts.isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(!verdicts.isEmpty(), 6000);
    QCOMPARE(verdicts.first(), started);
    QVERIFY2(verdictMs >= earliestMs && verdictMs <= latestMs, qPrintable(QString::number(verdictMs)));
    // A later exit, whatever its code, is not told.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(ended) || script.startsWith("kill"), 6000);
    // Gives a second verdict time to arrive before the count. In the five-second row the program
    // has only just failed, long after it was reported as started.
    QTest::qWait(300);
    QCOMPARE(verdicts.size(), 1);
}

void tst_CShellTool::watchedStartOfAMissingProgram() {
    QObject context;
    QList<bool> verdicts;
    CShellTool().ExecCmdWatched("/nonexistent/ampello-no-such-program", {}, &context,
                                [&](bool bStarted) { verdicts << bStarted; });
    // A program that cannot be started is also reported from the event loop, so callers handle one
    // order of events only.
    QVERIFY(verdicts.isEmpty());
    QTRY_COMPARE(verdicts, QList<bool>{false});
}

// A window closed before the verdict hears nothing.
void tst_CShellTool::noVerdictOnceTheContextIsGone() {
    int told = 0;
    for (const QString script : {"exit 1", "sleep 1"}) {
        auto context = std::make_unique<QObject>();
        CShellTool().ExecCmdWatched("/bin/sh", {"-c", script}, context.get(), [&](bool) { ++told; });
        // The quick failure may be heard while the loop runs, so its window closes at once.
        if (script != "exit 1")
            QTest::qWait(300);
        // For "exit 1" the context goes before the event loop has run at all; for "sleep 1" it
        // goes after 300 ms, while the program is still running.
        context.reset();
    }
    // Outlasts the rest of the one-second script, so a verdict that was still going to be
    // delivered would be counted.
    QTest::qWait(1500);
    QCOMPARE(told, 0);
}

void tst_CShellTool::ansiText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("readBack");
    QTest::newRow("plain") << "Error 5 : x" << QByteArray("Error 5 : x") << "Error 5 : x";
    QTest::newRow("latin letters") << QString::fromUtf8("café") << QByteArray("caf\xe9")
                                   << QString::fromUtf8("café");
    // The euro sign is U+20AC but byte 0x80 in Windows-1252. A Latin-1 conversion would lose it on
    // the way out and read the byte back as a control character.
    QTest::newRow("euro in the high controls")
        << QString::fromUtf8("5 €") << QByteArray("5 \x80") << QString::fromUtf8("5 €");
    // Each character without a place in the code page becomes one "?", so three characters give
    // three bytes and the originals cannot be recovered.
    QTest::newRow("outside the code page") << QString::fromUtf8("Ω ā") << QByteArray("? ?") << "? ?";
    // Windows-1252 assigns no character to these five bytes. They map to the control characters of
    // the same number, so reading and writing them again loses nothing.
    QTest::newRow("undefined bytes come back as they were")
        << QString(QChar(0x81)) + QChar(0x8D) + QChar(0x8F) + QChar(0x90) + QChar(0x9D)
        << QByteArray("\x81\x8D\x8F\x90\x9D")
        << QString(QChar(0x81)) + QChar(0x8D) + QChar(0x8F) + QChar(0x90) + QChar(0x9D);
}

void tst_CShellTool::ansiText() {
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, readBack);
    QCOMPARE(ToAnsiText(text), bytes);
    QCOMPARE(FromAnsiText(bytes), readBack);
}

QTEST_GUILESS_MAIN(tst_CShellTool)
#include "tst_CShellTool.moc"
