/*
 * Checks that CProjectFile writes a project model as lines of comma-separated items and reads it
 * back, down to the byte, and what it keeps, reports or refuses when a file is damaged or a save
 * fails. Many tests start from the nineteen lines of ExampleProjectFile(), change one with
 * WithLine or cut the rest off with FirstLines, read the result into a ProjectModel and compare
 * fields, warnings and the calls RecordingViews noted. The changed mark and the motor table are
 * shared by the whole process, so init() sets both up for each test. EncodeProject gives the bytes
 * without a file and also serves to show that a model was left alone.
 */
#include "CBatChrgLoad.h"
#include "CError.h"
#include "CLightLoad.h"
#include "CMedEquipLoad.h"
#include "COfficeLoad.h"
#include "CProjectFile.h"
#include "CUPSLoad.h"
#include "CVFDLoad.h"
#include "ProjectFileSupport.h"
#include "mdlConvert.h"
#include "mdlFormat.h"
#include "mdlProjectChanged.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <csignal>
#include <ctime>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// A file that cannot be opened reads as empty, so a comparison with expected text fails for a
// missing file too.
QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// QVERIFY returns from this helper only: the calling test runs on, with the failure recorded. The
// file is closed on return, so the bytes are there for the next reader.
void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// When nothing is raised the result has number 0, so a test comparing Number() fails with a
// readable text instead of passing. Exceptions of other types go through.
CError Caught(const std::function<void()>& call) {
    try {
        call();
    } catch (const CError& e) {
        return e;
    }
    return CError(0, QStringLiteral("(no error raised)"), QString());
}

// The file with one line replaced (1-based line numbers).
QByteArray WithLine(int line, const QByteArray& replacement) {
    // Splitting at LF leaves the CR at the end of each piece, so the replacement needs a CR of its
    // own. A replacement may itself hold CR LF; the lines after it then move down by one.
    QList<QByteArray> lines = ExampleProjectFile().split('\n');
    lines[line - 1] = replacement + "\r";
    return lines.join('\n');
}

// The file cut after the given line.
QByteArray FirstLines(int count) {
    const QList<QByteArray> lines = ExampleProjectFile().split('\n');
    return lines.mid(0, count).join('\n') + "\n";
}

// Steps count from 1 and indexes from 0. The reference is to the load inside the profile and lasts
// no longer than that load does there.
const CLoad& LoadAt(const CLoadProfile& profile, qint32 step, int index) {
    int i = 0;
    for (const CLoad& load : profile.LoadStep(step).Loads()) {
        if (i++ == index)
            return load;
    }
    throw CError(9, QStringLiteral("LoadAt"), QStringLiteral("no such load"));
}

// The same within the 15 significant digits the file keeps.
bool Same15(double a, double b) {
    // Comparing the printed texts lets digits go that the file does not keep: 0.1 + 0.2 and 0.3
    // differ only in the 17th digit and count as the same.
    return FormatPlainInvariant(a) == FormatPlainInvariant(b);
}

// The tolerance is relative to the expected b above 1 and absolute below: about 0.00006 for 59500,
// and 1e-9 for 0.45. A NaN on either side fails.
bool Near(double a, double b) {
    return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(b));
}

} // namespace

class tst_CProjectFile : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void exampleWrittenByteForByte();
    void exampleReadBack();
    void recomputedPowers_data();
    void recomputedPowers();
    void generatedModelsRoundTrip();
    void texts_data();
    void texts();
    void midnightAndMilliseconds();
    void everyKindReadsItsItemsInOrder();
    void clockChangeGapDateIsKept();
    void realTooLargeToReadBackStopsTheSave();
    void oldFileWrittenBackUnchanged();
    void codeLetterReadSavedAndReadAgain_data();
    void codeLetterReadSavedAndReadAgain();

    void incompatibleFileRefused_data();
    void incompatibleFileRefused();
    void onlyTheFormatVersionIsTested_data();
    void onlyTheFormatVersionIsTested();
    void missingFileIsError53();
    void pipeIsRefused();

    void damagedFileKeepsWhatWasRead_data();
    void damagedFileKeepsWhatWasRead();
    void cutLoadRecord_data();
    void cutLoadRecord();
    void fileEndsInsideItsLastLine_data();
    void fileEndsInsideItsLastLine();
    void cutProjectRecord_data();
    void cutProjectRecord();
    void refusedStepTakesItsLoadsWithIt();
    void refusedValuesAreNamed();
    void unusableMotorTableLeavesMotorsOut();
    void fullStepAndManyRefusals();
    void loadsPastAFullStepAreCounted_data();
    void loadsPastAFullStepAreCounted();
    void fileAtTheSizeCapAnnouncingMillionsOfLoads();

    void refusedEntryStopsTheSave();
    void characterOutsideTheCodePageStopsTheSave();
    void unwritableTargetFailsBeforeWriting_data();
    void unwritableTargetFailsBeforeWriting();
    void failurePartWayLeavesTheOldFile_data();
    void failurePartWayLeavesTheOldFile();

private:
    // A new one for each test. unusableMotorTableLeavesMotorsOut replaces the rows of the shared
    // table, and the tests after it need the usual rows back.
    std::unique_ptr<MotorTableInForce> m_table;
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_CProjectFile::init() {
    m_table = std::make_unique<MotorTableInForce>();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The mark belongs to the process, not to a model. Cleared here, it shows later whether the
    // read or the save under test has set it.
    SetProjectChanged(false);
}

void tst_CProjectFile::cleanup() {
    m_dir.reset();
    m_table.reset();
}

void tst_CProjectFile::exampleWrittenByteForByte() {
    ProjectModel m;
    FillExampleProject(m);
    RecordingViews views;
    CProjectFile file(m.project, m.pwrSys, m.profile, &views);
    // The clock runs 480 ms past the expected save time, so the comparisons below fail unless the
    // milliseconds are dropped from the model and the view as well as from the file.
    file.SetClock([] { return ExampleSaveTime().addMSecs(480); });
    SetProjectChanged(true);

    // An older file is replaced whole and keeps its permissions.
    const QString path = m_dir->filePath(QStringLiteral("plant.prj"));
    WriteBytes(path, QByteArray(1000, 'x'));
    // A mode that a newly created file would hardly get by itself, so finding it again shows that
    // the old file's permissions were carried over.
    QVERIFY(::chmod(QFile::encodeName(path).constData(), 0640) == 0);
    file.WriteProjectFile(path);

    QCOMPARE(ReadAll(path), ExampleProjectFile());
    struct stat st {};
    QVERIFY(::stat(QFile::encodeName(path).constData(), &st) == 0);
    QCOMPARE(st.st_mode & 0777, 0640u);
    // The panels are asked for their entries before anything is encoded; otherwise the file would
    // hold what the model had before the last edit.
    QCOMPARE(views.calls.mid(0, 2), QStringList({"StoreProject", "StorePowerSystem"}));
    // What is held is what was written: the save time to the second.
    QCOMPARE(m.project.LastModified(), ExampleSaveTime());
    QCOMPARE(views.modified, ExampleSaveTime());
    QVERIFY(!ProjectChanged());
    // Hidden files are listed too, so a temporary file left behind by the save would show.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"plant.prj"});
}

void tst_CProjectFile::exampleReadBack() {
    ProjectModel m;
    // This step must be gone after the read, which the step count of 2 and the order of the panel
    // calls below confirm.
    m.profile.AddLoadStep(QStringLiteral("from the project open before"), 10, 0);
    RecordingViews views;
    CProjectFile file(m.project, m.pwrSys, m.profile, &views);
    SetProjectChanged(true);

    QVERIFY2(file.ReadProjectData(ExampleProjectFile()) == ProjectFileRead::Loaded,
             qPrintable(file.Warnings().join('\n')));
    QVERIFY2(file.Warnings().isEmpty(), qPrintable(file.Warnings().join('\n')));
    QVERIFY(views.messages.isEmpty());
    QVERIFY(ProjectChanged()); // the caller's to clear

    QCOMPARE(m.project.Created(), QDateTime(QDate(2002, 11, 22), QTime(16, 4, 37)));
    QCOMPARE(m.project.LastModified(), ExampleSaveTime());
    QCOMPARE(m.project.Customer(), QString("ACME, Inc."));
    QCOMPARE(m.project.Description(), QString("Two lines,\r\nsecond"));
    QCOMPARE(m.project.ProjName(), QString("Plant A"));
    QCOMPARE(m.project.UserName(), QString("jsmith"));
    QCOMPARE(m.pwrSys.Altitude(), 152.4);
    QCOMPARE(m.pwrSys.AmbTemp(), 21.1111111111);
    QCOMPARE(m.pwrSys.Voltage(), 480);

    QCOMPARE(m.profile.NumLoadSteps(), 2);
    QCOMPARE(m.profile.LoadStep(1).Description(), QString("Emergency"));
    QCOMPARE(m.profile.LoadStep(2).MaxVoltageDipOverride(), 35);
    QCOMPARE(m.profile.LoadStep(1).NumLoads(), 2);
    // The casts here are not checked at run time. They hold because the loads keep the order of
    // the example: a miscellaneous load, then a motor in step 1, and an air conditioner in step 2.
    const auto& lights = static_cast<const CMiscLoad&>(LoadAt(m.profile, 1, 0));
    QCOMPARE(lights.name(), QString("Lights"));
    QCOMPARE(lights.Quantity(), 2);
    QCOMPARE(lights.RunningRealPower(), 5000.0);
    QCOMPARE(lights.RunningPowerFactor(), 0.95);
    const auto& pump = static_cast<const CMtrLoad&>(LoadAt(m.profile, 1, 1));
    QVERIFY(pump.FirePump() && pump.StartsLoaded());
    QCOMPARE(pump.CodeLetter(), QString("G"));
    QCOMPARE(pump.HP(), 50.0);
    // Entered as 50 hp, the motor gets its 38 kW and 45 kVA from the motor table. The current was
    // not entered, so it holds the mark for that and not a figure worked out from the powers.
    QCOMPARE(pump.RunningRealPower(), 38000.0);
    QCOMPARE(pump.RunningAppPower(), 45000.0);
    QCOMPARE(pump.RunningAmps(), CMtrLoad::kNotEntered);
    QCOMPARE(pump.StartingAppPower(), 315000.0);
    // 60000 BTU/hr: 9.6 hp, 5.95 kVA per hp from 7.5 hp up.
    const auto& rtu = static_cast<const CAirCondLoad&>(LoadAt(m.profile, 2, 0));
    QCOMPARE(rtu.BTU(), 60000.0);
    QCOMPARE(rtu.HP(), CAirCondLoad::NotEntered);
    QVERIFY(Near(rtu.StartingAppPower(), 57120));

    // The panels: the tree emptied first, then rebuilt step by step and load by load.
    const qint32 first = m.profile.LoadStep(1).StepID();
    QCOMPARE(first, 1); // the identities go on from the profile's counter
    // Both steps come before any load because the file lists all steps ahead of the load records.
    // In these texts the steps count from 1 and the loads from 0.
    QCOMPARE(views.calls, QStringList({"ClearAllLoads", "PwrSysName Plant A", QStringLiteral("Step 1 1"),
                                       QStringLiteral("Step 2 2"), "Load 1 0", "Load 1 1", "Load 2 0"}));
    QCOMPARE(views.projectView.name, QString("Plant A"));
    QCOMPARE(views.pwrSysView.altitude, 152.4);

    // Written again, the file is what it was.
    CProjectFile again(m.project, m.pwrSys, m.profile, nullptr);
    // The save time is an argument, so the bytes can be compared without setting a clock.
    QCOMPARE(again.EncodeProject(ExampleSaveTime()), ExampleProjectFile());
}

