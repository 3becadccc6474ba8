/*
 * Runs CApplication through start-up and exit over a temporary settings folder and a temporary
 * program folder, then checks which options are left in the store. init() supplies fresh folders,
 * and StoreOption and StoredOption set up and inspect the store through registry objects of their
 * own. The options are written when the application is destroyed, so a test ends its scope or
 * resets its pointer before looking at them. The tests of failing writes go by kWrittenAtExit,
 * whose rows stand in the order of the writes.
 */
#include "CApplication.h"
#include "CDesigner.h"
#include "clsTMX_HelpFile.h"
#include "clsTMX_Registry.h"
#include "mdlRegistry.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

// The subkey baseSubkey() expects from the application, with Options added; were the two to part,
// the helpers would work on a key the application does not use.
const QString kOptions = QStringLiteral("Software\\Corvane\\Ampello\\8.0.0\\Options");

// One value of the stored options, or an invalid QVariant when it is missing.
QVariant StoredOption(const QString& name, qint32 type) {
    clsTMX_Registry reg;
    reg.SetSubKey(kOptions);
    // With creation off, looking for an option does not itself make the key. A CError from opening
    // or reading becomes an invalid QVariant, which isValid() tells from a stored 0.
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

// Creates the key if need be, so it works on the empty store that init() leaves. A CError is
// passed on to the test.
void StoreOption(const QString& name, qint32 type, const QVariant& value) {
    clsTMX_Registry reg;
    reg.SetSubKey(kOptions);
    reg.SetAutoCreate(true);
    reg.OpenKey();
    reg.SetValue(name, type, value);
    reg.CloseKey();
}

// The two values of a row must differ, or a write that was skipped could not be told from one that
// was done.
struct Option {
    const char* name;
    qint32 type;
    QVariant stored; // before the run
    QVariant exit;   // what the run holds at exit, as the store keeps it
};

// The six options in the order they are written at exit.
const Option kWrittenAtExit[] = {
    {"ProjPath", clsTMX_Registry::rtText, "/old", "/new"}, {"IsMetric", clsTMX_Registry::rtNumber, 0, -1},
    {"NumSets", clsTMX_Registry::rtNumber, 7, 9},          {"NumUnder", clsTMX_Registry::rtNumber, 4, 3},
    {"MaxLoad", clsTMX_Registry::rtNumber, 70, 90},        {"MinLoad", clsTMX_Registry::rtNumber, 20, 25},
};

void StoreOldOptions() {
    for (const Option& option : kWrittenAtExit)
        StoreOption(option.name, option.type, option.stored);
}

// Started over the stored options, then changed to the values of kWrittenAtExit's exit column.
std::unique_ptr<CApplication> ChangedApplication(const QString& programFolder) {
    auto app = std::make_unique<CApplication>(programFolder);
    // The designer's limits are set further down, so start-up has to succeed first; callers check
    // the pointer for null.
    if (!app->InitializeApplication())
        return nullptr;
    app->SetProjectPath("/new");
    // True is stored as -1, hence the -1 in the exit column.
    app->SetIsMetric(true);
    app->Designer()->SetMaxSetsRecommended(9);
    app->Designer()->SetMaxSetsUndersized(3);
    app->Designer()->SetMaxLoading(90);
    app->Designer()->SetMinLoading(25);
    return app;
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
    void failedWritesAtExit_data();
    void failedWritesAtExit();
    void heldLockAtExitIsWaitedForOnce();

private:
    std::unique_ptr<QTemporaryDir> m_settings;
    std::unique_ptr<QTemporaryDir> m_program;
};

// QtTest calls this before each test function and each data row, so neither options nor files pass
// from one to the next.
void tst_CApplication::init() {
    m_settings = std::make_unique<QTemporaryDir>();
    m_program = std::make_unique<QTemporaryDir>();
    // Has to be set before the first registry object or application of the test opens the store.
    qputenv("AMPELLO_SETTINGS_DIR", m_settings->path().toUtf8());
    // A copy, because missingDatabaseEndsStartupAndKeepsOptions deletes it.
    QVERIFY(QFile::copy(QStringLiteral(AMPELLO_DATABASE_FILE), m_program->filePath("Ampello.db")));
}

void tst_CApplication::baseSubkey() {
    CApplication app(m_program->path());
    QCOMPARE(app.BaseRegistrySubkey(), QString("Software\\Corvane\\Ampello\\8.0.0\\"));
    QCOMPARE(app.DBConnectStr(),
             "Provider=QSQLITE;Data Source=" + m_program->path() + "/Ampello.db;Persist Security Info=False");
    QCOMPARE(app.BrandLabel(), 0);
}

void tst_CApplication::firstRunWritesInitialOptions() {
    {
        // The inner block destroys the application, and with it come the writes that the checks
        // after the block read.
        CApplication app(m_program->path());
        QVERIFY(app.InitializeApplication());
        QCOMPARE(app.ProjectPath(), QString());
        QCOMPARE(app.IsMetric(), false);
        QCOMPARE(app.Designer()->MaxSetsRecommended(), 16);
        QVERIFY(app.HelpFile()->Filename().isEmpty()); // no help file ships; start-up goes on
    }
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
    // The 1 stored above reads as true, and true is written back as -1.
    QCOMPARE(StoredOption("IsMetric", clsTMX_Registry::rtNumber).toInt(), -1);
    QCOMPARE(StoredOption("NumUnder", clsTMX_Registry::rtNumber).toInt(), 5);
    // The refused 150 does not stay in the store: the run kept 80 and wrote that.
    QCOMPARE(StoredOption("MaxLoad", clsTMX_Registry::rtNumber).toInt(), 80);
}

void tst_CApplication::missingDatabaseEndsStartupAndKeepsOptions() {
    StoreOption("NumSets", clsTMX_Registry::rtNumber, 3);
    QVERIFY(QFile::remove(m_program->filePath("Ampello.db")));
    bool windowLoaded = false;
    CApplication::SetMainWindowLoader([&] { windowLoaded = true; });
    {
        CApplication app(m_program->path());
        QVERIFY(!app.Run());
        QVERIFY(!windowLoaded);
        QVERIFY(app.StartupError().has_value());
        QVERIFY2(app.StartupError()->Description().contains("Ampello.db"),
                 qPrintable(app.StartupError()->Description()));
        QVERIFY(app.Designer() == nullptr);
    }
    // The loader is static and its lambda holds a reference to windowLoaded, so it must not
    // outlive this test.
    CApplication::SetMainWindowLoader({});
    // A start-up that failed writes nothing at exit: the stored 3 stays and MaxLoad is not added.
    QCOMPARE(StoredOption("NumSets", clsTMX_Registry::rtNumber).toInt(), 3);
    QVERIFY(!StoredOption("MaxLoad", clsTMX_Registry::rtNumber).isValid());
}

void tst_CApplication::helpFileFoundBesideTheProgram() {
    QVERIFY(QDir(m_program->path()).mkpath("APHelp"));
    QFile help(m_program->filePath("APHelp/Helpfile.hlp"));
    QVERIFY(help.open(QIODevice::WriteOnly));
    help.write("help");
    help.close();
    CApplication app(m_program->path());
    QVERIFY(app.InitializeApplication());
    // Canonical paths, since the same file can be reached by differently written names.
    QCOMPARE(QFileInfo(app.HelpFile()->Filename()).canonicalFilePath(), QFileInfo(help).canonicalFilePath());
}

// The whole folder names the database, ";" and all.
void tst_CApplication::programFolderWithASemicolon() {
    // In the connection string ";" separates the parts, so a name cut there would lead to the
    // folder "Ampello".
    const QString folder = m_program->filePath("Ampello;8.0");
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QFile::copy(QStringLiteral(AMPELLO_DATABASE_FILE), folder + "/Ampello.db"));
    CApplication app(folder);
    QVERIFY(app.InitializeApplication());
    QVERIFY(!app.Designer()->DatabaseVersion().isEmpty());
}

