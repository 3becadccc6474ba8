/*
 * Drives a registry-like settings store through its open, create, query, set and close calls, and
 * checks the JSON files, lock files, notices and log lines it leaves behind. Before a test runs,
 * init points the store at a fresh temporary folder through an environment variable; cleanup then
 * removes the fault planter and the clock a test may have set. The read and write helpers open and
 * close their own handle, so a value read back has to come through the store again. The executable
 * also has a second role: started with --write-values, main makes it a plain writer, which gives
 * the two-process test real competitors that inherit the same folder from the environment.
 */
#include "CRegistryFile.h"
#include "mdlLog.h"
#include "mdlRegistry.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QtTest>
#include <climits>
#include <cstring>
#include <memory>
#include <thread>

namespace {
const QString kKey = QStringLiteral("Software\\Corvane\\Ampello\\8.0.0\\Options");

// The other copy of the program in the two-writer test: writes count values named prefix-n,
// each as its own change, as the options written at exit are.
int RunWriter(const QString& prefix, int count) {
    // -1 means no handle here. The tests rely on a refused open or create leaving it at -1.
    qint32 h = -1;
    qint32 disposition = 0;
    // The exit code names the step that failed: 2 for the create, 3 for a set, 4 for the close.
    // The parent test accepts 0 alone.
    if (RegCreateKey(RegRoot::LocalMachine, kKey, &h, &disposition) != RegErr::Success)
        return 2;
    for (int n = 0; n < count; ++n) {
        // Prefix A with a count of 200 writes A-0 to A-199, each holding its own number, so the
        // reader can check the data as well as the presence of a value.
        if (RegSetValue(h, prefix + QLatin1Char('-') + QString::number(n), RegType::Number, qint32(n)) !=
            RegErr::Success)
            return 3;
    }
    return RegCloseKey(h) == RegErr::Success ? 0 : 4;
}

qint32 ReadNumber(const QString& name, qint32* value) {
    qint32 h = -1;
    // The test on the bare code relies on RegErr::Success being 0. When the open fails, the
    // caller's value is left as it was.
    if (const qint32 error = RegOpenKey(RegRoot::LocalMachine, kKey, &h))
        return error;
    qint32 type = 0;
    QVariant data;
    const qint32 error = RegQueryValue(h, name, &type, &data);
    // Closed whether or not the query worked. The result of the close is dropped so that the
    // caller gets the error of the query. After a failed query the value is not meaningful, since
    // data that was not filled in converts to 0.
    RegCloseKey(h);
    *value = data.toInt();
    return error;
}

// A failing QCOMPARE returns from this helper only: the test is marked as failed, but the calling
// test function runs on.
void WriteNumber(const QString& name, qint32 value) {
    qint32 h = -1;
    qint32 disposition = 0;
    QCOMPARE(RegCreateKey(RegRoot::LocalMachine, kKey, &h, &disposition), RegErr::Success);
    QCOMPARE(RegSetValue(h, name, RegType::Number, value), RegErr::Success);
    QCOMPARE(RegCloseKey(h), RegErr::Success);
}

// Gives bare file names, so a caller has to join them to the folder before opening one.
QStringList DamagedCopies(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("HKEY_LOCAL_MACHINE.json.damaged-*")}, QDir::Files);
}

QString LockFileName() {
    return RegistryFileOf(RegRoot::LocalMachine) + QStringLiteral(".lock");
}

// A file that cannot be opened gives the same empty result as an empty file.
QByteArray FileBytes(const QString& fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The values of a key as the settings file holds them.
QJsonArray StoredEntries(const QString& path) {
    // Reads the file itself and not through the store, so entries the store reports as missing
    // show up here too. The path is compared with regard to case, unlike in the store. A missing
    // file, broken JSON or an absent key all end in an empty array.
    const QJsonDocument doc = QJsonDocument::fromJson(FileBytes(RegistryFileOf(RegRoot::LocalMachine)));
    for (const QJsonValue& key : doc.object().value("keys").toArray()) {
        if (key.toObject().value("path").toString() == path)
            return key.toObject().value("values").toArray();
    }
    return {};
}

// The store sees every lock file as older by this many seconds than it is.
void AgeLockFiles(int seconds) {
    // The time is taken on every call, so the shifted clock keeps running. With 4 seconds, a lock
    // file made now looks 4 s old, and 5 s old one second later.
    SetRegistryClock([seconds] { return QDateTime::currentDateTimeUtc().addSecs(seconds); });
}
} // namespace

