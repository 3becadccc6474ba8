/*
 * Checks a writer for INI-style files that changes one key and leaves the other bytes of the file
 * alone. Each case writes a starting file, calls WriteProfileString once and compares the whole
 * result byte for byte, so a changed line end or blank elsewhere would show. The last test covers
 * writes that must return false and leave both file and folder as they were.
 */
#include "mdlProfileFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <unistd.h>

namespace {

// A file that cannot be opened gives a marker text, so it is not mistaken for an empty file in a
// comparison.
QByteArray Read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Opens without text mode, so the line ends reach the disk exactly as given. The file is flushed
// and closed on return, before the code under test opens it.
void Write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

class tst_mdlProfileFile : public QObject {
    Q_OBJECT
private slots:
    void freshFile();
    void existingFile_data();
    void existingFile();
    void refusedWrites();
};

void tst_mdlProfileFile::freshFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath("new.aps");
    QVERIFY(WriteProfileString("Project", "projectname", "North wing", path));
    QVERIFY(WriteProfileString("Fuel", "fuel", "Diesel", path));
    // By now [Fuel] follows [Project], so the key has to be inserted in the middle of the file and
    // not appended. An empty value still leaves the line "owner=".
    QVERIFY(WriteProfileString("Project", "owner", "", path));
    QCOMPARE(Read(path),
             QByteArray("[Project]\r\nprojectname=North wing\r\nowner=\r\n[Fuel]\r\nfuel=Diesel\r\n"));
}

void tst_mdlProfileFile::existingFile_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QByteArray>("after");
    const QByteArray other = "; made elsewhere\r\n[Other]\r\nx=1\r\n\r\n";
    QTest::newRow("new section goes at the end") << other << QByteArray("Rise") << QByteArray("rise")
                                                 << QByteArray("130") << other + "[Rise]\r\nrise=130\r\n";
    // The "\n" already there stays, and only what is added uses "\r\n": "x=1" gets its missing
    // line end first, or the header would be glued to it as "x=1[Rise]".
    QTest::newRow("no final line end: one is added first")
        << QByteArray("[Other]\nx=1") << QByteArray("Rise") << QByteArray("rise") << QByteArray("130")
        << QByteArray("[Other]\nx=1\r\n[Rise]\r\nrise=130\r\n");
    // The header keeps its own spelling "[ project ]", while the matching line is replaced whole:
    // " ProjectName = Old " becomes "projectname=New", with the caller's spelling and no blanks.
    QTest::newRow("value replaced in place, names matched without case and blanks")
        << QByteArray("[A]\r\nk=1\r\n[ project ]\r\nOwner=me\r\n ProjectName = Old \r\nz=2\r\n[B]\r\ny=3\r\n")
        << QByteArray("Project") << QByteArray("projectname") << QByteArray("New")
        << QByteArray("[A]\r\nk=1\r\n[ project ]\r\nOwner=me\r\nprojectname=New\r\nz=2\r\n[B]\r\ny=3\r\n");
    // The key b exists only in the second [P], yet b=9 is added to the first and the second keeps
    // b=2.
    QTest::newRow("only the first section of the name is used")
        << QByteArray("[P]\r\na=1\r\n[P]\r\nb=2\r\n") << QByteArray("P") << QByteArray("b") << QByteArray("9")
        << QByteArray("[P]\r\na=1\r\nb=9\r\n[P]\r\nb=2\r\n");
    // The section ends at the next header, but the blank line before that header stays where it
    // separates the two sections. The added line ends in "\r\n" even though the rest of the file
    // uses "\n".
    QTest::newRow("new key after the section's last entry, before its blank lines")
        << QByteArray("[Fuel]\nfuel=Diesel\n\n[Other]\nx=1\n") << QByteArray("Fuel") << QByteArray("grade")
        << QByteArray("2") << QByteArray("[Fuel]\nfuel=Diesel\ngrade=2\r\n\n[Other]\nx=1\n");
    // The comment does count as the section's last line for the purpose of placing the new key,
    // which goes after it.
    QTest::newRow("a key in another section or a comment is not the key")
        << QByteArray("[Other]\r\nmodel=X\r\n[Model No]\r\n;model=Y\r\n") << QByteArray("Model No")
        << QByteArray("model") << QByteArray("Z")
        << QByteArray("[Other]\r\nmodel=X\r\n[Model No]\r\n;model=Y\r\nmodel=Z\r\n");
    QTest::newRow("empty section header last, without a line end")
        << QByteArray("[Phase]") << QByteArray("Phase") << QByteArray("phase") << QByteArray("3")
        << QByteArray("[Phase]\r\nphase=3\r\n");
    // Kept as they are, the breaks would start a real [Fuel] section inside the file. Each break
    // character becomes one blank, so "\r\n" leaves two and "\n" leaves one.
    QTest::newRow("line breaks in a value become blanks")
        << QByteArray() << QByteArray("Project") << QByteArray("projectname")
        << QByteArray("North\r\n[Fuel]\nfuel=Gas")
        << QByteArray("[Project]\r\nprojectname=North  [Fuel] fuel=Gas\r\n");
    // The bytes 0xFC and 0xF6 standing alone are not valid UTF-8. Decoding the file as such and
    // encoding it again would replace them.
    QTest::newRow("bytes beyond ASCII kept as they are")
        << QByteArray("[Other]\r\nname=M\xfcller\r\n") << QByteArray("Other") << QByteArray("city")
        << QByteArray("K\xf6ln") << QByteArray("[Other]\r\nname=M\xfcller\r\ncity=K\xf6ln\r\n");
    const QByteArray mark = "\xEF\xBB\xBF";
    // Taken as part of the first line, the mark would hide the "[Project]" header, and a second
    // section of that name would be added at the end.
    QTest::newRow("byte-order mark: the first header is still found, the mark kept")
        << mark + "[Project]\r\nprojectname=Old\r\n"
        << QByteArray("Project") << QByteArray("projectname") << QByteArray("New")
        << mark + "[Project]\r\nprojectname=New\r\n";
    // The mark does not count as a line lacking its end, so no line break is put between it and
    // the first header.
    QTest::newRow("byte-order mark alone") << mark << QByteArray("Rise") << QByteArray("rise")
                                           << QByteArray("130") << mark + "[Rise]\r\nrise=130\r\n";
}