void tst_CProjectFile::recomputedPowers_data() {
    // The load record from its type on; %1 takes the phase code, so one text can serve for several
    // phases.
    QTest::addColumn<QByteArray>("kindLines");
    QTest::addColumn<qint32>("phases");
    QTest::addColumn<double>("runningW");
    QTest::addColumn<double>("runningVA");
    QTest::addColumn<double>("startingVA");
    // Air conditioners: 5 tons is 10 hp, 10 x 5.95 kVA; the table gives 8 kW and 9.6 kVA at 10 hp.
    QTest::newRow("air conditioner, 5 tons")
        << QByteArray("0,\"A\",\"\",1,%1\r\n1,5\r\n") << 0 << 8000.0 << 9600.0 << 59500.0;
    // Entered directly, 10 hp must give the same powers as 5 tons, which fixes the conversion at 2
    // hp a ton. The other phase code changes none of them.
    QTest::newRow("air conditioner, 10 hp")
        << QByteArray("0,\"A\",\"\",1,%1\r\n2,10\r\n") << 2 << 8000.0 << 9600.0 << 59500.0;
    // A motor by kW: 8 kW reads 9.6 kVA from the table.
    QTest::newRow("motor by running kW")
        << QByteArray("5,\"M\",\"\",1,%1\r\n1,\"B\",2,#FALSE#,#FALSE#\r\n8000\r\n50000,0.4,300\r\n") << 0
        << 8000.0 << 9600.0 << 50000.0;
    // 100 A at 480 V: 480 x 100 x sqrt(3) = 83138 VA three-phase; on phase A 48000 VA. The running
    // kW is the table's: 83.138 kVA lies between 45 and 88 kVA (38 and 75 kW).
    QTest::newRow("motor by current, three-phase")
        << QByteArray("5,\"M\",\"\",1,%1\r\n2,\"J\",1,#TRUE#,#FALSE#\r\n100,600\r\n500000,0.3,300\r\n") << 0
        << 1000.0 * (38.0 + (480.0 * 100.0 * std::sqrt(3.0) / 1000.0 - 45.0) * 37.0 / 43.0)
        << 480.0 * 100.0 * std::sqrt(3.0) << 500000.0;
    // On one phase the factor sqrt(3) drops out: 480 x 100 = 48000 VA, and the table gives 38 + 3
    // x 37 / 43 = 40.58 kW. The three-phase row above comes to 83.138 kVA and 70.82 kW from the
    // same current.
    QTest::newRow("motor by current, phase A")
        << QByteArray("5,\"M\",\"\",1,%1\r\n2,\"J\",1,#TRUE#,#FALSE#\r\n100,600\r\n500000,0.3,300\r\n") << 1
        << 1000.0 * (38.0 + (48.0 - 45.0) * 37.0 / 43.0) << 48000.0 << 500000.0;
}

void tst_CProjectFile::recomputedPowers() {
    QFETCH(QByteArray, kindLines);
    QFETCH(qint32, phases);
    QFETCH(double, runningW);
    QFETCH(double, runningVA);
    QFETCH(double, startingVA);
    // After the base come one step "S" with a dip of 20, its load count of 1 and the step number
    // that opens the load record; kindLines supplies the rest.
    const QByteArray file =
        FirstLines(6) + "1\r\n\"S\",20\r\n1\r\n1," + QString::fromLatin1(kindLines).arg(phases).toLatin1();
    ProjectModel m;
    CProjectFile reader(m.project, m.pwrSys, m.profile, nullptr);
    QCOMPARE(reader.ReadProjectData(file), ProjectFileRead::Loaded);
    const CLoad& load = LoadAt(m.profile, 1, 0);
    QVERIFY2(Near(load.RunningRealPower(), runningW), qPrintable(QString::number(load.RunningRealPower())));
    QVERIFY2(Near(load.RunningAppPower(), runningVA), qPrintable(QString::number(load.RunningAppPower())));
    QVERIFY(Near(load.StartingAppPower(), startingVA));
    if (load.LoadType() == LoadTypeCode::AirCond) {
        const auto& ac = static_cast<const CAirCondLoad&>(load);
        // Only the entry of the method used is held.
        const int entered = (ac.BTU() != CAirCondLoad::NotEntered) +
                            (ac.Tonnage() != CAirCondLoad::NotEntered) +
                            (ac.HP() != CAirCondLoad::NotEntered);
        QCOMPARE(entered, 1);
        // Both air conditioner rows come to 10 hp, so the table gives one starting power factor
        // for the two.
        QCOMPARE(ac.StartingPF(), 0.45);
    } else {
        const auto& mtr = static_cast<const CMtrLoad&>(load);
        // The motor rows enter kW or current. Horsepower must stay marked as not entered rather
        // than be worked back from the powers.
        QCOMPARE(mtr.HP(), CMtrLoad::kNotEntered);
    }
}

namespace {

// Models with every load kind, entry method and phase code, and texts the format must carry.
class ModelGenerator {
public:
    // The same seed gives the same model, so a failing seed can be run again.
    explicit ModelGenerator(quint32 seed) : m_rng(seed) {}

    // The values stay within ranges the model accepts, since a refused one would come back as a
    // warning and not as a round trip. Entries and powers must also agree, because the reader
    // works some powers out again from the entries.
    void Fill(ProjectModel& m, int steps) {
        m.project.SetCreated(RandomDate());
        m.project.SetCustomer(Text());
        m.project.SetDescription(Text());
        m.project.SetProjName(Text());
        m.project.SetUserName(Text());
        CPwrSys& ps = m.pwrSys;
        ps.SetAltitude(Real(-500, 4572));
        ps.SetAmbTemp(Real(-40, 66));
        ps.SetConnectCode(Int(1, 6));
        ps.SetFreq(Int(0, 1) ? 50 : 60);
        ps.SetFuel(Int(0, 4));
        ps.SetGensetsInParallel(Int(1, 16));
        ps.SetMaxFreqDip(Int(5, 25));
        ps.SetMaxFreqDipEnabled(Int(0, 1));
        ps.SetMaxHarmonics(Int(5, 20));
        ps.SetMaxHarmonicsEnabled(Int(0, 1));
        ps.SetMaxVoltageDip(Int(5, 35));
        ps.SetRiseDutyCode(Int(0, 4));
        // Set before any load is made: Load() needs the voltage for motors entered by current.
        ps.SetVoltage(QList<int>{208, 240, 480, 600}.at(Int(0, 3)));
        for (int s = 1; s <= steps; ++s) {
            // LoadStep(s) further down needs the step to be there already, and since steps count
            // from 1, step s is the one just added.
            m.profile.AddLoadStep(Text(), Int(5, 35), 0);
            // The second step of every model is empty.
            const int loads = s == 2 ? 0 : Int(1, 12);
            for (int l = 0; l < loads; ++l)
                m.profile.LoadStep(s).AddLoad(Load(ps.Voltage()));
        }
    }

private:
    // The upper bound of bounded() is left out of its range, hence the + 1: Int(0, 3) gives 0, 1,
    // 2 or 3.
    int Int(int lo, int hi) { return static_cast<int>(m_rng.bounded(lo, hi + 1)); }
    double Real(double lo, double hi) { return lo + (hi - lo) * m_rng.generateDouble(); }

    QDateTime RandomDate() {
        const QDate date = QDate(1990, 1, 1).addDays(Int(0, 15000));
        // About one date in four is exactly midnight, because the file writes midnight as a date
        // without a time. The other times are whole seconds, as the file keeps nothing finer.
        if (Int(0, 3) == 0)
            return QDateTime(date, QTime(0, 0));
        return QDateTime(date, QTime(Int(0, 23), Int(0, 59), Int(0, 59)));
    }

    QString Text() {
        // Pieces that strain the format: quotes, commas, line breaks, a text that looks like a
        // truth value, letters beyond ASCII. The breaks are CR LF throughout, since a lone LF
        // reads back as CR LF and would not compare equal.
        static const QStringList pieces = {QString(),
                                           QStringLiteral("Plant A"),
                                           QStringLiteral("ACME, Inc."),
                                           QStringLiteral("12\" pipe"),
                                           QStringLiteral("\"\""),
                                           QStringLiteral("two\r\nlines"),
                                           QString::fromUtf8("Café № 5 €, Œuvre — ‘x’"),
                                           QStringLiteral(" , "),
                                           QStringLiteral("#TRUE#"),
                                           QStringLiteral("ends with a break\r\n")};
        QString text;
        // Up to two pieces are joined, so empty texts are common and two special pieces can meet.
        for (int i = Int(0, 2); i > 0; --i)
            text += pieces.at(Int(0, static_cast<int>(pieces.size()) - 1));
        // This sign is not in Windows-1252, and a save would stop at it; the other letters of the
        // piece are.
        return text.replace(QString::fromUtf8("№"), QStringLiteral("No"));
    }

    void Common(CLoad& load) {
        load.SetName(Text());
        load.SetDescription(Text());
        load.SetQuantity(Int(1, 256));
        // The code runs 0, 1, 2, 3 from load to load while the kind slot runs through 11. As 4 and
        // 11 share no factor, 44 loads in a row meet every slot with every phase code.
        load.SetPhases(m_phase++ % 4);
    }

