/*
 * Runs the same checks on six load kinds through the CLoad interface: defaults, range errors, the
 * common property rows, and the rule that quantity doesn't scale power. A row names a kind, and
 * Make() turns the name into an object that the test owns and frees on return. That name is also
 * the expected ClassName() and the prefix of the error sources, so it must match the class
 * exactly. Only the quantity test goes back to the concrete types, to give each kind some power to
 * compare.
 */
#include "CAirCondLoad.h"
#include "CBatChrgLoad.h"
#include "CLightLoad.h"
#include "COfficeLoad.h"
#include "CUPSLoad.h"
#include "CVFDLoad.h"
#include "LoadTestSupport.h"

#include <QtTest>
#include <memory>

// The members the six kinds share, through the common interface only.
class tst_LoadKindCommon : public QObject {
    Q_OBJECT
private slots:
    void init();
    void newLoad_data();
    void newLoad();
    void rejectedCommonSetters_data();
    void rejectedCommonSetters();
    void phasesRowAndCount_data();
    void phasesRowAndCount();
    void quantityLeavesPowers_data();
    void quantityLeavesPowers();

private:
    // These two are outside the slots section, so Qt Test doesn't run them as tests.
    void addKindColumn();
    static std::unique_ptr<CLoad> Make(const QString& kind);
};

void tst_LoadKindCommon::init() {
    QLocale::setDefault(QLocale::c());
}

void tst_LoadKindCommon::addKindColumn() {
    QTest::addColumn<QString>("kind");
}

std::unique_ptr<CLoad> tst_LoadKindCommon::Make(const QString& kind) {
    if (kind == QLatin1String("CAirCondLoad"))
        return std::make_unique<CAirCondLoad>();
    if (kind == QLatin1String("CBatChrgLoad"))
        return std::make_unique<CBatChrgLoad>();
    if (kind == QLatin1String("CLightLoad"))
        return std::make_unique<CLightLoad>();
    if (kind == QLatin1String("COfficeLoad"))
        return std::make_unique<COfficeLoad>();
    if (kind == QLatin1String("CUPSLoad"))
        return std::make_unique<CUPSLoad>();
    // Any other name ends up here. A new kind needs its own branch above, otherwise its rows would
    // quietly build a drive; the ClassName() check in newLoad() would show the mismatch.
    return std::make_unique<CVFDLoad>();
}

void tst_LoadKindCommon::newLoad_data() {
    addKindColumn();
    QTest::addColumn<int>("loadType");
    // The type codes jump from 2 to 6, so they can't be derived from the order of the rows.
    QTest::newRow("air conditioning") << "CAirCondLoad" << 0;
    QTest::newRow("battery charger") << "CBatChrgLoad" << 1;
    QTest::newRow("lighting") << "CLightLoad" << 2;
    QTest::newRow("office equipment") << "COfficeLoad" << 6;
    QTest::newRow("UPS") << "CUPSLoad" << 7;
    QTest::newRow("VFD") << "CVFDLoad" << 8;
}

void tst_LoadKindCommon::newLoad() {
    QFETCH(QString, kind);
    QFETCH(int, loadType);
    const auto load = Make(kind);
    QCOMPARE(load->LoadType(), loadType);
    QCOMPARE(load->ClassName(), kind);
    QCOMPARE(load->ID(), 0);
    // QString treats null and empty strings as equal, so this passes for either.
    QCOMPARE(load->name(), QString());
    QCOMPARE(load->Description(), QString());
    QCOMPARE(load->Quantity(), 1);
    QCOMPARE(load->Phases(), 0);
}

void tst_LoadKindCommon::rejectedCommonSetters_data() {
    addKindColumn();
    const QStringList kinds{"CAirCondLoad", "CBatChrgLoad", "CLightLoad",
                            "COfficeLoad",  "CUPSLoad",     "CVFDLoad"};
    for (const QString& kind : kinds)
        QTest::newRow(qPrintable(kind)) << kind;
}

// The error sources carry the kind's own class name.
void tst_LoadKindCommon::rejectedCommonSetters() {
    QFETCH(QString, kind);
    const auto load = Make(kind);
    // 256 and 3 are the highest values accepted. They also differ from the defaults 1 and 0, which
    // shows below that a rejected call keeps the old value and doesn't reset it.
    load->SetQuantity(256);
    load->SetPhases(3);

    CError e = CaughtError([&] { load->SetQuantity(257); });
    QCOMPARE(e.Number(), 2);
    QCOMPARE(e.Source(), kind + "::Quantity");
    QCOMPARE(e.Description(), QStringLiteral("Load quantity out of range"));
    // Quantity starts at 1, so 0 is refused with the same error number as 257.
    QCOMPARE(CaughtError([&] { load->SetQuantity(0); }).Number(), 2);
    QCOMPARE(load->Quantity(), 256);

    e = CaughtError([&] { load->SetPhases(4); });
    QCOMPARE(e.Number(), 7);
    QCOMPARE(e.Source(), kind + "::Phases");
    QCOMPARE(e.Description(), QStringLiteral("Invalid number of phases"));
    // Phases run from 0 to 3; 0 is valid here, unlike for the quantity.
    QCOMPARE(CaughtError([&] { load->SetPhases(-1); }).Number(), 7);
    QCOMPARE(load->Phases(), 3);
}

