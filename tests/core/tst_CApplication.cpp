/*
 * Start-up and shutdown tests of the application object, run against a throwaway settings folder
 * and a private copy of the database. A typical test stores options, lets an application start and
 * go out of scope, and then reads the options back through a separate registry wrapper. The order
 * matters: init has to point the settings variable at the new folder before options are stored or
 * an application is built. The inner braces end the application before its stored options are
 * examined.
 */
#include "CApplication.h"
#include "CDesigner.h"
#include "clsTMX_HelpFile.h"
#include "clsTMX_Registry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

const QString kOptions = QStringLiteral("Software\\Corvane\\Ampello\\8.0.0\\Options");

// One value of the stored options, or an invalid QVariant when it is missing.
QVariant StoredOption(const QString& name, qint32 type) {
    clsTMX_Registry reg;
    reg.SetSubKey(kOptions);
    // Looking must not create the key, or the check itself would alter the store under test.
    reg.SetAutoCreate(false);
    try {
        reg.OpenKey();
        const QVariant v = reg.Value(name, type);
        reg.CloseKey();
        return v;
    } catch (const CError&) {
        return QVariant();
    }
}

void StoreOption(const QString& name, qint32 type, const QVariant& value) {
    clsTMX_Registry reg;
    reg.SetSubKey(kOptions);
    // The settings folder is empty at the start of a test, so the first option stored has to
    // create the key.
    reg.SetAutoCreate(true);
    reg.OpenKey();
    reg.SetValue(name, type, value);
    reg.CloseKey();
}

} // namespace

class tst_CApplication : public QObject {
    Q_OBJECT
private slots:
    void init();
    void baseSubkey();
    void firstRunWritesInitialOptions();
    void storedOptionsAreReadAndWrittenBack();
    void missingDatabaseEndsStartupAndKeepsOptions();
    void helpFileFoundBesideTheProgram();
    void programFolderWithASemicolon();

private:
    std::unique_ptr<QTemporaryDir> m_settings;
    std::unique_ptr<QTemporaryDir> m_program;
};

// Qt Test runs this before each test function. Assigning new directories destroys the previous
// ones with their contents, so no option or file carries over.
void tst_CApplication::init() {
    m_settings = std::make_unique<QTemporaryDir>();
    m_program = std::make_unique<QTemporaryDir>();
    qputenv("AMPELLO_SETTINGS_DIR", m_settings->path().toUtf8());
    // A copy, so that a test may delete the database without touching the one the build supplies.
    QVERIFY(QFile::copy(QStringLiteral(AMPELLO_DATABASE_FILE), m_program->filePath("Ampello.db")));
}

void tst_CApplication::baseSubkey() {
    CApplication app(m_program->path());
    QCOMPARE(app.BaseRegistrySubkey(), QString("Software\\Corvane\\Ampello\\8.0.0\\"));
    // The path in the connection string is the program folder followed by the database name, with
    // a forward slash on every platform.
    QCOMPARE(app.DBConnectStr(),
             "Provider=QSQLITE;Data Source=" + m_program->path() + "/Ampello.db;Persist Security Info=False");
    QCOMPARE(app.BrandLabel(), 0);
}

void tst_CApplication::firstRunWritesInitialOptions() {
    {
        CApplication app(m_program->path());
        QVERIFY(app.InitializeApplication());
        QCOMPARE(app.ProjectPath(), QString());
        QCOMPARE(app.IsMetric(), false);
        QCOMPARE(app.Designer()->MaxSetsRecommended(), 16);
        QVERIFY(app.HelpFile()->Filename().isEmpty()); // no help file ships; start-up goes on
    }
    // Read after the application has been destroyed, so options written as it ends are covered
    // too. The 16 sets match what the designer reported while it ran.
    QCOMPARE(StoredOption("ProjPath", clsTMX_Registry::rtText).toString(), QString());
    QCOMPARE(StoredOption("IsMetric", clsTMX_Registry::rtNumber).toInt(), 0);
    QCOMPARE(StoredOption("NumSets", clsTMX_Registry::rtNumber).toInt(), 16);
    QCOMPARE(StoredOption("NumUnder", clsTMX_Registry::rtNumber).toInt(), 5);
    QCOMPARE(StoredOption("MaxLoad", clsTMX_Registry::rtNumber).toInt(), 80);
    QCOMPARE(StoredOption("MinLoad", clsTMX_Registry::rtNumber).toInt(), 30);
}