// Qt Test runs the private slots as tests; a slot ending in _data fills the table for the slot of
// the same name, and init and cleanup run around every row of it.
class tst_mdlRegistry : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void openAndCreate();
    void locateErrors_data();
    void locateErrors();
    void valuesRoundTrip_data();
    void valuesRoundTrip();
    void valueErrors();
    void rootsKeepTheirOwnFiles();
    void damagedFileIsKeptAside_data();
    void damagedFileIsKeptAside();
    void nonsenseEntriesAreNotRead();
    void otherKindsSurviveAWrite();
    void keptEntriesReadBackAsWritten_data();
    void keptEntriesReadBackAsWritten();
    void twoProcessesKeepEachOthersValues();
    void fileIsParsedOnceUntilItChanges();
    void unwritableFolderRefusesCreate();
    void lockFileNamingNoHolder_data();
    void lockFileNamingNoHolder();
    void lockFileOfALivingHolderIsWaitedFor();
    void failedChange_data();
    void failedChange();

private:
    // Owns the folder of the current test. Replacing it in init deletes the previous folder with
    // its files.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_mdlRegistry::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Set again for every test, which also undoes the change unwritableFolderRefusesCreate makes
    // to it.
    qputenv("AMPELLO_SETTINGS_DIR", m_dir->path().toUtf8());
}

void tst_mdlRegistry::cleanup() {
    // Runs even after a failed check. The planter in failedChange refers to local variables of
    // that test, so it must be gone before the next test calls the store.
    SetRegistryFaultPlanter({});
    SetRegistryClock({});
}

void tst_mdlRegistry::openAndCreate() {
    QCOMPARE(RegistrySettingsFolder(), m_dir->path());
    qint32 h = -1;
    qint32 disposition = 0;
    // Opening does not create: the key is missing here, and so is the settings file.
    QCOMPARE(RegOpenKey(RegRoot::LocalMachine, kKey, &h), RegErr::FileNotFound);
    QCOMPARE(RegCreateKey(RegRoot::LocalMachine, kKey, &h, &disposition), RegErr::Success);
    QCOMPARE(disposition, RegDisposition::CreatedNewKey);
    QVERIFY(h != -1);
    QCOMPARE(RegCloseKey(h), RegErr::Success);
    QVERIFY(QFile::exists(RegistryFileOf(RegRoot::LocalMachine)));

    QCOMPARE(RegCreateKey(RegRoot::LocalMachine, kKey, &h, &disposition), RegErr::Success);
    QCOMPARE(disposition, RegDisposition::OpenedExistingKey);
    QCOMPARE(RegCloseKey(h), RegErr::Success);
    // The keys above come with it; names match without regard to case, a trailing "\" is allowed.
    QCOMPARE(RegOpenKey(RegRoot::LocalMachine, "Software\\Corvane", &h), RegErr::Success);
    QCOMPARE(RegCloseKey(h), RegErr::Success);
    QCOMPARE(RegOpenKey(RegRoot::LocalMachine, "SOFTWARE\\corvane\\ampello\\8.0.0\\options\\", &h),
             RegErr::Success);
    QCOMPARE(RegCloseKey(h), RegErr::Success);
    QCOMPARE(RegOpenKey(RegRoot::LocalMachine, "", &h), RegErr::Success);
    QCOMPARE(RegCloseKey(h), RegErr::Success);
}

void tst_mdlRegistry::locateErrors_data() {
    QTest::addColumn<qint32>("root");
    QTest::addColumn<QString>("subKey");
    QTest::addColumn<qint32>("error");
    QTest::newRow("root the store does not keep") << qint32(0x12345) << "Software" << RegErr::BadKey;
    // Two separators in a row leave an empty name between them. A single one at the end is
    // accepted, as openAndCreate shows.
    QTest::newRow("empty name inside")
        << RegRoot::LocalMachine << "Software\\\\Corvane" << RegErr::BadPathname;
    QTest::newRow("leading separator") << RegRoot::LocalMachine << "\\Software" << RegErr::BadPathname;
}

