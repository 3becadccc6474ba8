/*
 * Checks how errno values become the program's own error numbers, and whether a path can be read
 * or written before that is tried. The access functions return 0 or an errno value, the same kind
 * of value FileErrorNumber takes. The access test changes permissions on one temporary folder step
 * by step, so its checks depend on their order.
 */
#include "mdlFileAccess.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <sys/stat.h>

class tst_mdlFileAccess : public QObject {
    Q_OBJECT
private slots:
    void errorNumbers_data();
    void errorNumbers();
    void writeAccess();
};

void tst_mdlFileAccess::errorNumbers_data() {
    QTest::addColumn<int>("err");
    QTest::addColumn<bool>("reading");
    QTest::addColumn<int>("number");
    // ENOENT gives 53 on reading but 76 on writing: writing creates a missing file, so there the
    // error means that the folder is missing.
    QTest::newRow("missing file read") << ENOENT << true << 53;
    QTest::newRow("missing folder written") << ENOENT << false << 76;
    QTest::newRow("not a folder") << ENOTDIR << false << 76;
    QTest::newRow("permission") << EACCES << false << 70;
    QTest::newRow("read-only file system") << EROFS << false << 70;
    QTest::newRow("disk full") << ENOSPC << false << 61;
    QTest::newRow("quota") << EDQUOT << false << 61;
    QTest::newRow("file too large") << EFBIG << false << 61;
    QTest::newRow("device") << EIO << false << 57;
    // Codes without a number of their own fall through to 75.
    QTest::newRow("anything else") << EISDIR << false << 75;
}

void tst_mdlFileAccess::errorNumbers() {
    QFETCH(int, err);
    QFETCH(bool, reading);
    QFETCH(int, number);
    QCOMPARE(FileErrorNumber(err, reading), number);
}

void tst_mdlFileAccess::writeAccess() {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("a.prj"));
    QCOMPARE(WriteAccessError(file), 0); // a new file in a writable folder
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    QCOMPARE(WriteAccessError(file), 0);
    QCOMPARE(ReadAccessError(file), 0);
    // Read-only bits count whoever runs the program.
    QVERIFY(::chmod(QFile::encodeName(file).constData(), 0444) == 0);
    // The system call access() grants the superuser writing whatever the mode says, so this result
    // has to come from the permission bits.
    QCOMPARE(WriteAccessError(file), EACCES);
    QCOMPARE(WriteAccessError(dir.path()), EISDIR);
    QCOMPARE(WriteAccessError(dir.filePath(QStringLiteral("none/a.prj"))), ENOENT);
    // Here the parent exists but is a plain file, which is told apart from the absent parent
    // folder above.
    QCOMPARE(WriteAccessError(file + QStringLiteral("/a.prj")), ENOTDIR);
    QCOMPARE(ReadAccessError(dir.filePath(QStringLiteral("none.prj"))), ENOENT);
    // Creating a file needs write permission on its folder, so b.prj is refused although it does
    // not exist yet. The mode is put back at the end so that QTemporaryDir can delete the
    // contents.
    QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0555) == 0);
    QCOMPARE(WriteAccessError(dir.filePath(QStringLiteral("b.prj"))), EACCES);
    ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
}

QTEST_GUILESS_MAIN(tst_mdlFileAccess)
#include "tst_mdlFileAccess.moc"