    // Makes the next load in turn. Common() comes first in each case because a motor entered by
    // current needs its phase code to work out the apparent power.
    std::unique_ptr<CLoad> Load(qint32 volts) {
        const CMotorPowerTable& t = CMotorPowerTable::Instance();
        const int kind = m_kind++ % 11; // motors and air conditioners once per entry method
        switch (kind) {
        case 0:
        case 1:
        case 2: {
            auto l = std::make_unique<CAirCondLoad>();
            Common(*l);
            // Slots 0 to 2 serve as the entry method itself, so they must keep matching the
            // AirCondEntryCode values tested below.
            l->SetDataEntryMethod(kind);
            const double hp = Real(1, 100);
            if (kind == AirCondEntryCode::BTU)
                l->SetBTU(HPToBTU(hp));
            else if (kind == AirCondEntryCode::Tons)
                l->SetTonnage(HPToTons(hp));
            else
                l->SetHP(hp);
            // The powers come from the entry as the load now holds it, converted back to
            // horsepower, and not from the hp drawn. The file carries only the entry, so the
            // reader has nothing else to start from.
            SetCompressorPowers(*l, kind == 0 ? BTUToHP(l->BTU()) : kind == 1 ? TonsToHP(l->Tonnage()) : hp);
            return l;
        }
        case 3:
        case 4:
        case 5: {
            auto l = std::make_unique<CMtrLoad>();
            Common(*l);
            // Slots 3 to 5 become the motor methods 0 to 2.
            const int method = kind - 3;
            l->SetDataEntryMethod(method);
            double w = 0;
            double va = 0;
            // For each method the powers follow from the entry the way the reader recomputes them:
            // horsepower gives kW and then kVA, running kW gives kVA, and current gives kVA and
            // then kW. A change in one place has to be made in the other.
            if (method == MotorEntryMethod::Horsepower) {
                l->SetHP(Real(1, 100));
                w = 1000 * t.RunningKWFromHP(l->HP());
                va = 1000 * t.RunningKVAFromRunningKW(w / 1000);
            } else if (method == MotorEntryMethod::RunningKW) {
                w = Real(1000, 70000);
                va = 1000 * t.RunningKVAFromRunningKW(w / 1000);
            } else {
                l->SetRunningAmps(Real(10, 100));
                l->SetStartingAmps(Real(100, 600));
                // Phase code 0 is three-phase and takes the factor sqrt(3); the other codes take
                // 1. At 480 V and 100 A that is 83138 VA against 48000 VA.
                va = volts * l->RunningAmps() * std::sqrt(l->Phases() == 0 ? 3.0 : 1.0);
                w = 1000 * t.RunningKWFromRunningKVA(va / 1000);
            }
            l->SetRunningRealPower(w);
            l->SetRunningAppPower(va);
            // Drawn freely, unlike the running powers: the file stores a motor's starting kVA, so
            // it need not agree with the horsepower or the code letter.
            l->SetStartingAppPower(Real(1000, 500000));
            l->SetStartingPF(Real(0.2, 0.9));
            // Letters A to V.
            l->SetCodeLetter(QString(QChar('A' + Int(0, 21))));
            l->SetStartingMethod(Int(1, 6));
            l->SetStartsLoaded(Int(0, 1));
            l->SetFirePump(Int(0, 1));
            l->SetSolidStateCurrentLimit(Int(100, 600));
            return l;
        }
        case 6: {
            auto l = std::make_unique<CBatChrgLoad>();
            Common(*l);
            l->SetBatteryVoltage(Real(12, 130));
            l->SetChargeCurrent(Real(1, 100));
            l->SetChargerInput(Int(0, 1));
            l->SetChargerType(Int(0, 2));
            return l;
        }
        case 7: {
            auto l = std::make_unique<CLightLoad>();
            Common(*l);
            l->SetLightType(Int(0, 2));
            l->SetBallast(Int(0, 3));
            l->SetRunningRealPower(Real(0, 2e6));
            l->SetRunningPowerFactor(Real(0.6, 1));
            l->SetStartingRealPower(Real(0, 2e6));
            l->SetStartingPowerFactor(Real(0.6, 1));
            return l;
        }
        case 8: {
            auto l = std::make_unique<CMedEquipLoad>();
            Common(*l);
            l->SetContVA(Real(0, 1e5));
            l->SetPeakVA(Real(0, 3e5));
            l->SetContPowerFactor(Real(0.5, 1));
            l->SetPeakPowerFactor(Real(0.5, 1));
            l->SetMaxPeakDemandVoltDip(Int(1, 20));
            l->SetInputType(Int(0, 5));
            return l;
        }
        case 9: {
            // Two kinds share this slot, and two more the next, so a single model may lack one of
            // them; the test runs many seeds.
            if (Int(0, 1)) {
                auto l = std::make_unique<COfficeLoad>();
                Common(*l);
                l->SetNumPCs(Int(0, 50));
                l->SetNumPrinters(Int(0, 5));
                l->SetNumFaxes(Int(0, 5));
                l->SetNumCopiers(Int(0, 5));
                return l;
            }
            auto l = std::make_unique<CMiscLoad>();
            Common(*l);
            l->SetRunningRealPower(Real(0, 2e6));
            l->SetRunningPowerFactor(Real(0.6, 1));
            return l;
        }
        default: {
            if (Int(0, 1)) {
                auto l = std::make_unique<CUPSLoad>();
                Common(*l);
                l->SetInputType(Int(0, 5));
                l->SetFamily(Int(0, 2));
                l->SetOutputRating(Real(1, 2.5e6));
                l->SetLoading(Int(50, 100));
                l->SetCharging(Int(0, 25));
                l->SetInputFilterInstalled(Int(0, 1));
                return l;
            }
            auto l = std::make_unique<CVFDLoad>();
            Common(*l);
            l->SetInputType(Int(0, 5));
            l->SetMtrRating(Real(1, 1000));
            l->SetEfficiency(Int(70, 99));
            l->SetKVALimit(Int(100, 150));
            l->SetInputFilterInstalled(Int(0, 1));
            return l;
        }
        }
    }

