// The members every load kind shares, checked on each kind built so far.
#include "CError.h"
#include "CMedEquipLoad.h"
#include "CMiscLoad.h"
#include "CMtrLoad.h"

#include <QLocale>
#include <QtTest>
#include <functional>
#include <memory>

using LoadFactory = std::function<std::unique_ptr<CLoad>()>;
// Makes the factory type known to Qt's metatype system, so that table columns and QFETCH can carry
// it. The macro has to stay at global scope, ahead of the first use. Rows hold factories, not
// loads, because a unique_ptr cannot be copied into a table and each row needs a new object.
Q_DECLARE_METATYPE(LoadFactory)

namespace {

// Each kind with inputs that give it non-zero powers.
std::unique_ptr<CLoad> MiscLoad() {
    auto l = std::make_unique<CMiscLoad>();
    l->SetRunningRealPower(10000);
    l->SetRunningPowerFactor(0.8);
    return l;
}

// The continuous power factor keeps its default of 0.9, so the running real power is 45000 W.
std::unique_ptr<CLoad> MedLoad() {
    auto l = std::make_unique<CMedEquipLoad>();
    l->SetContVA(50000);
    l->SetPeakVA(150000);
    l->SetPeakPowerFactor(0.5);
    return l;
}

std::unique_ptr<CLoad> MotorLoad() {
    auto l = std::make_unique<CMtrLoad>();
    // The apparent power has to be at least the real power for the pair to make sense; 37300 W of
    // 45000 VA is a power factor of about 0.83.
    l->SetRunningRealPower(37300);
    l->SetRunningAppPower(45000);
    l->SetStartingAppPower(300000);
    l->SetStartingPF(0.35);
    return l;
}

// Adds rows only. The caller must have declared the columns make and cls first, in this order.
void AddKinds() {
    QTest::newRow("CMiscLoad") << LoadFactory(MiscLoad) << QString("CMiscLoad");
    QTest::newRow("CMedEquipLoad") << LoadFactory(MedLoad) << QString("CMedEquipLoad");
    QTest::newRow("CMtrLoad") << LoadFactory(MotorLoad) << QString("CMtrLoad");
}

// The order is real, apparent, reactive, first running and then starting;
// quantityLeavesPowersAlone relies on index 0 being the running real power.
QVector<double> Powers(const CLoad& l) {
    return {l.RunningRealPower(),  l.RunningAppPower(),  l.RunningImgPower(),
            l.StartingRealPower(), l.StartingAppPower(), l.StartingImgPower()};
}

} // namespace

class tst_CLoad : public QObject {
    Q_OBJECT
private slots:
    void init() { QLocale::setDefault(QLocale::c()); }
    void newLoadDefaults_data() { kinds(); }
    void newLoadDefaults();
    void quantityRange_data();
    void quantityRange();
    void phasesRange_data();
    void phasesRange();
    void quantityLeavesPowersAlone_data() { kinds(); }
    void quantityLeavesPowersAlone();
    void noHarmonicPower_data() { kinds(); }
    void noHarmonicPower();
    void commonPropRows_data();
    void commonPropRows();

private:
    // This and rangeTable stand outside the slots section, so Qt Test does not run them as tests.
    static void kinds() {
        QTest::addColumn<LoadFactory>("make");
        QTest::addColumn<QString>("cls");
        AddKinds();
    }
    static void rangeTable(const QList<int>& accepted, const QList<int>& rejected);
};

// The factories set powers only, so the members read here still have the values given at
// construction.
void tst_CLoad::newLoadDefaults() {
    QFETCH(LoadFactory, make);
    QFETCH(QString, cls);
    const auto l = make();
    QCOMPARE(l->ClassName(), cls);
    QCOMPARE(l->ID(), 0);
    QCOMPARE(l->name(), QString());
    QCOMPARE(l->Description(), QString());
    QCOMPARE(l->Quantity(), 1);
    QCOMPARE(l->Phases(), 0);
}

// Crosses each load kind with each value, so a new kind added to the list below gets both range
// tests. Quantity yields 3 x 5 = 15 rows and phases 3 x 6 = 18.
void tst_CLoad::rangeTable(const QList<int>& accepted, const QList<int>& rejected) {
    QTest::addColumn<LoadFactory>("make");
    QTest::addColumn<QString>("cls");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("ok");
    // The names are plain char pointers because addRow formats them with %s.
    const QList<std::pair<const char*, LoadFactory>> kinds{
        {"CMiscLoad", MiscLoad}, {"CMedEquipLoad", MedLoad}, {"CMtrLoad", MotorLoad}};
    for (const auto& [cls, make] : kinds) {
        for (int v : accepted)
            QTest::addRow("%s %d accepted", cls, v) << make << QString(cls) << v << true;
        for (int v : rejected)
            QTest::addRow("%s %d rejected", cls, v) << make << QString(cls) << v << false;
    }
}

void tst_CLoad::quantityRange_data() {
    rangeTable({1, 256}, {0, -1, 257});
}