void tst_mdlRegistry::locateErrors() {
    QFETCH(qint32, root);
    QFETCH(QString, subKey);
    QFETCH(qint32, error);
    qint32 h = -1;
    qint32 disposition = 0;
    // Open and create must refuse a bad name with the same code, so the table needs one error
    // column.
    QCOMPARE(RegOpenKey(root, subKey, &h), error);
    QCOMPARE(RegCreateKey(root, subKey, &h, &disposition), error);
    QCOMPARE(h, -1);
    // A refused name leaves nothing on disk, neither a settings file nor a lock file.
    QVERIFY(QDir(m_dir->path()).isEmpty());
}

void tst_mdlRegistry::valuesRoundTrip_data() {
    QTest::addColumn<qint32>("type");
    QTest::addColumn<QVariant>("data");
    QTest::newRow("empty text") << RegType::Text << QVariant(QString());
    QTest::newRow("three characters") << RegType::Text << QVariant(QString("abc"));
    QTest::newRow("300 characters") << RegType::Text << QVariant(QString(300, QChar('x')));
    QTest::newRow("100000 characters") << RegType::Text << QVariant(QString(100000, QChar('y')));
    // The last character lies beyond U+FFFF and takes two QChars, which must come back as a pair.
    QTest::newRow("beyond any 8-bit code page")
        << RegType::Text << QVariant(QString::fromUtf8("Zürich – 東京 \xF0\x9F\x98\x80"));
    // The zero character is added on its own because a QString built from a C string ends at the
    // first zero. The text after it shows whether the store cuts there.
    QTest::newRow("separators, quotes, line ends, zero")
        << RegType::Text << QVariant(QString("C:\\Projects\\\"a\"\r\n") + QChar(0) + "end");
    QTest::newRow("zero") << RegType::Number << QVariant(qint32(0));
    QTest::newRow("minus one") << RegType::Number << QVariant(qint32(-1));
    // JSON numbers are read as doubles, which hold every 32-bit integer exactly, so both ends of
    // the range must return unchanged.
    QTest::newRow("smallest") << RegType::Number << QVariant(qint32(INT_MIN));
    QTest::newRow("largest") << RegType::Number << QVariant(qint32(INT_MAX));
}

void tst_mdlRegistry::valuesRoundTrip() {
    QFETCH(qint32, type);
    QFETCH(QVariant, data);
    qint32 h = -1;
    qint32 disposition = 0;
    QCOMPARE(RegCreateKey(RegRoot::LocalMachine, kKey, &h, &disposition), RegErr::Success);
    QCOMPARE(RegSetValue(h, "Value", type, data), RegErr::Success);
    QCOMPARE(RegCloseKey(h), RegErr::Success);

    QCOMPARE(RegOpenKey(RegRoot::LocalMachine, kKey, &h), RegErr::Success);
    qint32 readType = 0;
    QVariant read;
    QCOMPARE(RegQueryValue(h, "Value", &readType, &read), RegErr::Success);
    QCOMPARE(readType, type);
    // A null and an empty QString compare equal, so the row with empty text does not tell the two
    // apart.
    QCOMPARE(read, data);
    QCOMPARE(RegCloseKey(h), RegErr::Success);
}