    QRandomGenerator m_rng;
    // Both counters go up by one for each load and carry on from step to step. Started afresh in
    // each step, they would bring short steps only the first few kinds.
    int m_kind = 0;
    int m_phase = 0;
};

// A macro and not a function, so that QVERIFY2 returns from the function using it, the failure is
// reported at the place of use, and the message can quote the expression.
#define VERIFY_SAME15(a, b)                                                                                  \
    QVERIFY2(Same15((a), (b)), qPrintable(QStringLiteral(#a " %1 != %2").arg(a).arg(b)))
// For values the reader works out again. Their inputs were rounded to 15 digits in the file, so
// the results may differ slightly more than the printed digits allow. The expected value goes
// second.
#define VERIFY_NEAR(a, b) QVERIFY2(Near((a), (b)), qPrintable(QStringLiteral(#a " %1 != %2").arg(a).arg(b)))

// Here a is the load that was written and b the one read back. A failed check leaves only this
// function, so the caller has to ask currentTestFailed().
void CompareLoads(const CLoad& a, const CLoad& b) {
    // Has to come first: it returns when the kinds differ, and the casts below depend on both
    // loads being of the same kind.
    QCOMPARE(b.LoadType(), a.LoadType());
    QCOMPARE(b.name(), a.name());
    QCOMPARE(b.Description(), a.Description());
    QCOMPARE(b.Quantity(), a.Quantity());
    QCOMPARE(b.Phases(), a.Phases());
    switch (a.LoadType()) {
    case LoadTypeCode::AirCond: {
        const auto& x = static_cast<const CAirCondLoad&>(a);
        const auto& y = static_cast<const CAirCondLoad&>(b);
        QCOMPARE(y.DataEntryMethod(), x.DataEntryMethod());
        // All three entries are compared, not just the one in use, so an entry filled in for a
        // method that was not used would be noticed.
        VERIFY_SAME15(y.BTU(), x.BTU());
        VERIFY_SAME15(y.Tonnage(), x.Tonnage());
        VERIFY_SAME15(y.HP(), x.HP());
        // Not in the file but taken from the motor table by the horsepower, hence the looser
        // comparison; a motor's starting power factor is stored and is held to 15 digits.
        VERIFY_NEAR(y.StartingPF(), x.StartingPF());
        break;
    }
    case LoadTypeCode::Mtr: {
        const auto& x = static_cast<const CMtrLoad&>(a);
        const auto& y = static_cast<const CMtrLoad&>(b);
        QCOMPARE(y.DataEntryMethod(), x.DataEntryMethod());
        VERIFY_SAME15(y.HP(), x.HP());
        VERIFY_SAME15(y.RunningAmps(), x.RunningAmps());
        VERIFY_SAME15(y.StartingAmps(), x.StartingAmps());
        QCOMPARE(y.CodeLetter(), x.CodeLetter());
        QCOMPARE(y.StartingMethod(), x.StartingMethod());
        QCOMPARE(y.StartsLoaded(), x.StartsLoaded());
        QCOMPARE(y.FirePump(), x.FirePump());
        VERIFY_SAME15(y.StartingPF(), x.StartingPF());
        QCOMPARE(y.SolidStateCurrentLimit(), x.SolidStateCurrentLimit());
        break;
    }
    case LoadTypeCode::BatChrg: {
        const auto& x = static_cast<const CBatChrgLoad&>(a);
        const auto& y = static_cast<const CBatChrgLoad&>(b);
        VERIFY_SAME15(y.BatteryVoltage(), x.BatteryVoltage());
        VERIFY_SAME15(y.ChargeCurrent(), x.ChargeCurrent());
        QCOMPARE(y.ChargerInput(), x.ChargerInput());
        QCOMPARE(y.ChargerType(), x.ChargerType());
        break;
    }
    case LoadTypeCode::Light: {
        const auto& x = static_cast<const CLightLoad&>(a);
        const auto& y = static_cast<const CLightLoad&>(b);
        QCOMPARE(y.LightType(), x.LightType());
        QCOMPARE(y.Ballast(), x.Ballast());
        VERIFY_SAME15(y.RunningPowerFactor(), x.RunningPowerFactor());
        VERIFY_SAME15(y.StartingRealPower(), x.StartingRealPower());
        VERIFY_SAME15(y.StartingPowerFactor(), x.StartingPowerFactor());
        break;
    }
    case LoadTypeCode::MedEquip: {
        const auto& x = static_cast<const CMedEquipLoad&>(a);
        const auto& y = static_cast<const CMedEquipLoad&>(b);
        VERIFY_SAME15(y.ContVA(), x.ContVA());
        VERIFY_SAME15(y.PeakVA(), x.PeakVA());
        VERIFY_SAME15(y.ContPowerFactor(), x.ContPowerFactor());
        VERIFY_SAME15(y.PeakPowerFactor(), x.PeakPowerFactor());
        QCOMPARE(y.MaxPeakDemandVoltDip(), x.MaxPeakDemandVoltDip());
        QCOMPARE(y.InputType(), x.InputType());
        break;
    }
    case LoadTypeCode::Misc:
        VERIFY_SAME15(static_cast<const CMiscLoad&>(b).RunningPowerFactor(),
                      static_cast<const CMiscLoad&>(a).RunningPowerFactor());
        break;
    case LoadTypeCode::Office: {
        const auto& x = static_cast<const COfficeLoad&>(a);
        const auto& y = static_cast<const COfficeLoad&>(b);
        QCOMPARE(y.NumPCs(), x.NumPCs());
        QCOMPARE(y.NumPrinters(), x.NumPrinters());
        QCOMPARE(y.NumFaxes(), x.NumFaxes());
        QCOMPARE(y.NumCopiers(), x.NumCopiers());
        break;
    }
    case LoadTypeCode::UPS: {
        const auto& x = static_cast<const CUPSLoad&>(a);
        const auto& y = static_cast<const CUPSLoad&>(b);
        QCOMPARE(y.InputType(), x.InputType());
        QCOMPARE(y.Family(), x.Family());
        VERIFY_SAME15(y.OutputRating(), x.OutputRating());
        QCOMPARE(y.Loading(), x.Loading());
        QCOMPARE(y.Charging(), x.Charging());
        QCOMPARE(y.InputFilterInstalled(), x.InputFilterInstalled());
        break;
    }
    case LoadTypeCode::VFD: {
        const auto& x = static_cast<const CVFDLoad&>(a);
        const auto& y = static_cast<const CVFDLoad&>(b);
        QCOMPARE(y.InputType(), x.InputType());
        VERIFY_SAME15(y.MtrRating(), x.MtrRating());
        QCOMPARE(y.Efficiency(), x.Efficiency());
        QCOMPARE(y.KVALimit(), x.KVALimit());
        QCOMPARE(y.InputFilterInstalled(), x.InputFilterInstalled());
        break;
    }
    default:
        // A kind added without a case of its own fails here instead of passing with only the
        // common fields compared.
        QFAIL("unknown load type");
    }
    // Derived powers: stored where the file holds them, recomputed from the table where not.
    VERIFY_NEAR(b.RunningRealPower(), a.RunningRealPower());
    VERIFY_NEAR(b.RunningAppPower(), a.RunningAppPower());
    VERIFY_NEAR(b.StartingAppPower(), a.StartingAppPower());
    VERIFY_NEAR(b.StartingRealPower(), a.StartingRealPower());
}

} // namespace

void tst_CProjectFile::generatedModelsRoundTrip() {
    for (quint32 seed = 0; seed < 24; ++seed) {
        ProjectModel original;
        // Seed 0 makes a project without steps. The others make 1 to 5: seed 7 gives 7 % 5 + 1 =
        // 3.
        ModelGenerator(seed).Fill(original, seed == 0 ? 0 : static_cast<int>(seed % 5) + 1);
        // A leap day two seconds before midnight, with no milliseconds, so it must come back
        // exactly as given.
        const QDateTime saved = QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58));
        const QByteArray bytes =
            CProjectFile(original.project, original.pwrSys, original.profile, nullptr).EncodeProject(saved);

        ProjectModel back;
        CProjectFile reader(back.project, back.pwrSys, back.profile, nullptr);
        QCOMPARE(reader.ReadProjectData(bytes), ProjectFileRead::Loaded);
        QVERIFY2(reader.Warnings().isEmpty(), qPrintable(reader.Warnings().join('\n')));

        QCOMPARE(back.project.Created(), original.project.Created());
        QCOMPARE(back.project.LastModified(), saved);
        QCOMPARE(back.project.Customer(), original.project.Customer());
        QCOMPARE(back.project.Description(), original.project.Description());
        QCOMPARE(back.project.ProjName(), original.project.ProjName());
        QCOMPARE(back.project.UserName(), original.project.UserName());
        const CPwrSys& a = original.pwrSys;
        const CPwrSys& b = back.pwrSys;
        VERIFY_SAME15(b.Altitude(), a.Altitude());
        VERIFY_SAME15(b.AmbTemp(), a.AmbTemp());
        QCOMPARE(b.ConnectCode(), a.ConnectCode());
        QCOMPARE(b.Freq(), a.Freq());
        QCOMPARE(b.Fuel(), a.Fuel());
        QCOMPARE(b.GensetsInParallel(), a.GensetsInParallel());
        QCOMPARE(b.MaxFreqDip(), a.MaxFreqDip());
        QCOMPARE(b.MaxFreqDipEnabled(), a.MaxFreqDipEnabled());
        QCOMPARE(b.MaxHarmonics(), a.MaxHarmonics());
        QCOMPARE(b.MaxHarmonicsEnabled(), a.MaxHarmonicsEnabled());
        QCOMPARE(b.MaxVoltageDip(), a.MaxVoltageDip());
        QCOMPARE(b.RiseDutyCode(), a.RiseDutyCode());
        QCOMPARE(b.Voltage(), a.Voltage());

        QCOMPARE(back.profile.NumLoadSteps(), original.profile.NumLoadSteps());
        for (qint32 s = 1; s <= original.profile.NumLoadSteps(); ++s) {
            const CLoadStep& x = original.profile.LoadStep(s);
            const CLoadStep& y = back.profile.LoadStep(s);
            QCOMPARE(y.Description(), x.Description());
            QCOMPARE(y.MaxVoltageDipOverride(), x.MaxVoltageDipOverride());
            QCOMPARE(y.NumLoads(), x.NumLoads());
            for (int l = 0; l < x.NumLoads(); ++l) {
                CompareLoads(LoadAt(original.profile, s, l), LoadAt(back.profile, s, l));
                // The checks in CompareLoads return only from there; without this the loop would
                // go on over the remaining loads and seeds after a failure.
                if (QTest::currentTestFailed())
                    return;
            }
        }
        // Read back and written again, the file is the same.
        QCOMPARE(CProjectFile(back.project, back.pwrSys, back.profile, nullptr).EncodeProject(saved), bytes);
    }
}

void tst_CProjectFile::texts_data() {
    QTest::addColumn<QString>("held");
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QString>("readBack");
    QTest::newRow("double quote doubled") << "12\" pipe" << QByteArray("\"12\"\" pipe\"") << "12\" pipe";
    // Each of the two quotes is doubled, which makes four, and the enclosing pair brings them to
    // six.
    QTest::newRow("only quotes") << "\"\"" << QByteArray("\"\"\"\"\"\"") << "\"\"";
    QTest::newRow("empty") << "" << QByteArray("\"\"") << "";
    QTest::newRow("comma") << "a, b" << QByteArray("\"a, b\"") << "a, b";
    QTest::newRow("CR LF kept") << "a\r\nb" << QByteArray("\"a\r\nb\"") << "a\r\nb";
    // The one row where the text read back differs from the text held. After the first save the
    // break is CR LF and stays so.
    QTest::newRow("LF written as CR LF") << "a\nb" << QByteArray("\"a\r\nb\"") << "a\r\nb";
    // In Windows-1252 é is the byte E9 and € is 80, so each letter takes one byte in the file.
    QTest::newRow("Windows-1252") << QString::fromUtf8("Café 5 €") << QByteArray("\"Caf\xe9 5 \x80\"")
                                  << QString::fromUtf8("Café 5 €");
}

void tst_CProjectFile::texts() {
    QFETCH(QString, held);
    QFETCH(QByteArray, written);
    QFETCH(QString, readBack);
    ProjectModel m;
    FillExampleProject(m);
    // The same text stands in the middle of the record as the customer and at its end as the user
    // name, so both a following comma and a following line end are tried.
    m.project.SetCustomer(held);
    m.project.SetUserName(held);
    const QByteArray bytes =
        CProjectFile(m.project, m.pwrSys, m.profile, nullptr).EncodeProject(ExampleSaveTime());
    // The customer comes right after the # that closes the created date.
    QVERIFY(bytes.contains(",#2002-11-22 16:04:37#," + written + ",") ||
            bytes.contains("#," + written + ","));
    QVERIFY(bytes.contains("\"Plant A\"," + written + "\r\n"));

    ProjectModel back;
    CProjectFile reader(back.project, back.pwrSys, back.profile, nullptr);
    QCOMPARE(reader.ReadProjectData(bytes), ProjectFileRead::Loaded);
    QCOMPARE(back.project.Customer(), readBack);
    QCOMPARE(back.project.UserName(), readBack);
    // The description follows the customer, so finding it whole shows that the reader ended the
    // customer's text at the right quote.
    QCOMPARE(back.project.Description(), QString("Two lines,\r\nsecond"));
}

void tst_CProjectFile::midnightAndMilliseconds() {
    ProjectModel m;
    m.project.SetCreated(QDateTime(QDate(2003, 1, 2), QTime(0, 0)));
    CProjectFile file(m.project, m.pwrSys, m.profile, nullptr);
    // With 999 ms the time must be cut and not rounded: 07:08:09, where rounding would give
    // 07:08:10.
    file.SetClock([] { return QDateTime(QDate(2003, 1, 3), QTime(7, 8, 9, 999)); });
    const QString path = m_dir->filePath(QStringLiteral("midnight.prj"));
    file.WriteProjectFile(path);
    // Created at midnight, the project gets a date without a time. The last-saved date is not at
    // midnight and keeps its time.
    QVERIFY(ReadAll(path).contains("\r\n#2003-01-02#,\"\",\"\",#2003-01-03 07:08:09#,"));
    QCOMPARE(m.project.LastModified(), QDateTime(QDate(2003, 1, 3), QTime(7, 8, 9)));
    // A project without steps ends with the count "0".
    QVERIFY(ReadAll(path).endsWith("\r\n20,3,3,480\r\n0\r\n"));

    ProjectModel back;
    CProjectFile reader(back.project, back.pwrSys, back.profile, nullptr);
    QCOMPARE(reader.ReadProjectFile(path), ProjectFileRead::Loaded);
    QCOMPARE(back.project.Created(), m.project.Created());
    QCOMPARE(back.project.LastModified(), m.project.LastModified());
    QCOMPARE(back.profile.NumLoadSteps(), 0);
}

// Distinct values in every item of the six kinds the example file lacks, so that two items read
// into each other's fields cannot pass.
void tst_CProjectFile::everyKindReadsItsItemsInOrder() {
    // Written out by hand rather than made by the writer, so that two items swapped alike in
    // writer and reader cannot cancel out.
    const QByteArray bytes = "8,0,0,1\r\n"
                             "#2002-11-22 16:04:37#,\"\",\"\",#2002-11-22 16:10:05#,\"\",\"\"\r\n"
                             "152.4,21.1111111111,1,60,1,1\r\n"
                             "20,#FALSE#,15,#FALSE#\r\n"
                             "20,3,3,480\r\n"
                             "1\r\n"
                             "\"all kinds\",25\r\n"
                             "6\r\n"
                             "1,1,\"charger\",\"\",1,2\r\n"
                             "130,50,0,1\r\n"
                             "1,2,\"hall\",\"\",1,0\r\n"
                             "1,2,900,0.9,1200,0.8\r\n"
                             "1,3,\"MRI\",\"\",1,3\r\n"
                             "50000,150000,0.9,0.5\r\n"
                             "8,3\r\n"
                             "1,6,\"office\",\"\",1,0\r\n"
                             "10,2,3,4\r\n"
                             "1,7,\"UPS\",\"\",1,0\r\n"
                             "2,1,10000,80,25,#TRUE#\r\n"
                             "1,8,\"drive\",\"\",1,0\r\n"
                             "3,7.5,91,125,#FALSE#\r\n";
    ProjectModel m;
    CProjectFile reader(m.project, m.pwrSys, m.profile, nullptr);
    QCOMPARE(reader.ReadProjectData(bytes), ProjectFileRead::Loaded);
    // The indexes of these casts follow the order of the records above; a record moved there needs
    // its index changed here.
    const auto& charger = static_cast<const CBatChrgLoad&>(LoadAt(m.profile, 1, 0));
    QCOMPARE(charger.BatteryVoltage(), 130.0);
    QCOMPARE(charger.ChargeCurrent(), 50.0);
    QCOMPARE(charger.ChargerInput(), 0);
    QCOMPARE(charger.ChargerType(), 1);
    const auto& light = static_cast<const CLightLoad&>(LoadAt(m.profile, 1, 1));
    QCOMPARE(light.LightType(), 1);
    QCOMPARE(light.Ballast(), 2);
    QCOMPARE(light.RunningRealPower(), 900.0);
    QCOMPARE(light.RunningPowerFactor(), 0.9);
    QCOMPARE(light.StartingRealPower(), 1200.0);
    QCOMPARE(light.StartingPowerFactor(), 0.8);
    const auto& med = static_cast<const CMedEquipLoad&>(LoadAt(m.profile, 1, 2));
    QCOMPARE(med.ContVA(), 50000.0);
    QCOMPARE(med.PeakVA(), 150000.0);
    QCOMPARE(med.ContPowerFactor(), 0.9);
    QCOMPARE(med.PeakPowerFactor(), 0.5);
    QCOMPARE(med.MaxPeakDemandVoltDip(), 8);
    QCOMPARE(med.InputType(), 3);
    const auto& office = static_cast<const COfficeLoad&>(LoadAt(m.profile, 1, 3));
    QCOMPARE(office.NumPCs(), 10);
    QCOMPARE(office.NumPrinters(), 2);
    QCOMPARE(office.NumFaxes(), 3);
    QCOMPARE(office.NumCopiers(), 4);
    const auto& ups = static_cast<const CUPSLoad&>(LoadAt(m.profile, 1, 4));
    QCOMPARE(ups.InputType(), 2);
    QCOMPARE(ups.Family(), 1);
    QCOMPARE(ups.OutputRating(), 10000.0);
    QCOMPARE(ups.Loading(), 80);
    QCOMPARE(ups.Charging(), 25);
    QVERIFY(ups.InputFilterInstalled());
    const auto& vfd = static_cast<const CVFDLoad&>(LoadAt(m.profile, 1, 5));
    QCOMPARE(vfd.InputType(), 3);
    QCOMPARE(vfd.MtrRating(), 7.5);
    QCOMPARE(vfd.Efficiency(), 91);
    QCOMPARE(vfd.KVALimit(), 125);
    QVERIFY(!vfd.InputFilterInstalled());
    // And the writer puts them back where they were.
    QCOMPARE(CProjectFile(m.project, m.pwrSys, m.profile, nullptr).EncodeProject(m.project.LastModified()),
             bytes);
}

// A wall-clock time that the local zone skips at a clock change is a valid date of the file.
void tst_CProjectFile::clockChangeGapDateIsKept() {
    // A null result means the variable was not set, which is not the same as set to nothing; it is
    // restored accordingly.
    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", "America/New_York");
    // The C library goes on using the zone it had until tzset() has it read TZ again.
    tzset();
    // On this date New York clocks went from 02:00 straight to 03:00, so 02:30 did not occur
    // there. Taken as local time it would be invalid or shifted by an hour.
    const QByteArray bytes = "8,0,0,1\r\n"
                             "#2002-04-07 02:30:00#,\"\",\"\",#2002-11-22 16:10:05#,\"\",\"\"\r\n"
                             "152.4,21.1111111111,1,60,1,1\r\n"
                             "20,#FALSE#,15,#FALSE#\r\n"
                             "20,3,3,480\r\n"
                             "0\r\n";
    ProjectModel m;
    CProjectFile reader(m.project, m.pwrSys, m.profile, nullptr);
    // Reading and writing both happen while the zone is in force. The checks wait until it is
    // restored, since a failing one returns and would leave the zone to the tests after it.
    const ProjectFileRead read = reader.ReadProjectData(bytes);
    const QByteArray written =
        CProjectFile(m.project, m.pwrSys, m.profile, nullptr).EncodeProject(m.project.LastModified());
    if (zone.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", zone);
    tzset();
    QCOMPARE(read, ProjectFileRead::Loaded);
    QCOMPARE(written, bytes);
}

void tst_CProjectFile::realTooLargeToReadBackStopsTheSave() {
    ProjectModel m;
    FillExampleProject(m);
    auto charger = std::make_unique<CBatChrgLoad>();
    charger->SetName("huge");
    // The largest double. Rounded to 15 digits it becomes 1.79769313486232e308, which is more than
    // a double can hold, so the number written could not be read again.
    charger->SetBatteryVoltage(1.7976931348623157e308);
    m.profile.LoadStep(1).AddLoad(std::move(charger));
    const QString path = m_dir->filePath(QStringLiteral("huge.prj"));
    WriteBytes(path, "old");
    CProjectFile file(m.project, m.pwrSys, m.profile, nullptr);
    const CError e = Caught([&] { file.WriteProjectFile(path); });
    QCOMPARE(e.Number(), 5);
    // The old content shows that the refusal came before the file was touched.
    QCOMPARE(ReadAll(path), QByteArray("old"));
}

void tst_CProjectFile::oldFileWrittenBackUnchanged() {
    // Every byte, the five the code page leaves undefined included, reads and writes back as it was.
    QByteArray name;
    // All byte values from 20 hex up except the quote, which on its own would end the text: 223
    // bytes.
    for (int b = 0x20; b <= 0xFF; ++b) {
        if (b != '"')
            name += static_cast<char>(b);
    }
    QByteArray file = ExampleProjectFile();
    file.replace("\"Plant A\"", "\"" + name + "\"");
    ProjectModel m;
    CProjectFile reader(m.project, m.pwrSys, m.profile, nullptr);
    QCOMPARE(reader.ReadProjectData(file), ProjectFileRead::Loaded);
    // One character for each byte: none dropped, joined or split on the way in.
    QCOMPARE(m.project.ProjName().size(), name.size());
    QCOMPARE(CProjectFile(m.project, m.pwrSys, m.profile, nullptr).EncodeProject(ExampleSaveTime()), file);
}

// A code letter of the file is kept within the code page: read, saved and read again it is the
// same letter, with no warning and no load left out.
void tst_CProjectFile::codeLetterReadSavedAndReadAgain_data() {
    QTest::addColumn<QByteArray>("inFile");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QByteArray>("saved");
    // Plain capitalising would spoil this letter and the next two: ß becomes the two letters SS,
    // and the capitals of µ and ƒ are not in Windows-1252. They are therefore kept as they stand.
    QTest::newRow("sharp s") << QByteArray("\xdf") << QString::fromUtf8("ß") << QByteArray("\xdf");
    QTest::newRow("micro sign") << QByteArray("\xb5") << QString::fromUtf8("µ") << QByteArray("\xb5");
    QTest::newRow("hooked f") << QByteArray("\x83") << QString::fromUtf8("ƒ") << QByteArray("\x83");
    // The capital Ÿ is in the code page, as 9F, so here the letter does change on the first save
    // and then stays.
    QTest::newRow("y diaeresis, saved as its capital")
        << QByteArray("\xff") << QString::fromUtf8("Ÿ") << QByteArray("\x9f");
    // Blanks around the letter are dropped and the letter is made a capital, so the saved byte is
    // not the one that was read.
    QTest::newRow("g between spaces") << QByteArray(" g ") << QString("G") << QByteArray("G");
}

void tst_CProjectFile::codeLetterReadSavedAndReadAgain() {
    QFETCH(QByteArray, inFile);
    QFETCH(QString, letter);
    QFETCH(QByteArray, saved);
    QByteArray bytes = WithLine(14, "0,\"" + inFile + "\",1,#TRUE#,#TRUE#");
    // The second pass reads the file the first one saved, so a letter that the writer puts out and
    // the reader refuses would show there.
    for (int pass = 1; pass <= 2; ++pass) {
        ProjectModel m;
        RecordingViews views;
        CProjectFile reader(m.project, m.pwrSys, m.profile, &views);
        QVERIFY2(reader.ReadProjectData(bytes) == ProjectFileRead::Loaded,
                 qPrintable(reader.Warnings().join('\n')));
        QVERIFY(views.messages.isEmpty());
        // Both loads of the step are still there: the letter did not cost the motor its place.
        QCOMPARE(m.profile.LoadStep(1).NumLoads(), 2);
        QCOMPARE(static_cast<const CMtrLoad&>(LoadAt(m.profile, 1, 1)).CodeLetter(), letter);

        const QString path = m_dir->filePath(QStringLiteral("letter.prj"));
        CProjectFile(m.project, m.pwrSys, m.profile, nullptr).WriteProjectFile(path);
        bytes = ReadAll(path);
        QVERIFY2(bytes.contains("\r\n0,\"" + saved + "\",1,#TRUE#,#TRUE#\r\n"), bytes.constData());
    }
}

void tst_CProjectFile::incompatibleFileRefused_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("format version 2") << QByteArray("8,0,0,2\r\n") + ExampleProjectFile().mid(9);
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("another kind of file") << QByteArray("{\\rtf1\\ansi hello}\r\n");
    // The format version is the fourth item, so a header that ends after three has none to
    // compare.
    QTest::newRow("three items") << QByteArray("8,0,0\r\n");
}

void tst_CProjectFile::incompatibleFileRefused() {
    QFETCH(QByteArray, bytes);
    ProjectModel m;
    FillExampleProject(m);
    // The model as bytes, taken beforehand and compared at the end: a refused file must leave
    // every written field as it was, not just those a test would think to list.
    const QByteArray before =
        CProjectFile(m.project, m.pwrSys, m.profile, nullptr).EncodeProject(ExampleSaveTime());
    RecordingViews views;
    CProjectFile reader(m.project, m.pwrSys, m.profile, &views);
    SetProjectChanged(true);

    QCOMPARE(reader.ReadProjectData(bytes), ProjectFileRead::Refused);
    QCOMPARE(views.messages.size(), 1);
    QCOMPARE(views.messages[0].text, QString("This project file is not compatible with Ampello 8.0.0"));
    QCOMPARE(views.messages[0].title, QString("Ampello 8.0.0"));
    // No panel call at all, so the tree of the open project is not even cleared before the
    // refusal.
    QVERIFY(views.calls.isEmpty());
    // Set before the read and still set: opening a file that is refused does not lose the note
    // that the open project has unsaved changes.
    QVERIFY(ProjectChanged());
    QCOMPARE(CProjectFile(m.project, m.pwrSys, m.profile, nullptr).EncodeProject(ExampleSaveTime()), before);
}

void tst_CProjectFile::onlyTheFormatVersionIsTested_data() {
    QTest::addColumn<QByteArray>("header");
    // Only the last of the four items counts; 7, 5 and 3 differ from the example's 8, 0 and 0 and
    // are accepted.
    QTest::newRow("an older program's version") << QByteArray("7,5,3,1");
    // The header's items are read as a stream: a line end separates them as a comma does.
    QTest::newRow("split over two lines") << QByteArray("8,0\r\n0,1");
    QTest::newRow("one item a line") << QByteArray("8\r\n0\r\n0\r\n1");
}

void tst_CProjectFile::onlyTheFormatVersionIsTested() {
    QFETCH(QByteArray, header);
    ProjectModel m;
    CProjectFile reader(m.project, m.pwrSys, m.profile, nullptr);
    // A header over several lines moves all later lines down, which does no harm here as no
    // warning with a line number is expected.
    QVERIFY2(reader.ReadProjectData(WithLine(1, header)) == ProjectFileRead::Loaded,
             qPrintable(reader.Warnings().join('\n')));
    QCOMPARE(m.project.ProjName(), QString("Plant A"));
    QCOMPARE(m.profile.NumLoadSteps(), 2);
}

void tst_CProjectFile::missingFileIsError53() {
    ProjectModel m;
    FillExampleProject(m);
    CProjectFile reader(m.project, m.pwrSys, m.profile, nullptr);
    const CError e = Caught([&] { reader.ReadProjectFile(m_dir->filePath(QStringLiteral("none.prj"))); });
    QCOMPARE(e.Number(), 53);
    QCOMPARE(e.Description(), QString("File not found"));
    // The two steps of the example are still there: the error came before the profile was cleared.
    QCOMPARE(m.profile.NumLoadSteps(), 2);
}

// A pipe is refused at once instead of holding the window up; the model is left as it was.
void tst_CProjectFile::pipeIsRefused() {
    ProjectModel m;
    FillExampleProject(m);
    const QString path = m_dir->filePath(QStringLiteral("pipe.prj"));
    // No process has the other end open, so a plain open for reading would wait without end.
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    CProjectFile reader(m.project, m.pwrSys, m.profile, nullptr);
    const CError e = Caught([&] { reader.ReadProjectFile(path); });
    QCOMPARE(e.Number(), 75);
    QCOMPARE(e.Description(), QString("Not a regular file"));
    QCOMPARE(m.profile.NumLoadSteps(), 2);
}

void tst_CProjectFile::damagedFileKeepsWhatWasRead_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("loads"); // in all steps read
    QTest::addColumn<QString>("warning");
    QTest::newRow("ends before its load records") << FirstLines(12) << 2 << 1 << "Line 13: the file ends";
    QTest::newRow("ends inside a text")
        << FirstLines(2) << 0 << 0 << "Line 2 (the project's description): a text begins here";
    QTest::newRow("ends before the steps") << FirstLines(7) << 0 << 0 << "Line 8: the file ends";
    // The power system has been read by then and is kept; with no usable count, no step is read.
    QTest::newRow("negative step count")
        << WithLine(7, "-2") << 0 << 0 << "Line 7: the number of load steps is -2";
    // The steps are listed ahead of the load counts, so both are already in the profile when step
    // 1's count proves unusable.
    QTest::newRow("negative load count") << WithLine(10, "-1") << 2 << 0 << "Line 10: step 1 holds -1 loads";
    QTest::newRow("count out of step")
        << WithLine(7, "3") << 2 << 0 << "Line 10: a text in double quotes was expected, not 2.";
    QTest::newRow("a real where a whole number belongs")
        << WithLine(6, "20,3,3,480.5") << 0 << 0 << "Line 6: a whole number was expected, not 480.5.";
    // A surplus item means the items may not be where they seem to be. The load is dropped and
    // reading stops, so the fire pump after it is not read either.
    QTest::newRow("a line too long") << WithLine(12, "5000,0.95,1") << 2 << 0
                                     << "Line 12: the line holds more items";
    QTest::newRow("a line too short")
        << WithLine(5, "20,#FALSE#,15") << 0 << 0 << "Line 5: the line ends before";
    // How many lines a record has depends on its kind, so after an unknown kind the start of the
    // next record cannot be found. Reading stops with both steps and no load.
    QTest::newRow("unknown load type")
        << WithLine(11, "1,9,\"Lights\",\"\",2,0") << 2 << 0 << "Line 11: a load of the unknown type 9";
    // The air conditioner is the last load of the example, so the two loads of step 1 are kept.
    QTest::newRow("unknown air-conditioning method")
        << WithLine(19, "3,60000") << 2 << 2 << "Line 19: an air conditioner entered by the unknown method 3";
    QTest::newRow("unknown motor method") << WithLine(14, "7,\"G\",1,#TRUE#,#TRUE#") << 2 << 1
                                          << "Line 14: a motor entered by the unknown method 7";
    QTest::newRow("more than its counts") << ExampleProjectFile() + "1,4,\"x\",\"\",1,0\r\n"
                                          << 2 << 3 << "Line 20: the file goes on";
    // The quote after 12 is not doubled and so ends the text, which leaves the word pipe where a
    // comma belongs.
    QTest::newRow("a quote inside a text, as the legacy wrote it")
        << WithLine(11, "1,4,\"12\" pipe\",\"\",2,0") << 2 << 0 << "Line 11: unexpected characters";
    QTest::newRow("odd bytes") << WithLine(4, QByteArray("152.4,\x01\xff,1,60,1,1", 18)) << 0 << 0
                               << "Line 4: a number was expected";
    // The file held 480 volts; the steps are still to come, so the 48 may be cut short.
    QTest::newRow("ends inside the power system's last number")
        << FirstLines(5) + "20,3,3,48" << 0 << 0
        << "Line 6: the file ends in the middle of this line, after 48,";
}