void tst_CLoad::quantityRange() {
    QFETCH(LoadFactory, make);
    QFETCH(QString, cls);
    QFETCH(int, value);
    QFETCH(bool, ok);
    const auto l = make();
    // 7 is legal and not in the table, so an accepted value visibly replaces it and a rejected one
    // must leave it.
    l->SetQuantity(7);
    try {
        l->SetQuantity(value);
        // Reached only if the setter did not throw, so a row marked as rejected fails here; the
        // catch block does the reverse for accepted rows.
        QVERIFY(ok);
        QCOMPARE(l->Quantity(), value);
    } catch (const CError& e) {
        QVERIFY(!ok);
        QCOMPARE(e.Number(), 2);
        // The source names the concrete class, such as CMtrLoad, even though the setter is called
        // through a CLoad pointer.
        QCOMPARE(e.Source(), cls + "::Quantity");
        QCOMPARE(e.Description(), QString("Load quantity out of range"));
        QCOMPARE(l->Quantity(), 7);
    }
}

void tst_CLoad::phasesRange_data() {
    rangeTable({0, 1, 2, 3}, {-1, 4});
}

void tst_CLoad::phasesRange() {
    QFETCH(LoadFactory, make);
    QFETCH(QString, cls);
    QFETCH(int, value);
    QFETCH(bool, ok);
    const auto l = make();
    // A rejected code must leave this 2 in place, which shows that the check comes before the
    // store.
    l->SetPhases(2);
    try {
        l->SetPhases(value);
        QVERIFY(ok);
        QCOMPARE(l->Phases(), value);
    } catch (const CError& e) {
        QVERIFY(!ok);
        QCOMPARE(e.Number(), 7);
        QCOMPARE(e.Source(), cls + "::Phases");
        QCOMPARE(e.Description(), QString("Invalid number of phases"));
        QCOMPARE(l->Phases(), 2);
    }
}

void tst_CLoad::quantityLeavesPowersAlone() {
    QFETCH(LoadFactory, make);
    const auto l = make();
    const QVector<double> one = Powers(*l);
    // Guards the comparison below: if the powers were all zero, it would hold even if quantity
    // were multiplied in.
    QVERIFY(one[0] > 0);
    l->SetQuantity(5);
    QCOMPARE(Powers(*l), one);
}

void tst_CLoad::noHarmonicPower() {
    QFETCH(LoadFactory, make);
    const auto l = make();
    l->SetQuantity(4);
    QCOMPARE(l->ThreePhaseSixPulseRectPower(), 0.0);
    QCOMPARE(l->ThreePhaseTwelvePulseRectPower(), 0.0);
    QCOMPARE(l->ThreePhaseSixPulseRectFilteredPower(), 0.0);
    QCOMPARE(l->ThreePhaseTwelvePulseRectFilteredPower(), 0.0);
    QCOMPARE(l->ThreePhaseSixPulsePPCRectPower(), 0.0);
    // Tries each phase code against each phase asked for, 12 pairs per kind, so a load placed on
    // the very phase queried is covered too.
    for (int phases = 0; phases <= 3; ++phases) {
        l->SetPhases(phases);
        for (int p = 1; p <= 3; ++p) {
            QCOMPARE(l->SinglePhaseRectPower(p), 0.0);
            QCOMPARE(l->SinglePhaseElectBallastPower(p), 0.0);
            QCOMPARE(l->SinglePhaseMagBallastPower(p), 0.0);
        }
    }
}

// The count is the four common rows plus those of the kind: 2 for misc, 5 for medical, 9 for
// motor.
void tst_CLoad::commonPropRows_data() {
    QTest::addColumn<LoadFactory>("make");
    QTest::addColumn<int>("phases");
    QTest::addColumn<QString>("phasesText");
    QTest::addColumn<int>("count");
    QTest::newRow("misc three-phase") << LoadFactory(MiscLoad) << 0 << "3" << 6;
    QTest::newRow("misc phase A") << LoadFactory(MiscLoad) << 1 << "1 - A" << 6;
    QTest::newRow("medical phase B") << LoadFactory(MedLoad) << 2 << "1 - B" << 9;
    QTest::newRow("motor phase C") << LoadFactory(MotorLoad) << 3 << "1 - C" << 13;
    QTest::newRow("motor three-phase") << LoadFactory(MotorLoad) << 0 << "3" << 13;
}

void tst_CLoad::commonPropRows() {
    QFETCH(LoadFactory, make);
    QFETCH(int, phases);
    QFETCH(QString, phasesText);
    QFETCH(int, count);
    const auto l = make();
    l->SetID(12);
    // A tab in the name is passed on unescaped, so the name row holds two tabs and only the first
    // one separates key from value.
    l->SetName("Pump\t2");
    l->SetQuantity(3);
    l->SetPhases(phases);
    // GetProps has to clear the list and overwrite the count; if it only appended, the size would
    // be one too large.
    QStringList rows{"stale"};
    qint32 n = -1;
    l->GetProps(rows, n);
    QCOMPARE(n, count);
    QCOMPARE(rows.size(), count);
    QCOMPARE(rows.mid(0, 4), QStringList({"ID\t12", "Name\tPump\t2", "Qty\t3", "Phases\t" + phasesText}));
}

QTEST_GUILESS_MAIN(tst_CLoad)
#include "tst_CLoad.moc"