void tst_mdlProfileFile::existingFile() {
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, section);
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, value);
    QFETCH(QByteArray, after);
    QTemporaryDir dir;
    const QString path = dir.filePath("spec.aps");
    // A null array means that no file exists beforehand, and the call has to create it.
    if (!before.isNull())
        Write(path, before);
    QVERIFY(WriteProfileString(section, key, value, path));
    QCOMPARE(Read(path), after);
}

void tst_mdlProfileFile::refusedWrites() {
    QTemporaryDir dir;
    QVERIFY(!WriteProfileString("A", "k", "v", dir.filePath("no such folder/spec.aps")));
    // A missing folder is refused and not created on the way.
    QVERIFY(!QFileInfo::exists(dir.filePath("no such folder")));
    QVERIFY(!WriteProfileString("A", "k", "v", dir.path())); // a folder, not a file
    // The checks above hold for any user; those below rely on permission bits, which the superuser
    // passes.
    if (geteuid() == 0)
        QSKIP("file permissions do not bind the superuser");
    const QString locked = dir.filePath("locked.aps");
    Write(locked, "[A]\r\nk=1\r\n");
    QFile::setPermissions(locked, QFile::ReadOwner);
    QVERIFY(!WriteProfileString("A", "k", "2", locked));
    QCOMPARE(Read(locked), QByteArray("[A]\r\nk=1\r\n"));
    QDir(dir.path()).mkdir("shut");
    // Without the execute bit the folder could not even be entered. With it, what fails is the
    // creation of a file inside.
    QFile::setPermissions(dir.filePath("shut"), QFile::ReadOwner | QFile::ExeOwner);
    QVERIFY(!WriteProfileString("A", "k", "v", dir.filePath("shut/spec.aps")));
    // Write permission is given back so that QTemporaryDir can remove the folder.
    QFile::setPermissions(dir.filePath("shut"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QTEST_MAIN(tst_mdlProfileFile)
#include "tst_mdlProfileFile.moc"