void tst_CProjectFile::damagedFileKeepsWhatWasRead() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, steps);
    QFETCH(int, loads);
    QFETCH(QString, warning);
    ProjectModel m;
    // A step, a dip of 33 and a voltage of 208 stand for the project open before. None of them may
    // be seen after the read, not even in rows where the file breaks off before giving its own.
    m.profile.AddLoadStep(QStringLiteral("open before"), 10, 0);
    m.pwrSys.SetMaxVoltageDip(33);
    m.pwrSys.SetVoltage(208);
    RecordingViews views;
    CProjectFile reader(m.project, m.pwrSys, m.profile, &views);

    QCOMPARE(reader.ReadProjectData(bytes), ProjectFileRead::LoadedWithWarnings);
    QVERIFY(ProjectChanged());
    // However the file is damaged, the user gets one message.
    QCOMPARE(views.messages.size(), 1);
    QCOMPARE(views.messages[0].title, QString("Ampello 8.0.0"));
    QVERIFY2(views.messages[0].text.contains(warning), qPrintable(views.messages[0].text));
    QCOMPARE(m.profile.NumLoadSteps(), steps);
    int held = 0;
    for (qint32 s = 1; s <= m.profile.NumLoadSteps(); ++s)
        held += m.profile.LoadStep(s).NumLoads();
    QCOMPARE(held, loads);
    // Nothing of the project open before shows through, and no value the file may have lost
    // digits of is taken.
    QCOMPARE(m.pwrSys.MaxVoltageDip(), 20);
    QCOMPARE(m.pwrSys.Voltage(), 480);
}