void tst_mdlRegistry::valueErrors() {
    qint32 h = -1;
    qint32 disposition = 0;
    QCOMPARE(RegCreateKey(RegRoot::LocalMachine, kKey, &h, &disposition), RegErr::Success);
    qint32 type = 0;
    QVariant data;
    QCOMPARE(RegQueryValue(h, "Missing", &type, &data), RegErr::FileNotFound);
    QCOMPARE(RegSetValue(h, "Binary", 3, QByteArray("x")), RegErr::UnsupportedType);
    QCOMPARE(RegSetValue(h, "ProjPath", RegType::Text, QString("one")), RegErr::Success);
    // Differs from the name before it in case only, so it replaces that value. The query with a
    // third spelling then finds "two".
    QCOMPARE(RegSetValue(h, "PROJPATH", RegType::Text, QString("two")), RegErr::Success);
    QCOMPARE(RegQueryValue(h, "projpath", &type, &data), RegErr::Success);
    QCOMPARE(data.toString(), QString("two"));
    QCOMPARE(RegCloseKey(h), RegErr::Success);
    // The number of a closed handle must stay refused by close, query and set alike. No key is
    // opened in between, so the number cannot have been given out again.
    QCOMPARE(RegCloseKey(h), RegErr::InvalidHandle);
    QCOMPARE(RegQueryValue(h, "projpath", &type, &data), RegErr::InvalidHandle);
    QCOMPARE(RegSetValue(h, "projpath", RegType::Text, QString("x")), RegErr::InvalidHandle);
}

void tst_mdlRegistry::rootsKeepTheirOwnFiles() {
    qint32 h = -1;
    qint32 disposition = 0;
    QCOMPARE(RegCreateKey(RegRoot::CurrentUser, kKey, &h, &disposition), RegErr::Success);
    const QString text = QString::fromUtf8("東京");
    QCOMPARE(RegSetValue(h, "City", RegType::Text, text), RegErr::Success);
    QCOMPARE(RegCloseKey(h), RegErr::Success);
    QCOMPARE(RegOpenKey(RegRoot::LocalMachine, kKey, &h), RegErr::FileNotFound);

    QFile file(RegistryFileOf(RegRoot::CurrentUser));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains(text.toUtf8()));
}

void tst_mdlRegistry::damagedFileIsKeptAside_data() {
    QTest::addColumn<QByteArray>("content");
    // The length is given because the content starts with a zero byte, where the constructor
    // without a length would stop: 2 control bytes and 7 letters make 9.
    QTest::newRow("not JSON") << QByteArray("\x00\x01garbage", 9);
    QTest::newRow("cut short") << QByteArray(
        "{\"keys\": [{\"path\": \"Software\\\\Corvane\", \"values\": [{\"name\": \"1\", \"type\": 1,"
        " \"data\": \"/p/a.prj\"}]}, {\"path\": \"Software\", \"val");
    // This row and the next are valid JSON, so the shape has to be checked after parsing succeeds.
    QTest::newRow("wrong shape") << QByteArray("[1, 2, 3]");
    QTest::newRow("keys not a list") << QByteArray("{\"keys\": 5}");
}

// The options written at every exit must not wipe what a damaged file still holds: it is kept
// aside whole, reported once, and the store starts empty.
void tst_mdlRegistry::damagedFileIsKeptAside() {
    QFETCH(QByteArray, content);
    // Notices and log lines outlive a single test. Both lists are emptied first, or the counts of
    // 1 below could include leftovers.
    TakeRegistryNotices();
    ClearPendingLogLines();
    const QString fileName = RegistryFileOf(RegRoot::LocalMachine);
    {
        // The inner block closes the file, and so flushes it, before the store reads it.
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    qint32 h = -1;
    // A plain open is enough to have the damaged file moved aside; no write is needed. The key is
    // then missing because the store has started empty.
    QCOMPARE(RegOpenKey(RegRoot::LocalMachine, kKey, &h), RegErr::FileNotFound);
    const QStringList copies = DamagedCopies(m_dir->path());
    QCOMPARE(copies.size(), 1);
    QFile copy(m_dir->filePath(copies.first()));
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), content);
    QVERIFY(!QFile::exists(fileName));

    const QStringList notices = TakeRegistryNotices();
    QCOMPARE(notices.size(), 1);
    QVERIFY2(notices.first().contains(copies.first()), qPrintable(notices.first()));
    QVERIFY2(notices.first().contains(QDir::toNativeSeparators(fileName)), qPrintable(notices.first()));
    QCOMPARE(PendingLogLines().size(), 1);
    QVERIFY(PendingLogLines().first().contains(notices.first()));

    // This write makes a new settings file, which must bring neither a second copy nor a second
    // notice.
    WriteNumber("NumSets", 7);
    qint32 value = 0;
    QCOMPARE(ReadNumber("NumSets", &value), RegErr::Success);
    QCOMPARE(value, 7);
    QCOMPARE(DamagedCopies(m_dir->path()).size(), 1);
    QVERIFY(TakeRegistryNotices().isEmpty()); // once
    ClearPendingLogLines();
}

