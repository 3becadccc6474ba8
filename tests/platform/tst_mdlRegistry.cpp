#include "mdlRegistry.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>
#include <climits>
#include <memory>

namespace {
const QString kKey = QStringLiteral("Software\\Corvane\\Ampello\\8.0.0\\Options");
}

class tst_mdlRegistry : public QObject {
    Q_OBJECT
private slots:
    void init();
    void openAndCreate();
    void locateErrors_data();
    void locateErrors();
    void valuesRoundTrip_data();
    void valuesRoundTrip();
    void valueErrors();
    void rootsKeepTheirOwnFiles();
    void damagedFileReadsEmptyAndIsReplaced_data();
    void damagedFileReadsEmptyAndIsReplaced();
    void unwritableFolderRefusesCreate();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_mdlRegistry::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    qputenv("AMPELLO_SETTINGS_DIR", m_dir->path().toUtf8());
}

void tst_mdlRegistry::openAndCreate() {
    QCOMPARE(RegistrySettingsFolder(), m_dir->path());
    qint32 h = -1;
    qint32 disposition = 0;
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
    QCOMPARE(RegOpenKey(root, subKey, &h), error);
    QCOMPARE(RegCreateKey(root, subKey, &h, &disposition), error);
    QCOMPARE(h, -1);
    QVERIFY(QDir(m_dir->path()).isEmpty());
}

void tst_mdlRegistry::valuesRoundTrip_data() {
    QTest::addColumn<qint32>("type");
    QTest::addColumn<QVariant>("data");
    QTest::newRow("empty text") << RegType::Text << QVariant(QString());
    QTest::newRow("three characters") << RegType::Text << QVariant(QString("abc"));
    QTest::newRow("300 characters") << RegType::Text << QVariant(QString(300, QChar('x')));
    QTest::newRow("100000 characters") << RegType::Text << QVariant(QString(100000, QChar('y')));
    QTest::newRow("beyond any 8-bit code page")
        << RegType::Text << QVariant(QString::fromUtf8("Zürich – 東京 \xF0\x9F\x98\x80"));
    QTest::newRow("separators, quotes, line ends, zero")
        << RegType::Text << QVariant(QString("C:\\Projects\\\"a\"\r\n") + QChar(0) + "end");
    QTest::newRow("zero") << RegType::Number << QVariant(qint32(0));
    QTest::newRow("minus one") << RegType::Number << QVariant(qint32(-1));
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
    QCOMPARE(RegSetValue(h, "PROJPATH", RegType::Text, QString("two")), RegErr::Success);
    QCOMPARE(RegQueryValue(h, "projpath", &type, &data), RegErr::Success);
    QCOMPARE(data.toString(), QString("two"));
    QCOMPARE(RegCloseKey(h), RegErr::Success);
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

void tst_mdlRegistry::damagedFileReadsEmptyAndIsReplaced_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("not JSON") << QByteArray("\x00\x01garbage", 9);
    QTest::newRow("cut short") << QByteArray("{\"keys\": [{\"path\": \"Software\", \"val");
    QTest::newRow("wrong shape") << QByteArray("[1, 2, 3]");
    QTest::newRow("nonsense entries")
        << QByteArray("{\"keys\": [{\"path\": 5}, {\"path\": \"Software\\\\Corvane\\\\Ampello\\\\8.0.0"
                      "\\\\Options\", \"values\": [{\"name\": \"Value\", \"type\": 4, \"data\": \"x\"},"
                      " {\"name\": \"Big\", \"type\": 4, \"data\": 1e12}]}]}");
}

void tst_mdlRegistry::damagedFileReadsEmptyAndIsReplaced() {
    QFETCH(QByteArray, content);
    QFile file(RegistryFileOf(RegRoot::LocalMachine));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();

    qint32 h = -1;
    qint32 disposition = 0;
    qint32 type = 0;
    QVariant data;
    if (RegOpenKey(RegRoot::LocalMachine, kKey, &h) == RegErr::Success) {
        QCOMPARE(RegQueryValue(h, "Value", &type, &data), RegErr::FileNotFound);
        QCOMPARE(RegQueryValue(h, "Big", &type, &data), RegErr::FileNotFound);
        QCOMPARE(RegCloseKey(h), RegErr::Success);
    }
    QCOMPARE(RegCreateKey(RegRoot::LocalMachine, kKey, &h, &disposition), RegErr::Success);
    QCOMPARE(RegSetValue(h, "Value", RegType::Number, qint32(7)), RegErr::Success);
    QCOMPARE(RegCloseKey(h), RegErr::Success);

    QVERIFY(file.open(QIODevice::ReadOnly));
    QJsonParseError error{};
    QJsonDocument::fromJson(file.readAll(), &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(RegOpenKey(RegRoot::LocalMachine, kKey, &h), RegErr::Success);
    QCOMPARE(RegQueryValue(h, "Value", &type, &data), RegErr::Success);
    QCOMPARE(data.toInt(), 7);
    QCOMPARE(RegCloseKey(h), RegErr::Success);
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
    QCOMPARE(RegOpenKey(RegRoot::LocalMachine, kKey, &h), RegErr::FileNotFound);
}

QTEST_GUILESS_MAIN(tst_mdlRegistry)
#include "tst_mdlRegistry.moc"