// A file that ends inside a load's record while more is announced: the end of the file where a
// line end belongs may have cut the last item short ("Heater" held a power factor of 0.95), so the
// load is left out and named.
void tst_CProjectFile::cutLoadRecord_data() {
    QTest::addColumn<QByteArray>("steps"); // the file after its power system
    QTest::addColumn<QString>("warning");
    // The record breaks off in its last item with no line end, so 0.9 may be all there is or the
    // start of a longer number.
    const QByteArray heater = "1,4,\"Heater\",\"\",1,0\r\n1000,0.9";
    const QString cut = QStringLiteral(
        "the file ends in the middle of this line, after 0.9, where more is to come; the item may have "
        "been cut short. Load \"Heater\" of step 1 was left out. Reading stopped there.");
    QTest::newRow("another load announced")
        << QByteArray("1\r\n\"S\",20\r\n2\r\n") + heater << QStringLiteral("Line 11: ") + cut;
    QTest::newRow("another step announced")
        << QByteArray("2\r\n\"S\",20\r\n\"T\",20\r\n1\r\n") + heater << QStringLiteral("Line 12: ") + cut;
    // Here the first line of the record ends properly and nothing follows, so the warning speaks
    // of a missing number and not of one cut short.
    QTest::newRow("the load's second line missing")
        << QByteArray("1\r\n\"S\",20\r\n1\r\n1,4,\"Heater\",\"\",1,0\r\n")
        << "Line 11: the file ends where a number should be. Load \"Heater\" of step 1 was left out. "
           "Reading stopped there.";
}

void tst_CProjectFile::cutLoadRecord() {
    QFETCH(QByteArray, steps);
    QFETCH(QString, warning);
    ProjectModel m;
    CProjectFile reader(m.project, m.pwrSys, m.profile, nullptr);
    QCOMPARE(reader.ReadProjectData(FirstLines(6) + steps), ProjectFileRead::LoadedWithWarnings);
    QCOMPARE(reader.Warnings(), QStringList{warning});
    // Only the load is left out; its step was complete and stays, empty.
    QCOMPARE(m.profile.LoadStep(1).NumLoads(), 0);
}

namespace {

// The item that ends each kind's last line in the rows below.
double LastItemOf(const CLoad& load) {
    switch (load.LoadType()) {
    case LoadTypeCode::Misc:
        return static_cast<const CMiscLoad&>(load).RunningPowerFactor();
    case LoadTypeCode::Office:
        return static_cast<const COfficeLoad&>(load).NumCopiers();
    case LoadTypeCode::AirCond:
        return static_cast<const CAirCondLoad&>(load).BTU();
    default:
        return -1;
    }
}

} // namespace

// The writer ends every line with CR LF, the last one too, so a file whose last line has none
// was cut there, and its last item may have lost digits. What was read is kept as it stands, with
// one warning, and the project is marked changed; any line end makes the file whole.
void tst_CProjectFile::fileEndsInsideItsLastLine_data() {
    QTest::addColumn<QByteArray>("steps"); // the file after its power system
    QTest::addColumn<double>("lastItem");  // of the one load; 0: no load
    QTest::addColumn<QString>("warning");  // empty: the file reads clean
    // This load is the last thing the file announces. Nothing more is known to be missing, so a
    // cut in its last item only brings a warning, while cutLoadRecord, with more announced,
    // expects the load to be left out.
    const QByteArray oneLoad = "1\r\n\"S\",20\r\n1\r\n";
    const QString cut = QStringLiteral("Line %1: the file ends in the middle of this line, after %2, with no "
                                       "line end; %3 may have been cut short.");
    QTest::newRow("misc power factor, 0.95 cut to 0.9")
        << oneLoad + "1,4,\"Heater\",\"\",1,0\r\n1000,0.9" << 0.9
        << cut.arg(11).arg("0.9", "the last item of load \"Heater\" of step 1");
    // A cut whole number looks as valid as a cut real: 12 and 1 are both possible counts, so only
    // the missing line end gives it away.
    QTest::newRow("office copiers, 12 cut to 1")
        << oneLoad + "1,6,\"Office\",\"\",1,0\r\n10,2,3,1" << 1.0
        << cut.arg(11).arg("1", "the last item of load \"Office\" of step 1");
    // Read as 600 BTU/hr its starting kVA is 1.0 instead of 57.1.
    QTest::newRow("air conditioner BTU/hr, 60000 cut to 600")
        << oneLoad + "1,0,\"RTU-1\",\"\",1,0\r\n0,600" << 600.0
        << cut.arg(11).arg("600", "the last item of load \"RTU-1\" of step 1");
    // Blanks do not count as a line end, so this file is still cut. A load without a name is
    // called by its number in the step.
    QTest::newRow("a load without a name, after blanks")
        << oneLoad + "1,4,\"\",\"\",1,0\r\n1000,0.95  " << 0.95
        << cut.arg(11).arg("0.95", "the last item of load 1 of step 1");
    // Even a count of 0 may be a cut one. The file then has no steps, and what the warning names
    // is the count.
    QTest::newRow("the number of load steps")
        << QByteArray("0") << 0.0 << cut.arg(7).arg("0", "the number of load steps");
    // The step itself is read and kept, without loads, since the 0 is taken as it stands.
    QTest::newRow("the number of loads of the last step")
        << QByteArray("1\r\n\"S\",20\r\n0") << 0.0 << cut.arg(9).arg("0", "the number of loads of step 1");
    QTest::newRow("LF after the last line") << oneLoad + "1,4,\"Heater\",\"\",1,0\r\n1000,0.95\n"
                                            << 0.95 << QString();
    QTest::newRow("CR after the last line")
        << oneLoad + "1,4,\"Heater\",\"\",1,0\r\n1000,0.95\r" << 0.95 << QString();
    // What follows the last line end is only blanks, which is neither a further item nor a cut
    // line.
    QTest::newRow("CR LF and blanks after the last line")
        << oneLoad + "1,4,\"Heater\",\"\",1,0\r\n1000,0.95\r\n  " << 0.95 << QString();
}

void tst_CProjectFile::fileEndsInsideItsLastLine() {
    QFETCH(QByteArray, steps);
    QFETCH(double, lastItem);
    QFETCH(QString, warning);
    ProjectModel m;
    RecordingViews views;
    CProjectFile reader(m.project, m.pwrSys, m.profile, &views);
    const ProjectFileRead result = reader.ReadProjectData(FirstLines(6) + steps);
    if (warning.isEmpty()) {
        QVERIFY2(result == ProjectFileRead::Loaded, qPrintable(reader.Warnings().join('\n')));
        // init() cleared the mark, so this shows that a file without damage does not set it.
        QVERIFY(!ProjectChanged());
        QVERIFY(views.messages.isEmpty());
    } else {
        QCOMPARE(result, ProjectFileRead::LoadedWithWarnings);
        QCOMPARE(reader.Warnings(), QStringList{warning});
        QVERIFY(ProjectChanged());
        QCOMPARE(views.messages.size(), 1);
    }
    // The rows without a load. A text that begins with 0 announces no steps; the other one has a
    // single empty step.
    if (lastItem == 0) {
        QCOMPARE(m.profile.NumLoadSteps(), steps.startsWith('0') ? 0 : 1);
        return;
    }
    QCOMPARE(m.profile.LoadStep(1).NumLoads(), 1);
    const CLoad& load = LoadAt(m.profile, 1, 0);
    QCOMPARE(LastItemOf(load), lastItem);
    if (load.LoadType() == LoadTypeCode::AirCond) // 0.096 hp x 10.6 kVA per hp
        QVERIFY(Near(load.StartingAppPower(), 1017.6));
}