void tst_mdlRegistry::nonsenseEntriesAreNotRead() {
    TakeRegistryNotices();
    QFile file(RegistryFileOf(RegRoot::LocalMachine));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file as a whole is well formed, so a bad entry costs just itself: a path that is no
    // string, text under a number type, and 1e12, which exceeds the 32-bit maximum of 2147483647.
    // "Kept" stands after all of them and must still be read.
    file.write("{\"keys\": [{\"path\": 5}, {\"path\": \"Software\\\\Corvane\\\\Ampello\\\\8.0.0"
               "\\\\Options\", \"values\": [{\"name\": \"Value\", \"type\": 4, \"data\": \"x\"},"
               " {\"name\": \"Big\", \"type\": 4, \"data\": 1e12}, {\"name\": \"Kept\", \"type\": 4, "
               "\"data\": 3}]}]}");
    file.close();
    qint32 value = 0;
    QCOMPARE(ReadNumber("Value", &value), RegErr::FileNotFound);
    QCOMPARE(ReadNumber("Big", &value), RegErr::FileNotFound);
    QCOMPARE(ReadNumber("Kept", &value), RegErr::Success);
    QCOMPARE(value, 3);
    QVERIFY(DamagedCopies(m_dir->path()).isEmpty());
    QVERIFY(TakeRegistryNotices().isEmpty());
}

// A value of a kind the store does not keep reads as missing; writing the others keeps its entry as
// it was, in its place. Written under its own name, it is replaced like any value.
void tst_mdlRegistry::otherKindsSurviveAWrite() {
    const QJsonObject expandable{{"name", "ProjPath"}, {"type", 2}, {"data", "%HOME%\\Projects"}};
    const QJsonObject numberAsText{{"name", "NumUnder"}, {"type", 4}, {"data", "12"}};
    const QJsonObject binary{{"name", "Window"}, {"type", 3}, {"data", QJsonArray{1, 2, 255}}};
    const QJsonObject number{{"name", "MaxLoad"}, {"type", 4}, {"data", 80}};
    // The readable number sits between two entries the store cannot read, so a rewrite that moved
    // those to either end would fail the comparison below.
    const QJsonArray entries{expandable, number, numberAsText};
    const QJsonArray elsewhere{binary};
    const QJsonObject root{
        {"keys", QJsonArray{QJsonObject{{"path", kKey}, {"values", entries}},
                            QJsonObject{{"path", "Software\\Elsewhere"}, {"values", elsewhere}}}}};
    {
        QFile file(RegistryFileOf(RegRoot::LocalMachine));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(root).toJson());
    }
    qint32 value = 0;
    QCOMPARE(ReadNumber("ProjPath", &value), RegErr::FileNotFound);
    QCOMPARE(ReadNumber("NumUnder", &value), RegErr::FileNotFound);

    WriteNumber("NumSets", 7);
    QJsonArray expected = entries;
    // A new value goes to the end of its key: ProjPath, MaxLoad, NumUnder, NumSets. QJsonArray
    // compares by position, so the order is checked as well.
    expected.append(QJsonObject{{"name", "NumSets"}, {"type", 4}, {"data", 7}});
    QCOMPARE(StoredEntries(kKey), expected);
    // The whole file is rewritten for one value, so keys the change does not touch must survive
    // too.
    QCOMPARE(StoredEntries("Software\\Elsewhere"), elsewhere);
    QCOMPARE(ReadNumber("ProjPath", &value), RegErr::FileNotFound);
    QCOMPARE(ReadNumber("NumUnder", &value), RegErr::FileNotFound);

    WriteNumber("numunder", 5);
    QCOMPARE(ReadNumber("NumUnder", &value), RegErr::Success);
    QCOMPARE(value, 5);
    // Index 2 is where NumUnder stood. The replacement keeps that place but takes the spelling of
    // the name just written.
    expected[2] = QJsonObject{{"name", "numunder"}, {"type", 4}, {"data", 5}};
    QCOMPARE(StoredEntries(kKey), expected);
}

