/*
 * Drives clsTMX_Registry through its public calls and compares returned values, the key handle and
 * the number, source and description of every CError it expects. Each test begins with init(),
 * which gives the registry code a new temporary settings folder before it creates the object, so
 * no stored key passes from one test to the next. The usual path is SetSubKey and SetAutoCreate,
 * then OpenKey, then SetValue or Value, then CloseKey. Value types are passed as plain numbers: 1
 * stores text, 4 stores a 32-bit whole number, and 3 is refused as unimplemented.
 */
#include "CError.h"
#include "clsTMX_Registry.h"
#include "mdlRegistry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <climits>
#include <memory>

namespace {
const QString kKey = QStringLiteral("Software\\Corvane\\Ampello\\8.0.0\\Options");
const QString kGet = QStringLiteral("Value <property get> --- clsTMX_Registry");
const QString kLet = QStringLiteral("Value <property let> --- clsTMX_Registry");
const QString kOpen = QStringLiteral("OpenKey <funct> --- clsTMX_Registry");

// A macro and not a function, so that a failed QFAIL or QCOMPARE leaves the calling test itself
// and is reported at the caller's line. Only CError is caught; an exception of another type passes
// through. The do-while wrapper makes the whole block one statement.
#define QCOMPARE_ERROR(call, number, source, description)                                                    \
    do {                                                                                                     \
        try {                                                                                                \
            call;                                                                                            \
            QFAIL("no error raised by " #call);                                                              \
        } catch (const CError& e) {                                                                          \
            QCOMPARE(e.Number(), qint32(number));                                                            \
            QCOMPARE(e.Source(), QString(source));                                                           \
            QCOMPARE(e.Description(), QString(description));                                                 \
        }                                                                                                    \
    } while (false)
} // namespace

class tst_clsTMX_Registry : public QObject {
    Q_OBJECT
private slots:
    void init();
    // Destroys the registry object while its folder still exists. Without this, init() would
    // replace m_dir first and delete the folder under an object that may hold an open key.
    void cleanup() { m_reg.reset(); }
    void newInstance();
    void openCreatesOnlyWhenAsked();
    void openUnknownRoot();
    void openUnwritableFolder();
    void roundTrip_data();
    void roundTrip();
    void writeConversionErrors_data();
    void writeConversionErrors();
    void valueErrors();
    void otherReadFailuresGiveTheEmptyValue();
    void reopenClosesTheOldKey();

private:
    void OpenOptions(bool create = true);
    // Owns the settings folder and deletes it with its contents when the next init() assigns a new
    // one. It is declared before m_reg so that it is destroyed after it.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<clsTMX_Registry> m_reg;
};

void tst_clsTMX_Registry::init() {
    // Pins the default locale, so that expected texts such as "2.5" do not depend on the settings
    // of the machine.
    QLocale::setDefault(QLocale::c());
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Set again for each test, which also undoes the path that openUnwritableFolder() leaves in
    // the environment.
    qputenv("AMPELLO_SETTINGS_DIR", m_dir->path().toUtf8());
    m_reg = std::make_unique<clsTMX_Registry>();
}

// Leaves the key open in m_reg for the caller. With create left at true it works in the empty
// folder of a new test; an error from OpenKey is not caught here and fails the test.
void tst_clsTMX_Registry::OpenOptions(bool create) {
    m_reg->SetSubKey(kKey);
    m_reg->SetAutoCreate(create);
    m_reg->OpenKey();
}

void tst_clsTMX_Registry::newInstance() {
    QCOMPARE(m_reg->RootKey(), RegRoot::LocalMachine);
    QCOMPARE(m_reg->SubKey(), QString());
    QCOMPARE(m_reg->AutoCreate(), false);
    // A handle of -1 stands for "no key open" throughout these tests.
    QCOMPARE(m_reg->KeyHandle(), -1);
    m_reg->CloseKey(); // nothing open: does nothing
    QCOMPARE(m_reg->KeyHandle(), -1);
}

void tst_clsTMX_Registry::openCreatesOnlyWhenAsked() {
    m_reg->SetSubKey(kKey);
    QCOMPARE_ERROR(m_reg->OpenKey(), ObjectError(1004), kOpen, "Key does not exist");
    QCOMPARE(m_reg->KeyHandle(), -1);
    m_reg->SetAutoCreate(true);
    QCOMPARE(m_reg->OpenKey(), clsTMX_Registry::KeyCreated);
    QVERIFY(m_reg->KeyHandle() != -1);
    // Closing gives up the handle but keeps the key stored. The next OpenKey therefore returns
    // KeyOpened although AutoCreate is still true, and it succeeds again after AutoCreate is
    // switched off.
    m_reg->CloseKey();
    QCOMPARE(m_reg->KeyHandle(), -1);
    QCOMPARE(m_reg->OpenKey(), clsTMX_Registry::KeyOpened);
    m_reg->CloseKey();
    m_reg->SetAutoCreate(false);
    QCOMPARE(m_reg->OpenKey(), clsTMX_Registry::KeyOpened);
}

void tst_clsTMX_Registry::openUnknownRoot() {
    // 0x7 is no root the class knows. AutoCreate is switched on below so that the failure can't
    // come from the missing key, which would give 1004 instead of 1000.
    m_reg->SetRootKey(0x7);
    m_reg->SetSubKey(kKey);
    m_reg->SetAutoCreate(true);
    QCOMPARE_ERROR(m_reg->OpenKey(), ObjectError(1000), kOpen, "Cann't open parent key.");
}

void tst_clsTMX_Registry::openUnwritableFolder() {
    // A plain file takes the place of a parent folder, so no folder can be made beneath it. This
    // fails whatever rights the account running the tests has.
    QFile blocker(m_dir->filePath("blocker"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    qputenv("AMPELLO_SETTINGS_DIR", m_dir->filePath("blocker/settings").toUtf8());
    m_reg->SetSubKey(kKey);
    m_reg->SetAutoCreate(true);
    QCOMPARE_ERROR(m_reg->OpenKey(), ObjectError(1009), kOpen, "Unknown Error No. 5");
    QCOMPARE(m_reg->KeyHandle(), -1);
}

// The read column differs from the written one where SetValue converts: true becomes "True" as
// type 1 but -1 as type 4.
void tst_clsTMX_Registry::roundTrip_data() {
    QTest::addColumn<qint32>("rtType");
    QTest::addColumn<QVariant>("written");
    QTest::addColumn<QVariant>("read");
    const QString path = QStringLiteral("/home/ana/Projekte/Zürich");
    QTest::newRow("three characters") << 1 << QVariant("abc") << QVariant("abc");
    QTest::newRow("empty text") << 1 << QVariant(QString()) << QVariant(QString());
    QTest::newRow("eleven-character folder") << 1 << QVariant("C:\\Projects") << QVariant("C:\\Projects");
    // A long project folder used to come back as "" and be written back as "".
    QTest::newRow("300 characters") << 1 << QVariant(QString(300, 'p')) << QVariant(QString(300, 'p'));
    QTest::newRow("characters of no 8-bit code page")
        << 1 << QVariant(QString::fromUtf8("東京 – ÆØÅ")) << QVariant(QString::fromUtf8("東京 – ÆØÅ"));
    QTest::newRow("number as text") << 1 << QVariant(2.5) << QVariant("2.5");
    QTest::newRow("true as text") << 1 << QVariant(true) << QVariant("True");
    QTest::newRow("true is -1") << 4 << QVariant(true) << QVariant(qint32(-1));
    QTest::newRow("false is 0") << 4 << QVariant(false) << QVariant(qint32(0));
    QTest::newRow("negative number") << 4 << QVariant(qint32(-480)) << QVariant(qint32(-480));
    QTest::newRow("smallest number") << 4 << QVariant(qint32(INT_MIN)) << QVariant(qint32(INT_MIN));
    // 2.5 lies midway between 2 and 3 and goes to the even neighbour, 2.
    QTest::newRow("half rounds to even") << 4 << QVariant(2.5) << QVariant(qint32(2));
    QTest::newRow("number text") << 4 << QVariant(" 16 ") << QVariant(qint32(16));
}

void tst_clsTMX_Registry::roundTrip() {
    QFETCH(qint32, rtType);
    QFETCH(QVariant, written);
    QFETCH(QVariant, read);
    OpenOptions();
    m_reg->SetValue("V", rtType, written);
    m_reg->CloseKey();
    // A second object has to fetch the value from storage, so nothing remembered by m_reg can make
    // the test pass. Its AutoCreate is still false, so KeyOpened also proves that the key was
    // there.
    clsTMX_Registry other; // a later run reads what this one wrote
    other.SetSubKey(kKey);
    QCOMPARE(other.OpenKey(), clsTMX_Registry::KeyOpened);
    QCOMPARE(other.Value("V", rtType), read);
}

void tst_clsTMX_Registry::writeConversionErrors_data() {
    QTest::addColumn<QVariant>("written");
    QTest::addColumn<qint32>("number");
    QTest::addColumn<QString>("description");
    QTest::newRow("text that is no number") << QVariant("abc") << 13 << "Type mismatch";
    // 3e10 is a valid number but exceeds 2147483647, hence Overflow and not Type mismatch.
    QTest::newRow("beyond 32 bits") << QVariant(3e10) << 6 << "Overflow";
    QTest::newRow("no conversion") << QVariant(QSize(1, 2)) << 13 << "Type mismatch";
}

void tst_clsTMX_Registry::writeConversionErrors() {
    QFETCH(QVariant, written);
    QFETCH(qint32, number);
    QFETCH(QString, description);
    OpenOptions();
    // Stores a known 7 first, so that the last line can show that a refused write leaves the
    // earlier value in place.
    m_reg->SetValue("V", 4, qint32(7));
    QCOMPARE_ERROR(m_reg->SetValue("V", 4, written), number, kLet, description);
    QCOMPARE(m_reg->Value("V", 4), QVariant(qint32(7)));
}

void tst_clsTMX_Registry::valueErrors() {
    QCOMPARE_ERROR(m_reg->Value("V", 1), ObjectError(1006), kGet, "No key opened.");
    QCOMPARE_ERROR(m_reg->SetValue("V", 1, "x"), ObjectError(1006), kLet, "No key opened");
    OpenOptions();
    QCOMPARE_ERROR(m_reg->Value("Missing", 1), ObjectError(1003), kGet, "Failure during value read.");
    QCOMPARE_ERROR(m_reg->Value("Missing", 4), ObjectError(1003), kGet, "Failure during value read.");
    // "V" was never written in this test, yet the error is 1007 and not 1003: an unknown type is
    // reported ahead of a missing value.
    QCOMPARE_ERROR(m_reg->Value("V", 3), ObjectError(1007), kGet, "Unimplemented registry type.");
    QCOMPARE_ERROR(m_reg->SetValue("V", 3, "x"), ObjectError(1007), kLet, "Unimplemented registry type");
    m_reg->CloseKey();
    QCOMPARE_ERROR(m_reg->Value("V", 1), ObjectError(1006), kGet, "No key opened.");
}

void tst_clsTMX_Registry::otherReadFailuresGiveTheEmptyValue() {
    OpenOptions();
    m_reg->SetValue("Text", 1, "480");
    m_reg->SetValue("Number", 4, 480);
    // Reading a value as the other type raises nothing and gives an invalid QVariant, unlike a
    // missing value, which raises 1003.
    QCOMPARE(m_reg->Value("Text", 4), QVariant());
    QCOMPARE(m_reg->Value("Number", 1), QVariant());
    QVERIFY(QFile::remove(RegistryFileOf(RegRoot::LocalMachine))); // the key is gone underneath
    QCOMPARE(m_reg->Value("Text", 1), QVariant());
    QCOMPARE_ERROR(m_reg->SetValue("Text", 1, "x"), ObjectError(1009), kLet, "Unknown Error No. 1018");
}

void tst_clsTMX_Registry::reopenClosesTheOldKey() {
    OpenOptions();
    // The Options key is still open here. OpenKey is called without CloseKey, and AutoCreate is
    // off so that the second key can't be found or made.
    m_reg->SetSubKey("Software\\Missing");
    m_reg->SetAutoCreate(false);
    QCOMPARE_ERROR(m_reg->OpenKey(), ObjectError(1004), kOpen, "Key does not exist");
    // The failed open leaves no key open, so nothing is written into the earlier key.
    QCOMPARE(m_reg->KeyHandle(), -1);
    QCOMPARE_ERROR(m_reg->SetValue("V", 1, "x"), ObjectError(1006), kLet, "No key opened");
}

// Runs with a QCoreApplication but no GUI. The include after it is needed because a class with
// Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(tst_clsTMX_Registry)
#include "tst_clsTMX_Registry.moc"