void tst_CApplication::failedWritesAtExit_data() {
    QTest::addColumn<RegFault>("fault");
    QTest::addColumn<int>("firstFailing"); // the first of the six writes that meets the fault
    QTest::addColumn<int>("tried");        // how many of the six are tried
    QTest::newRow("lock held from the first write: no other is tried") << RegFault::LockHeld << 1 << 1;
    QTest::newRow("lock held from the third write: the rest are not tried") << RegFault::LockHeld << 3 << 3;
    QTest::newRow("lock file refused: each is tried") << RegFault::LockRefused << 1 << 6;
    QTest::newRow("lock file cut short by a full disk: each is tried") << RegFault::LockCut << 1 << 6;
    QTest::newRow("settings file refused: each is tried") << RegFault::SaveRefused << 1 << 6;
    QTest::newRow("settings file cut short: each is tried") << RegFault::SaveCut << 2 << 6;
}

// Each write tried at exit against a held lock would wait for it in turn; once one has waited in
// vain the others would too.
void tst_CApplication::failedWritesAtExit() {
    QFETCH(RegFault, fault);
    QFETCH(int, firstFailing);
    QFETCH(int, tried);
    StoreOldOptions();
    auto app = ChangedApplication(m_program->path());
    QVERIFY(app);
    int changes = 0;
    // Called once for each write tried. With firstFailing 3 and a held lock, writes 1 and 2 go
    // through, the third meets the fault and none follows, so changes ends at 3.
    SetRegistryFaultPlanter([&] { return ++changes >= firstFailing ? fault : RegFault::None; });
    app.reset();
    SetRegistryFaultPlanter({});
    QCOMPARE(changes, tried);
    for (int n = 0; n < 6; ++n) {
        const Option& option = kWrittenAtExit[n];
        // Write n + 1 belongs to row n: with firstFailing 3, rows 0 and 1 hold their exit values
        // and rows 2 to 5 the stored ones.
        QCOMPARE(StoredOption(option.name, option.type), n + 1 < firstFailing ? option.exit : option.stored);
    }
}

// Another copy of the program holding the lock through the exit: one wait of 10 s, then the
// process ends; the options are left as they were.
void tst_CApplication::heldLockAtExitIsWaitedForOnce() {
    StoreOldOptions();
    auto app = ChangedApplication(m_program->path());
    QVERIFY(app);
    // The lock has to carry the very name the registry uses for its own, or the exit would not
    // wait at all.
    QLockFile holder(RegistryFileOf(RegRoot::LocalMachine) + ".lock");
    QVERIFY(holder.tryLock(0));
    QElapsedTimer timer;
    timer.start();
    app.reset();
    const qint64 elapsed = timer.elapsed();
    // Let go before the options are read back, and after the time is taken.
    holder.unlock();
    // One wait of 10 s lies between the bounds; a second would bring it to about 20 s, and no wait
    // at all would fall below 9.5 s.
    QVERIFY2(elapsed >= 9500 && elapsed < 19000, qPrintable(QString::number(elapsed)));
    for (const Option& option : kWrittenAtExit)
        QCOMPARE(StoredOption(option.name, option.type), option.stored);
}

QTEST_GUILESS_MAIN(tst_CApplication)
#include "tst_CApplication.moc"