// A hand-edited file can hold keys past U+FFFF next to keys from U+E000 up, some escaped and some
// not: an entry kept as read must be written so that reading it again gives the same entry, each
// member once (U+E000 below is written once raw and once escaped: one key).
void tst_mdlRegistry::keptEntriesReadBackAsWritten_data() {
    QTest::addColumn<QByteArray>("entry");
    // The two keys sort differently by encoding: as UTF-16 units D83D comes before E000, while as
    // code points the character past U+FFFF comes after it. A search that assumes one order among
    // members laid out in the other can miss a key and let it appear twice.
    const QByteArray smile = "\"\\ud83d\\ude00\"", escaped = "\"\\ue000\"", raw = "\"\xee\x80\x80\"";
    QTest::newRow("members in another order")
        << QByteArray("{\"name\":\"Later\",\"type\":11," + smile + ":1," + escaped + ":2}");
    QTest::newRow("one key twice") << QByteArray("{\"name\":\"Later\",\"type\":11," + raw + ":1," + smile +
                                                 ":2," + escaped + ":3}");
    QTest::newRow("one key twice, nested") << QByteArray("{\"name\":\"Deep\",\"type\":3,\"data\":[{" + raw +
                                                         ":1," + smile + ":2," + escaped + ":3}]}");
}

void tst_mdlRegistry::keptEntriesReadBackAsWritten() {
    QFETCH(QByteArray, entry);
    const QByteArray text = "{\"keys\":[{\"path\":\"Software\\\\x\",\"values\":[" + entry + "]}]}";
    const std::optional<CRegistryFile> read = CRegistryFile::Parse(text);
    QVERIFY(read);
    const QByteArray written = read->Serialize();
    // Counts the raw bytes, so U+E000 must be written unescaped and once. For the rows that give
    // the key twice, the test does not settle which of the two values wins.
    QCOMPARE(written.count("\xee\x80\x80"), 1);
    const std::optional<CRegistryFile> again = CRegistryFile::Parse(written);
    QVERIFY(again);
    QCOMPARE(again->Serialize(), written);
    // The map is indexed by the path in lower case, though the text above spells it with a capital
    // S.
    const CRegistryFile::Key& key = again->keys.value("software\\x");
    QCOMPARE(key.order.size(), 1);
    // The single entry is of a kind the store cannot read, yet it is still held under its name so
    // that it can be written back.
    QVERIFY(!key.values.value(key.order.front()).Readable());
}

// Two copies of the program writing at once: every value of each survives.
void tst_mdlRegistry::twoProcessesKeepEachOthersValues() {
    constexpr int kCount = 200;
    QProcess a;
    QProcess b;
    for (QProcess* p : {&a, &b})
        p->setProcessChannelMode(QProcess::ForwardedChannels);
    // With the program name these make the four arguments main looks for. Both processes are
    // started before either is waited for, so that their changes overlap.
    a.start(QCoreApplication::applicationFilePath(), {"--write-values", "A", QString::number(kCount)});
    b.start(QCoreApplication::applicationFilePath(), {"--write-values", "B", QString::number(kCount)});
    for (QProcess* p : {&a, &b}) {
        // Up to two minutes for each process, as each of its 200 values is a separate change to
        // the shared file.
        QVERIFY(p->waitForFinished(120000));
        QCOMPARE(p->exitStatus(), QProcess::NormalExit);
        QCOMPARE(p->exitCode(), 0);
    }
    int kept = 0;
    for (const char* prefix : {"A", "B"}) {
        for (int n = 0; n < kCount; ++n) {
            qint32 value = -1;
            if (ReadNumber(QString::fromLatin1(prefix) + '-' + QString::number(n), &value) ==
                    RegErr::Success &&
                value == n)
                ++kept;
        }
    }
    // 400 in all. A writer that saved over a version of the file it had not read again would lose
    // values of the other.
    QCOMPARE(kept, 2 * kCount);
    QVERIFY(!QFile::exists(RegistryFileOf(RegRoot::LocalMachine) + ".lock"));
}