// A file that ends inside the project record: the fields read whole are set, the cut one and
// those after it are empty, and nothing of the project open before is left in any of them.
void tst_CProjectFile::cutProjectRecord_data() {
    // Must occur in the example first at the place meant, because the cut is made after its first
    // occurrence.
    QTest::addColumn<QByteArray>("upTo"); // the file is cut after these bytes
    QTest::addColumn<QString>("customer");
    QTest::addColumn<QString>("description");
    // Whether the last-saved date comes before the cut and was read whole.
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("where");
    QTest::newRow("in the customer") << QByteArray("\"AC") << ""
                                     << "" << false << ""
                                     << "Line 2 (the project's customer): ";
    QTest::newRow("in the description") << QByteArray("\"Two lines,\r\nsec") << "ACME, Inc."
                                        << "" << false << ""
                                        << "Line 2 (the project's description): ";
    // The minutes matter here: the created date has 16:04, so the text up to 16:1 matches only the
    // last-saved date.
    QTest::newRow("in the last-saved date") << QByteArray("#2002-11-22 16:1") << "ACME, Inc."
                                            << "Two lines,\r\nsecond" << false << ""
                                            << "Line 3 (the project's last-saved date): ";
    // The cut text is the last item of the record, so everything else in it is set and only the
    // user name is empty.
    QTest::newRow("in the user name") << QByteArray("\"jsm") << "ACME, Inc."
                                      << "Two lines,\r\nsecond" << true << "Plant A"
                                      << "Line 3 (the project's user name): ";
}

void tst_CProjectFile::cutProjectRecord() {
    QFETCH(QByteArray, upTo);
    QFETCH(QString, customer);
    QFETCH(QString, description);
    QFETCH(bool, saved);
    QFETCH(QString, name);
    QFETCH(QString, where);
    const QByteArray whole = ExampleProjectFile();
    const QByteArray bytes = whole.left(whole.indexOf(upTo) + upTo.size());
    ProjectModel m;
    // Old values in the four texts, so that a field merely left alone by the reader fails the
    // comparison just as a wrong one does.
    m.project.SetProjName(QStringLiteral("Old name"));
    m.project.SetCustomer(QStringLiteral("Old customer"));
    m.project.SetDescription(QStringLiteral("Old description"));
    m.project.SetUserName(QStringLiteral("old user"));
    CProjectFile reader(m.project, m.pwrSys, m.profile, nullptr);

    QCOMPARE(reader.ReadProjectData(bytes), ProjectFileRead::LoadedWithWarnings);
    // The created date stands ahead of every cut in the table, so it is expected in all rows.
    QCOMPARE(m.project.Created(), QDateTime(QDate(2002, 11, 22), QTime(16, 4, 37)));
    QCOMPARE(m.project.Customer(), customer);
    QCOMPARE(m.project.Description(), description);
    QCOMPARE(m.project.LastModified().isValid(), saved);
    QCOMPARE(m.project.ProjName(), name);
    // Being last in the record, the user name is cut or missing in every row.
    QCOMPARE(m.project.UserName(), QString());
    QCOMPARE(reader.Warnings().size(), 1);
    QVERIFY2(reader.Warnings()[0].startsWith(where), qPrintable(reader.Warnings()[0]));
}

void tst_CProjectFile::refusedStepTakesItsLoadsWithIt() {
    // Step 1's override 40 is refused: its two loads go with it, step 2's air conditioner stays in step 2.
    QByteArray bytes = WithLine(8, "\"Emergency\",40");
    ProjectModel m;
    RecordingViews views;
    CProjectFile reader(m.project, m.pwrSys, m.profile, &views);
    QCOMPARE(reader.ReadProjectData(bytes), ProjectFileRead::LoadedWithWarnings);
    QCOMPARE(m.profile.NumLoadSteps(), 1);
    // 35 is the override of the file's second step, which has moved up to be step 1 of the
    // profile.
    QCOMPARE(m.profile.LoadStep(1).MaxVoltageDipOverride(), 35);
    QCOMPARE(m.profile.LoadStep(1).NumLoads(), 1);
    QCOMPARE(LoadAt(m.profile, 1, 0).name(), QString("RTU-1"));
    QCOMPARE(
        reader.Warnings(),
        QStringList{"Line 8: step 1 \"Emergency\" was left out (Voltage dip override out of range.), and its "
                    "loads with it."});
    // The panels go by the profile's numbering, in which the air conditioner now belongs to step
    // 1. The warning keeps the numbering of the file, where step 1 is the one left out.
    QVERIFY(views.calls.contains("Load 1 0"));
}

void tst_CProjectFile::refusedValuesAreNamed() {
    // An air conditioner left behind by a failed edit, a quantity of 0, and an altitude and a
    // frequency the power system refuses.
    QByteArray bytes = WithLine(19, "0,-10");
    bytes = QByteArray(bytes).replace("1,4,\"Lights\",\"\",2,0", "1,4,\"Lights\",\"\",0,0");
    bytes.replace("152.4,21.1111111111,1,60", "9000,21.1111111111,1,0");
    ProjectModel m;
    // Both values are valid but belong to the project before. A refused value must fall back on
    // the factory one, 152.4 and 60, and not on these.
    m.pwrSys.SetAltitude(100);
    m.pwrSys.SetFreq(50);
    CProjectFile reader(m.project, m.pwrSys, m.profile, nullptr);
    QCOMPARE(reader.ReadProjectData(bytes), ProjectFileRead::LoadedWithWarnings);
    // In the order of the file, one warning for each refusal. A value refused in this way does not
    // stop the reading: the fire pump between the two refused loads is still read.
    QCOMPARE(reader.Warnings(),
             QStringList(
                 {"Line 4: the altitude 9000 was refused (Invalid altitude); the factory value 152.4 m is "
                  "used instead.",
                  "Line 4: the frequency 0 was refused (Invalid system frequency); the factory value 60 is "
                  "used instead.",
                  "Line 11: load \"Lights\" of step 1 was left out: Load quantity out of range",
                  "Line 18: load \"RTU-1\" of step 2 was left out: BTU/hr must be greater than 0."}));
    QCOMPARE(m.pwrSys.Altitude(), 152.4);
    QCOMPARE(m.pwrSys.Freq(), 60);
    QCOMPARE(m.profile.LoadStep(1).NumLoads(), 1);
    QCOMPARE(LoadAt(m.profile, 1, 0).name(), QString("Fire pump"));
    QCOMPARE(m.profile.LoadStep(2).NumLoads(), 0);
}

void tst_CProjectFile::unusableMotorTableLeavesMotorsOut() {
    // A table of a single row leaves nothing to interpolate between. The motor and the air
    // conditioner need it for their powers; the miscellaneous load does not and is kept.
    CMotorPowerTable::Rows one;
    one.HP = {10};
    one.RunningKW = {8};
    one.RunningKVA = {9.6};
    one.SPF = {0.45};
    // Changes the one table the whole process uses; init() of the next test puts a new one in
    // force.
    CMotorPowerTable::Instance().SetRows(one);
    ProjectModel m;
    CProjectFile reader(m.project, m.pwrSys, m.profile, nullptr);
    QCOMPARE(reader.ReadProjectData(ExampleProjectFile()), ProjectFileRead::LoadedWithWarnings);
    QCOMPARE(reader.Warnings().size(), 2);
    QVERIFY(
        reader.Warnings()[0].startsWith("Line 13: load \"Fire pump\" of step 1 was left out: the motor power "
                                        "conversion table [Motor Power Conversions]"));
    QVERIFY(reader.Warnings()[1].startsWith("Line 18: load \"RTU-1\" of step 2"));
    QCOMPARE(m.profile.LoadStep(1).NumLoads(), 1);
    QCOMPARE(m.profile.LoadStep(2).NumLoads(), 0);
}

// A step keeps the loads it has identities for; the loads after them are counted in one warning
// and the next step is read as usual. Of many warnings, the first 20 are kept and the rest
// counted.
void tst_CProjectFile::fullStepAndManyRefusals() {
    QByteArray bytes = FirstLines(6) + "2\r\n\"Full\",20\r\n\"Refused\",20\r\n260\r\n";
    for (int i = 1; i <= 260; ++i)
        bytes += "1,4,\"L" + QByteArray::number(i) + "\",\"\",1,0\r\n1000,0.9\r\n";
    // Quantity 0 is refused.
    bytes += "25\r\n";
    for (int i = 1; i <= 25; ++i)
        bytes += "2,4,\"R" + QByteArray::number(i) + "\",\"\",0,0\r\n1000,0.9\r\n";
    ProjectModel m;
    RecordingViews views;
    CProjectFile reader(m.project, m.pwrSys, m.profile, &views);

    QCOMPARE(reader.ReadProjectData(bytes), ProjectFileRead::LoadedWithWarnings);
    QCOMPARE(m.profile.LoadStep(1).NumLoads(), 257);
    QCOMPARE(m.profile.LoadStep(2).NumLoads(), 0);
    QCOMPARE(reader.Warnings().size(), 20);
    QCOMPARE(reader.Warnings()[0],
             QString("Line 525: 3 loads of step 1 were left out, from \"L258\" on: Maximum "
                     "number of loads per step exceeded."));
    QCOMPARE(reader.Warnings()[1],
             QString("Line 532: load \"R1\" of step 2 was left out: Load quantity out of range"));
    // One warning for the full step and 25 for the refused loads make 26. The first 20, up to R19,
    // are kept, and 6 are only counted.
    QCOMPARE(reader.WarningsNotKept(), 6);
    QCOMPARE(views.messages.size(), 1);
    // The text shown to the user ends with the last warning kept and the number of those that were
    // not, so none goes unmentioned.
    QVERIFY2(views.messages[0].text.endsWith("\nLine 568: load \"R19\" of step 2 was left out: Load quantity "
                                             "out of range\n... and 6 more."),
             qPrintable(views.messages[0].text));
}

// A step holds 257 loads. Each load the file announces past them is counted in the one warning:
// one dropped without a word would be lost on the next save.
void tst_CProjectFile::loadsPastAFullStepAreCounted_data() {
    QTest::addColumn<int>("announced");
    QTest::addColumn<QString>("warning");
    const QString reason = QStringLiteral("Maximum number of loads per step exceeded.");
    // With a single load left out the warning names it alone; from two on it gives the number and
    // the first name.
    QTest::newRow("258 announced, 1 left out")
        << 258 << QStringLiteral("Line 524: load \"L258\" of step 1 was left out: ") + reason;
    QTest::newRow("259 announced, 2 left out")
        << 259 << QStringLiteral("Line 524: 2 loads of step 1 were left out, from \"L258\" on: ") + reason;
    QTest::newRow("260 announced, 3 left out")
        << 260 << QStringLiteral("Line 524: 3 loads of step 1 were left out, from \"L258\" on: ") + reason;
}

void tst_CProjectFile::loadsPastAFullStepAreCounted() {
    QFETCH(int, announced);
    QFETCH(QString, warning);
    QByteArray bytes = FirstLines(6) + "1\r\n\"Full\",20\r\n" + QByteArray::number(announced) + "\r\n";
    for (int i = 1; i <= announced; ++i)
        bytes += "1,4,\"L" + QByteArray::number(i) + "\",\"\",1,0\r\n1000,0.9\r\n";
    ProjectModel m;
    CProjectFile reader(m.project, m.pwrSys, m.profile, nullptr);

    QCOMPARE(reader.ReadProjectData(bytes), ProjectFileRead::LoadedWithWarnings);
    QCOMPARE(reader.Warnings(), QStringList{warning});
    QVERIFY(ProjectChanged());
    QCOMPARE(m.profile.LoadStep(1).NumLoads(), 257);
    // Index 256 is the 257th load: the step keeps the first ones in order and drops the end, not
    // the beginning.
    QCOMPARE(LoadAt(m.profile, 1, 256).name(), QString("L257"));
}