void tst_LoadKindCommon::phasesRowAndCount_data() {
    addKindColumn();
    QTest::addColumn<QString>("threePhaseText");
    // Total row count, including the four common rows: lighting adds six of its own, the other
    // kinds four.
    QTest::addColumn<int>("rows");
    QTest::newRow("air conditioning") << "CAirCondLoad"
                                      << "3" << 8;
    QTest::newRow("battery charger") << "CBatChrgLoad"
                                     << "3" << 8;
    QTest::newRow("lighting spreads evenly") << "CLightLoad"
                                             << "Even" << 10;
    QTest::newRow("office equipment spreads evenly") << "COfficeLoad"
                                                     << "Even" << 8;
    QTest::newRow("UPS") << "CUPSLoad"
                         << "3" << 8;
    QTest::newRow("VFD") << "CVFDLoad"
                         << "3" << 8;
}

void tst_LoadKindCommon::phasesRowAndCount() {
    QFETCH(QString, kind);
    QFETCH(QString, threePhaseText);
    QFETCH(int, rows);
    const auto load = Make(kind);
    load->SetID(12);
    load->SetName(QStringLiteral("North wing"));
    load->SetQuantity(3);

    // Leftover content and a count of -1 prove that GetProps clears the list and overwrites the
    // count.
    QStringList pairs{QStringLiteral("stale row")};
    qint32 count = -1;
    load->GetProps(pairs, count);
    QCOMPARE(count, rows);
    QCOMPARE(pairs.size(), rows);
    QCOMPARE(pairs.mid(0, 4),
             QStringList({"ID\t12", "Name\tNorth wing", "Qty\t3", "Phases\t" + threePhaseText}));

    load->SetPhases(2);
    load->GetProps(pairs, count);
    // On a single phase the wording is the same for all kinds; only the text for phases 0 differs
    // between 3 and Even.
    QCOMPARE(pairs[3], QStringLiteral("Phases\t1 - B"));
}

void tst_LoadKindCommon::quantityLeavesPowers_data() {
    // Borrows the plain list of the six kinds; the test needs no other column.
    rejectedCommonSetters_data();
}

// A load describes one unit: the step applies the quantity, never the load.
void tst_LoadKindCommon::quantityLeavesPowers() {
    QFETCH(QString, kind);
    // Only the drive needs this table, for its 15 hp lookup between the two rows.
    MotorTableFixture table({{10, 20}, {8.0, 15.5}, {9.5, 18.0}, {0.4, 0.35}});
    auto load = Make(kind);
    // A cast to the wrong type gives null and skips its block, so a load receives only the
    // settings of its own kind.
    if (auto* ac = dynamic_cast<CAirCondLoad*>(load.get()))
        SetCompressorPowers(*ac, 15);
    if (auto* charger = dynamic_cast<CBatChrgLoad*>(load.get())) {
        charger->SetBatteryVoltage(130);
        charger->SetChargeCurrent(50);
    }
    if (auto* light = dynamic_cast<CLightLoad*>(load.get())) {
        light->SetRunningRealPower(1200);
        light->SetRunningPowerFactor(0.8);
    }
    if (auto* office = dynamic_cast<COfficeLoad*>(load.get()))
        office->SetNumPCs(4);
    if (auto* ups = dynamic_cast<CUPSLoad*>(load.get()))
        ups->SetOutputRating(10000);
    if (auto* vfd = dynamic_cast<CVFDLoad*>(load.get()))
        vfd->SetMtrRating(15);

    const auto powers = [&] {
        return QList<double>{load->RunningRealPower(),  load->RunningAppPower(),  load->RunningImgPower(),
                             load->StartingRealPower(), load->StartingAppPower(), load->StartingImgPower()};
    };
    // Taken at the default quantity of 1, after the inputs are set.
    const QList<double> single = powers();
    // Without this check a kind left at zero power would pass, since 0 equals 0 at any quantity.
    QVERIFY(single[0] > 0.0);
    load->SetQuantity(40);
    // The lambda asks the load again for all six values, so a figure scaled by 40 would show up
    // here.
    QCOMPARE(powers(), single);
}

QTEST_GUILESS_MAIN(tst_LoadKindCommon)
#include "tst_LoadKindCommon.moc"