// A large file read value by value is parsed once, and again only after it changed.
void tst_mdlRegistry::fileIsParsedOnceUntilItChanges() {
    WriteNumber("NumSets", 7);
    // Taken after the write, so parsing done for the write does not count. The 50 reads below must
    // make do with what the store already holds.
    const qint64 afterWrite = RegistryParseCount();
    qint32 value = 0;
    for (int n = 0; n < 50; ++n) {
        QCOMPARE(ReadNumber("NumSets", &value), RegErr::Success);
        QCOMPARE(value, 7);
    }
    QCOMPARE(RegistryParseCount(), afterWrite);

    // Another copy of the program replaces the file.
    const QString fileName = RegistryFileOf(RegRoot::LocalMachine);
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    file.close();
    // The pattern depends on the store writing a space after the colon; without a match the value
    // would stay 7. One digit replaces another, so the size of the file stays the same and cannot
    // be what reveals the change.
    bytes.replace("\"data\": 7", "\"data\": 9");
    // QSaveFile writes a temporary file and puts it in place of the old one on commit, so the
    // store meets a replaced file and not one edited in place.
    QSaveFile save(fileName);
    QVERIFY(save.open(QIODevice::WriteOnly));
    save.write(bytes);
    QVERIFY(save.commit());
    QCOMPARE(ReadNumber("NumSets", &value), RegErr::Success);
    QCOMPARE(value, 9);
    QCOMPARE(ReadNumber("NumSets", &value), RegErr::Success);
    // Two reads after the replacement, but one parse more: the second read uses the result of the
    // first.
    QCOMPARE(RegistryParseCount(), afterWrite + 1);
}

void tst_mdlRegistry::unwritableFolderRefusesCreate() {
    // A folder below a plain file cannot be made, even with every right.
    QFile blocker(m_dir->filePath("blocker"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    qputenv("AMPELLO_SETTINGS_DIR", m_dir->filePath("blocker/settings").toUtf8());
    qint32 h = -1;
    qint32 disposition = 0;
    QCOMPARE(RegCreateKey(RegRoot::LocalMachine, kKey, &h, &disposition), RegErr::AccessDenied);
    QCOMPARE(h, -1);
    // Reading treats a folder that cannot exist as one without keys, so the code differs from the
    // refusal the create gets.
    QCOMPARE(RegOpenKey(RegRoot::LocalMachine, kKey, &h), RegErr::FileNotFound);
}

void tst_mdlRegistry::lockFileNamingNoHolder_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("age"); // seconds since the lock file last changed
    QTest::addColumn<int>("waitMs");
    QTest::newRow("empty, unchanged for 5 s: removed at once") << QByteArray() << 5 << 0;
    QTest::newRow("unreadable, unchanged for 5 s: removed at once") << QByteArray("copy\n") << 5 << 0;
    // The lock needs 1 s more to reach 5 s, hence the 1000 ms. The time measured must lie from 900
    // ms to below 4000 ms.
    QTest::newRow("empty, unchanged for 4 s: waited on until it is 5 s old") << QByteArray() << 4 << 1000;
}

// A copy of the program killed while it took the lock leaves a lock file that names no one.
void tst_mdlRegistry::lockFileNamingNoHolder() {
    QFETCH(QByteArray, content);
    QFETCH(int, age);
    QFETCH(int, waitMs);
    {
        QFile lock(LockFileName());
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.write(content);
    }
    AgeLockFiles(age);
    QElapsedTimer timer;
    timer.start();
    WriteNumber("NumSets", 7);
    const qint64 elapsed = timer.elapsed();
    qint32 value = 0;
    QCOMPARE(ReadNumber("NumSets", &value), RegErr::Success);
    QCOMPARE(value, 7);
    QVERIFY2(elapsed >= waitMs - 100, qPrintable(QString::number(elapsed)));
    // The upper limit tells a lock file that was removed from one that was waited on to the end.
    // The lower limit above matters in the last row only, as with a wait of 0 it is -100.
    QVERIFY2(elapsed < waitMs + 3000, qPrintable(QString::number(elapsed))); // the wait is 10 s
    // The settings file alone may remain: the stale lock file and the one taken for the write are
    // both gone.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{"HKEY_LOCAL_MACHINE.json"});
}

// However old, a lock file naming a holder that lives is waited for until it is released.
void tst_mdlRegistry::lockFileOfALivingHolderIsWaitedFor() {
    QLockFile holder(LockFileName());
    // QLockFile records the id of the process that takes the lock. That is this test process, so
    // the holder named in the file is alive.
    QVERIFY(holder.tryLock(0));
    AgeLockFiles(60);
    // The lock is released from a second thread because the create below blocks this one until
    // then.
    std::thread release([&holder] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        holder.unlock();
    });
    QElapsedTimer timer;
    timer.start();
    qint32 h = -1;
    qint32 disposition = 0;
    // Kept in a variable and checked after the join. A failing QCOMPARE returns at once, and
    // destroying a thread that has not been joined ends the whole program.
    const qint32 error = RegCreateKey(RegRoot::LocalMachine, kKey, &h, &disposition);
    const qint64 elapsed = timer.elapsed();
    release.join();
    QCOMPARE(error, RegErr::Success);
    QCOMPARE(RegCloseKey(h), RegErr::Success);
    // The timer starts after the thread does, so slightly less than the 1000 ms of sleep may be
    // measured; 100 ms are allowed for that.
    QVERIFY2(elapsed >= 900, qPrintable(QString::number(elapsed)));
}