// The largest file the reader takes, nearly all of it one step announcing millions of loads: the
// step keeps as many as a step can hold, one warning counts the rest, the step after it is read
// as usual, and the whole read takes seconds.
void tst_CProjectFile::fileAtTheSizeCapAnnouncingMillionsOfLoads() {
    // Each such record is 32 bytes.
    const QByteArray load = "1,4,\"Heater\",\"\",1,0\r\n1000,0.95\r\n";
    // Step 2's own load count and its one load. Reading it proves that the reader skipped exactly
    // the surplus loads and found its place again.
    const QByteArray tail = "1\r\n2,4,\"After\",\"\",1,0\r\n500,1\r\n";
    QByteArray head = FirstLines(6) + "2\r\n\"Flood\",20\r\n\"\",20\r\n";
    const qint64 cap = CProjectFile::kLargestProjectFile;
    // Nine bytes are set aside for the load count with its line end, which takes the count to have
    // seven digits. With another number of digits the size check further down would fail.
    const qint64 room = cap - head.size() - tail.size() - QByteArrayLiteral("1234567\r\n").size();
    const qint64 count = room / load.size();
    // The step's description takes up the bytes that are left, so the file is the cap exactly.
    head.replace("\"Flood\"", "\"Flood" + QByteArray(room - count * load.size(), '.') + "\"");
    // Built in one reserved block; growing step by step would copy a text of this size again and
    // again.
    QByteArray bytes;
    bytes.reserve(cap);
    bytes += head + QByteArray::number(count) + "\r\n";
    for (qint64 i = 0; i < count; ++i)
        bytes += load;
    bytes += tail;
    QCOMPARE(bytes.size(), cap);
    const QString path = m_dir->filePath(QStringLiteral("flood.prj"));
    WriteBytes(path, bytes);
    // Gives the memory back before the read, which holds a copy of its own.
    bytes.clear();

    ProjectModel m;
    RecordingViews views;
    CProjectFile reader(m.project, m.pwrSys, m.profile, &views);
    QElapsedTimer clock;
    clock.start();
    // Only the read is timed, not the building or writing of the file.
    const ProjectFileRead result = reader.ReadProjectFile(path);
    const qint64 ms = clock.elapsed();
    qInfo("%lld loads announced, read in %lld ms", count, ms);

    QCOMPARE(result, ProjectFileRead::LoadedWithWarnings);
    QCOMPARE(m.profile.NumLoadSteps(), 2);
    QCOMPARE(m.profile.LoadStep(1).NumLoads(), 257);
    QCOMPARE(m.profile.LoadStep(2).NumLoads(), 1);
    QCOMPARE(LoadAt(m.profile, 2, 0).name(), QString("After"));
    QCOMPARE(reader.Warnings().size(), 1);
    // The loads left out are all those past the 257 a step holds, and the one warning has to give
    // their number.
    QVERIFY2(reader.Warnings()[0].contains(QString::number(count - 257)), qPrintable(reader.Warnings()[0]));
    QCOMPARE(views.messages.size(), 1);
#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__)
    const qint64 limit = 5000;
#else
    const qint64 limit = 30000; // unoptimised, or every memory access checked
#endif
    QVERIFY2(ms < limit, qPrintable(QStringLiteral("%1 ms").arg(ms)));
}

void tst_CProjectFile::refusedEntryStopsTheSave() {
    ProjectModel m;
    FillExampleProject(m);
    RecordingViews views;
    // The panel's own error must reach the caller as it is, with its number, source and text, and
    // not be wrapped as a file error.
    views.storePowerSystem = [](CPwrSys&) {
        throw CError(3, QStringLiteral("panPwrSys::Store"), QStringLiteral("Invalid altitude"));
    };
    CProjectFile file(m.project, m.pwrSys, m.profile, &views);
    const QString path = m_dir->filePath(QStringLiteral("plant.prj"));
    SetProjectChanged(true);
    const CError e = Caught([&] { file.WriteProjectFile(path); });
    QCOMPARE(e.Number(), 3);
    QCOMPARE(e.Source(), QString("panPwrSys::Store"));
    QCOMPARE(e.Description(), QString("Invalid altitude"));
    // The panels are stored before the file is opened, so not even an empty file appears.
    QVERIFY(!QFile::exists(path));
    QVERIFY(ProjectChanged());
    // The save time was not set before the attempt and must not be set by a save that failed.
    QVERIFY(!m.project.LastModified().isValid());

    // A stored entry is what is written.
    views.storePowerSystem = [](CPwrSys& ps) { ps.SetAltitude(10.5); };
    // The same object saves after a failure without being made anew, and the 10.5 in the file
    // comes from the panel, not from the model filled in earlier.
    file.WriteProjectFile(path);
    QVERIFY(ReadAll(path).contains("\r\n10.5,21.1111111111,"));
}

void tst_CProjectFile::characterOutsideTheCodePageStopsTheSave() {
    ProjectModel m;
    FillExampleProject(m);
    // LoadAt gives a const reference, but the profile here is not const, so the load may be
    // changed through the cast. The load at index 0 is the miscellaneous one the cast names.
    static_cast<CMiscLoad&>(const_cast<CLoad&>(LoadAt(m.profile, 1, 0)))
        .SetName(QString::fromUtf8("Ω lights"));
    const QString path = m_dir->filePath(QStringLiteral("plant.prj"));
    WriteBytes(path, "old");
    CProjectFile file(m.project, m.pwrSys, m.profile, nullptr);
    const CError e = Caught([&] { file.WriteProjectFile(path); });
    QCOMPARE(e.Number(), 5);
    QCOMPARE(e.Source(), QString("frmMain::WriteProjectFile"));
    // The text has to lead the user to the spot: it names the character, the field, the load and
    // the step, each counted from 1.
    QCOMPARE(e.Description(),
             QString::fromUtf8("The character \"Ω\" in the name of load 1 of step 1 cannot be "
                               "stored in a project file. Change it and save again; nothing "
                               "was written."));
    QCOMPARE(ReadAll(path), QByteArray("old"));
}

void tst_CProjectFile::unwritableTargetFailsBeforeWriting_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("cause");
    // The folder would still allow the file to be replaced by renaming another over it, so the
    // file's own mode has to be tested for this row to fail as expected.
    QTest::newRow("read-only file") << "file" << 70 << "Permission denied";
    QTest::newRow("read-only folder") << "folder" << 70 << "Permission denied";
    // Replacing the pipe would leave a file where a pipe was; writing into it could hold the
    // window up.
    QTest::newRow("pipe") << "pipe" << 75 << "Not a regular file";
}

void tst_CProjectFile::unwritableTargetFailsBeforeWriting() {
    QFETCH(QString, target);
    QFETCH(int, number);
    QFETCH(QString, cause);
    const QString folder = m_dir->filePath(QStringLiteral("sub"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/plant.prj");
    if (target == QLatin1String("pipe")) {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else {
        WriteBytes(path, "the old file");
        const bool readOnlyFolder = target == QLatin1String("folder");
        // Modes do not hold back the root user, so these two rows need the tests to run under an
        // ordinary account.
        QVERIFY(::chmod(QFile::encodeName(readOnlyFolder ? folder : path).constData(),
                        readOnlyFolder ? 0555 : 0444) == 0);
    }

    ProjectModel m;
    FillExampleProject(m);
    // A time unlike any the save would set, so a change made before the failure would be seen.
    const QDateTime before = QDateTime(QDate(2001, 1, 1), QTime(1, 1, 1));
    m.project.SetLastModified(before);
    RecordingViews views;
    CProjectFile file(m.project, m.pwrSys, m.profile, &views);
    SetProjectChanged(true);
    // The error is caught so that the folder's mode can be put back straight away. A check that
    // returned first would leave a folder whose content the temporary directory cannot delete.
    const CError e = Caught([&] { file.WriteProjectFile(path); });
    ::chmod(QFile::encodeName(folder).constData(), 0755);

    QCOMPARE(e.Number(), number);
    QCOMPARE(e.Source(), QString("frmMain::WriteProjectFile"));
    QCOMPARE(e.Description(), QStringLiteral("Error opening ") + path + QStringLiteral("\r\n") + cause);
    if (target == QLatin1String("pipe")) {
        struct stat st {};
        // Still a pipe: neither replaced by a regular file nor removed.
        QVERIFY(::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISFIFO(st.st_mode));
    } else {
        QCOMPARE(ReadAll(path), QByteArray("the old file"));
    }
    // QDir::System brings in the pipe, which a listing of plain files leaves out; hidden files
    // would show what a half-done save left.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"plant.prj"});
    QCOMPARE(m.project.LastModified(), before);
    // The view gets the new save time only after a save that worked.
    QVERIFY(!views.modified.isValid());
    QVERIFY(ProjectChanged());
}

void tst_CProjectFile::failurePartWayLeavesTheOldFile_data() {
    QTest::addColumn<bool>("existed");
    QTest::addColumn<QString>("outcome");
    QTest::newRow("an existing file") << true << "The project was not saved; the file is as it was.";
    QTest::newRow("a new file") << false << "The project was not saved.";
}

void tst_CProjectFile::failurePartWayLeavesTheOldFile() {
    QFETCH(bool, existed);
    QFETCH(QString, outcome);
    // The kernel refuses to let the file grow past 100 bytes, as a full disk would.
    const QString path = m_dir->filePath(QStringLiteral("plant.prj"));
    // Written before the limit is set, and at 12 bytes well below it.
    if (existed)
        WriteBytes(path, "the old file");
    ProjectModel m;
    FillExampleProject(m);
    CProjectFile file(m.project, m.pwrSys, m.profile, nullptr);
    SetProjectChanged(true);

    struct rlimit saved {};
    QVERIFY(::getrlimit(RLIMIT_FSIZE, &saved) == 0);
    // By default this signal ends the process. Ignored, it lets the write fail with "File too
    // large", which the save can report.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered; the hard one stays, so the process may raise it again
    // afterwards.
    struct rlimit small = saved;
    small.rlim_cur = 100;
    QVERIFY(::setrlimit(RLIMIT_FSIZE, &small) == 0);
    // The limit is in force for this one call. It covers every file the process writes, the test's
    // own log included, so it is lifted before anything is compared.
    const CError e = Caught([&] { file.WriteProjectFile(path); });
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    QCOMPARE(e.Number(), 61);
    QCOMPARE(e.Source(), QString("frmMain::WriteProjectFile"));
    // The message ends according to whether there was a file before: only then does it say that
    // the file is as it was.
    QCOMPARE(e.Description(),
             QStringLiteral("Error writing ") + path + QStringLiteral("\r\nFile too large\r\n") + outcome);
    if (existed)
        QCOMPARE(ReadAll(path), QByteArray("the old file"));
    // With no file before, none may be left: neither the target nor a part-written temporary one.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden),
             existed ? QStringList{"plant.prj"} : QStringList());
    QVERIFY(!m.project.LastModified().isValid());
    QVERIFY(ProjectChanged());
}

// No windows are needed, as RecordingViews takes the place of the panels and message boxes.
QTEST_GUILESS_MAIN(tst_CProjectFile)
#include "tst_CProjectFile.moc"