void tst_CApplication::storedOptionsAreReadAndWrittenBack() {
    StoreOption("ProjPath", clsTMX_Registry::rtText, "/home/eng/p"); // eleven characters
    StoreOption("IsMetric", clsTMX_Registry::rtNumber, 1);
    StoreOption("NumSets", clsTMX_Registry::rtNumber, 7);
    // The designer keeps its own 80 instead, and that 80 then replaces the stored 150 at the end
    // of the run.
    StoreOption("MaxLoad", clsTMX_Registry::rtNumber, 150); // refused by the engine
    StoreOption("MinLoad", clsTMX_Registry::rtNumber, 20);
    {
        CApplication app(m_program->path());
        QVERIFY(app.InitializeApplication());
        QCOMPARE(app.ProjectPath(), QString("/home/eng/p"));
        QVERIFY(app.IsMetric());
        QCOMPARE(app.Designer()->MaxSetsRecommended(), 7);
        QCOMPARE(app.Designer()->MaxSetsUndersized(), 5); // missing: kept
        QCOMPARE(app.Designer()->MaxLoading(), 80);
        QCOMPARE(app.Designer()->MinLoading(), 20);
    }
    QCOMPARE(StoredOption("ProjPath", clsTMX_Registry::rtText).toString(), QString("/home/eng/p"));
    // True is written as -1 although 1 was stored: reading accepts either, writing uses one form.
    QCOMPARE(StoredOption("IsMetric", clsTMX_Registry::rtNumber).toInt(), -1);
    QCOMPARE(StoredOption("NumUnder", clsTMX_Registry::rtNumber).toInt(), 5);
    QCOMPARE(StoredOption("MaxLoad", clsTMX_Registry::rtNumber).toInt(), 80);
}

void tst_CApplication::missingDatabaseEndsStartupAndKeepsOptions() {
    // Stored first, so that a failed start which wrote options back would show as something other
    // than 3.
    StoreOption("NumSets", clsTMX_Registry::rtNumber, 3);
    QVERIFY(QFile::remove(m_program->filePath("Ampello.db")));
    bool windowLoaded = false;
    // The loader is static and outlives this test, and it captures a local variable by reference;
    // it is cleared below, once the application is gone.
    CApplication::SetMainWindowLoader([&] { windowLoaded = true; });
    {
        CApplication app(m_program->path());
        QVERIFY(!app.Run());
        QVERIFY(!windowLoaded);
        QVERIFY(app.StartupError().has_value());
        // The message has to name the file, so that the user can tell what is absent; QVERIFY2
        // prints the actual text on failure.
        QVERIFY2(app.StartupError()->Description().contains("Ampello.db"),
                 qPrintable(app.StartupError()->Description()));
        QVERIFY(app.Designer() == nullptr);
    }
    CApplication::SetMainWindowLoader({});
    QCOMPARE(StoredOption("NumSets", clsTMX_Registry::rtNumber).toInt(), 3);
    // This option was not stored beforehand, so its absence shows that the failed start wrote no
    // initial options either.
    QVERIFY(!StoredOption("MaxLoad", clsTMX_Registry::rtNumber).isValid());
}

void tst_CApplication::helpFileFoundBesideTheProgram() {
    QVERIFY(QDir(m_program->path()).mkpath("APHelp"));
    QFile help(m_program->filePath("APHelp/Helpfile.hlp"));
    QVERIFY(help.open(QIODevice::WriteOnly));
    help.write("help");
    // Closed before the application starts, so the content is on disk and the file is not held
    // open.
    help.close();
    CApplication app(m_program->path());
    QVERIFY(app.InitializeApplication());
    // Canonical paths are compared because a temporary folder may be reached through a symbolic
    // link, giving two spellings of one file.
    QCOMPARE(QFileInfo(app.HelpFile()->Filename()).canonicalFilePath(), QFileInfo(help).canonicalFilePath());
}

// The whole folder names the database, ";" and all.
void tst_CApplication::programFolderWithASemicolon() {
    // A semicolon also separates the fields of the connection string, so splitting there would cut
    // the path off after "Ampello".
    const QString folder = m_program->filePath("Ampello;8.0");
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QFile::copy(QStringLiteral(AMPELLO_DATABASE_FILE), folder + "/Ampello.db"));
    CApplication app(folder);
    QVERIFY(app.InitializeApplication());
    // The version comes from the database, so a non-empty text shows that the copy in this folder
    // was actually read.
    QVERIFY(!app.Designer()->DatabaseVersion().isEmpty());
}

// Provides main with a QCoreApplication, so the tests run without a display.
QTEST_GUILESS_MAIN(tst_CApplication)
#include "tst_CApplication.moc"