void tst_mdlRegistry::failedChange_data() {
    QTest::addColumn<RegFault>("fault");
    QTest::addColumn<qint32>("error");
    QTest::newRow("lock held by another copy") << RegFault::LockHeld << RegErr::LockViolation;
    QTest::newRow("lock file refused") << RegFault::LockRefused << RegErr::AccessDenied;
    QTest::newRow("lock file cut short by a full disk") << RegFault::LockCut << RegErr::WriteFault;
    QTest::newRow("settings file refused") << RegFault::SaveRefused << RegErr::AccessDenied;
    QTest::newRow("disk full part-way") << RegFault::SaveCut << RegErr::WriteFault;
}

// A change that fails leaves the file as it was, and the value reads back as it was before.
void tst_mdlRegistry::failedChange() {
    QFETCH(RegFault, fault);
    QFETCH(qint32, error);
    WriteNumber("NumSets", 7);
    const QByteArray before = FileBytes(RegistryFileOf(RegRoot::LocalMachine));
    qint32 h = -1;
    qint32 disposition = 0;
    // The key is opened before the planter is set, so that the planted fault falls on the set and
    // not on this call.
    QCOMPARE(RegCreateKey(RegRoot::LocalMachine, kKey, &h, &disposition), RegErr::Success);
    int changes = 0;
    // The first change after this gets the fault, and later ones get none.
    SetRegistryFaultPlanter([&] { return ++changes == 1 ? fault : RegFault::None; });
    QCOMPARE(RegSetValue(h, "NumSets", RegType::Number, qint32(9)), error);
    QCOMPARE(FileBytes(RegistryFileOf(RegRoot::LocalMachine)), before);
    qint32 type = 0;
    QVariant data;
    // Asked through the same handle: the 9 that could not be saved must not linger in memory, and
    // the handle must still work after the failure.
    QCOMPARE(RegQueryValue(h, "NumSets", &type, &data), RegErr::Success);
    QCOMPARE(data, QVariant(qint32(7)));
    QCOMPARE(RegCloseKey(h), RegErr::Success);
    // Holds for each row, including those where taking the lock itself went wrong.
    QVERIFY(!QFile::exists(LockFileName()));
}

int main(int argc, char* argv[]) {
    // Decided before Qt Test sees the arguments, as it would not know this option. The writer runs
    // without an application object. A count that is no number becomes 0 and writes nothing.
    if (argc == 4 && std::strcmp(argv[1], "--write-values") == 0)
        return RunWriter(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]));
    // Needed before the tests run, since the two-process test asks it for the path of this
    // executable.
    QCoreApplication app(argc, argv);
    tst_mdlRegistry test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_mdlRegistry.moc"
