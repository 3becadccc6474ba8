#include "CDesigner.h"
#include "CLoadProfile.h"
#include "CLoadStep.h"
#include "CMiscLoad.h"
#include "CPwrSys.h"
#include "SizingAdapters.h"
#include "mdlLog.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <tuple>

// One whole sizing on the shipped catalogue, through the model's own power system, profile and
// loads, checked against figures worked by hand.
//
// Power system: the built-in values (480 V, connection 1, 60 Hz, three phases, diesel, 130C
// standby, one genset, 0 m, MaxVoltageDip 20, no frequency-dip or distortion limit) at 45 C.
// Options at their defaults: MinLoading 30, MaxLoading 80, 16 recommended, 5 undersized.
//
// Profile, two steps of three-phase linear loads at power factor 0.8, step overrides 35:
//   step 1: 40 kW, 30 kvar; step 2: 60 kW, 45 kvar.
//   StartKW(1) 40, StartKVA(1) 50; StartKW(2) = 60 + 40 = 100, StartKVAR(2) = 45 + 30 = 75,
//   StartKVA(2) = 125. Running 40 then 100 kW (33.33 a phase). Allowed dip 20 at both steps,
//   so AllowedStartKVA = 20 / 35 x LRkVA must reach 125 (LRkVA 218.75).
//
// Derating at 45 C (0 m is below every altitude base): code 1 (base 40, 2.0) 0.99, code 2
// (40, 3.0) 0.985, code 3 (40, 5.0) 0.975. The 25 diesel rows of 480 V wye, Rating130C:
//   DS20  19.2 x 0.99 = 19.008, start 27, LRkVA 80, no curve: 27 < 40 (0x001), rating, loading
//         and phase at step 1 (0x00E), 45.7 < 50 kVA (0x010), dip 50 / 80 x 35 = 21.875 (0x200).
//         Bits 0x21F.
//   DS30  28.512, start 40 (passes step 1, not step 2's 100), LRkVA 125, curve without exponent:
//         0x001, 0x00E, 71.4 < 125 kVA, dip 125 / 125 x 35 = 35. Bits 0x21F.
//   DS40  38.016, start 52, LRkVA 145, curve 40 / 10 / 1.2: as DS30, and step 2's own 60 kW
//         start is above 40 (0x100); frequency dip 10 x 1.5^1.2 = 16.27. Bits 0x31F.
//   DS50  47.52, start 65, LRkVA 175, curve 50 / 11 / 1.2: as DS40. Bits 0x31F.
//   DS60  57.024, start 78, LRkVA 230, curve of zeros (none): 78 < 100, 0x00E; 131.4 kVA and a
//         dip of 125 / 230 x 35 = 19.02 pass. Bits 0x00F.
//   DS80  75.648 and DS100 94.56: below 100 kW (rating, 0.8 x, a third below 33.33): 0x00E.
//   DS125 118.2: 0.8 x 118.2 = 94.56 < 100, a third 39.4: 0x008 only.
//   DS150 141.84, LRkVA 520, curve 120 / 12 / 1.3: 113.5 >= 100; frequency dips 12 x (1/3)^1.3
//         = 2.877 and 12 x 0.5^1.3 = 4.874; voltage dips 50 / 520 x 35 + 0.4 x 2.877 = 4.516 and
//         125 / 520 x 35 + 0.4 x 4.874 = 10.363; 30 % is 42.55 <= 100: recommended.
//   DS150H the same ratings with LRkVA 605 (dip 9.181): recommended, after DS150 (last row).
//   DS175 165.48, DS200 189.12, DS250 236.4, DS300 283.68: recommended.
//   DS350 336 x 0.985 = 330.96: 30 % is 99.29, not above 100: recommended (336 underated would be
//         dropped). DS400 378.24 (113.5 > 100) and everything larger: dropped.
// Recommended: DS150, DS150H, DS175, DS200, DS250, DS300, DS350. Undersized, largest first and
// cut to five: DS125 0x008, DS100 0x00E, DS80 0x00E, DS60 0x00F, DS50 0x31F.
class tst_SampleCatalogueSizing : public QObject {
    Q_OBJECT
private slots:
    void init() { ClearPendingLogLines(); }
    void smallProfileWorkedByHand();
    void fallingFrequencyDipCurveLeftOut();
};

namespace {

std::unique_ptr<CMiscLoad> Linear(double kW) {
    auto load = std::make_unique<CMiscLoad>();
    load->SetRunningRealPower(kW * 1000);
    load->SetRunningPowerFactor(0.8);
    return load;
}

} // namespace

void tst_SampleCatalogueSizing::smallProfileWorkedByHand() {
    CPwrSys ps(nullptr);
    ps.SetAmbTemp(45);
    CLoadProfile profile;
    profile.AddLoadStep("Lighting", 35, 0);
    profile.AddLoadStep("Receptacles", 35, 0);
    profile.LoadStep(1).AddLoad(Linear(40));
    profile.LoadStep(2).AddLoad(Linear(60));
    const SizingPowerSystemOf<CPwrSys> sizingPs(ps);
    const SizingLoadProfileOf<CLoadProfile, CLoadStep> sizingProfile(profile);

    CDesigner d(MakeConnectString(QFileInfo(QStringLiteral(AMPELLO_DATABASE_FILE)).path()));
    d.SetPowerSystem(&sizingPs);
    d.SetLoadProfile(&sizingProfile);
    d.SelectGensets();
    QCOMPARE(d.ChooseSets(), 7);

    const auto near = [](double a, double b) { return qAbs(a - b) < 1e-3; };
    const QStringList chosenModels{"DS150", "DS150H", "DS175", "DS200", "DS250", "DS300", "DS350"};
    const double chosenKW[] = {141.84, 141.84, 165.48, 189.12, 236.4, 283.68, 330.96};
    QCOMPARE(d.NumChosenSets(), 7);
    for (qint32 i = 0; i < 7; ++i) {
        QCOMPARE(d.SetModelNum(i), chosenModels[i]);
        QVERIFY2(near(d.SetDeratedRating(i), chosenKW[i]), qPrintable(chosenModels[i]));
    }
    const QStringList rejectedModels{"DS125", "DS100", "DS80", "DS60", "DS50"};
    const double rejectedKW[] = {118.2, 94.56, 75.648, 57.024, 47.52};
    const qint32 reasons[] = {0x008, 0x00E, 0x00E, 0x00F, 0x31F};
    QCOMPARE(d.NumRejectedSets(), 5);
    for (qint32 i = 0; i < 5; ++i) {
        QCOMPARE(d.SetModelNumRej(i), rejectedModels[i]);
        QVERIFY2(near(d.SetDeratedRatingRej(i), rejectedKW[i]), qPrintable(rejectedModels[i]));
        QCOMPARE(d.RejectionReason(i), reasons[i]);
    }

    QVERIFY(near(d.TotalRunningKW(), 100));
    QVERIFY(near(d.PeakStartingKVA(), 125));
    QVERIFY(d.VTHD_CalcsValid());
    // DS150's record: one genset's figures and the dips of both steps.
    QCOMPARE(d.SetNominalRating(0), 144.0);
    QCOMPARE(d.SetStartKVA35(0), 520.0);
    QCOMPARE(d.SetAltNum(0), QString("AX274F"));
    QCOMPARE(d.SetEngineNum(0), QString("6D-9.0TA"));
    QVERIFY(near(d.FreqDips(0)(1), 2.877) && near(d.FreqDips(0)(2), 4.874));
    QVERIFY(near(d.VoltageDips(0)(1), 4.516) && near(d.VoltageDips(0)(2), 10.363));
    QVERIFY(near(d.MaxStepVoltDip(0), 10.363));
    QVERIFY(near(d.MaxStepVoltDip(1), 9.181));
    QCOMPARE(d.MaxStepVTHD(0), 0.0);
    QVERIFY(!d.FreqDipAvailRej(3)); // DS60's curve of zeros
    QVERIFY(near(d.MaxStepVoltDipRej(3), 19.022));
    QVERIFY(PendingLogLines().isEmpty());
}

// One step of 160 kW at power factor 0.8 (starting 160 kW, 200 kVA) at 45 C, with the frequency
// dip limited to 10 %. DS200 (189.12 kW derated) is loaded above 80 %. DS250's curve 175 / 13 /
// 1.35 dips 13 x (160 / 175)^1.35 = 11.52 % (0x080); DS300's 210 / 13 / 1.4 dips 8.88 %. A DS250
// row whose BaseFreqDip lost its sign would dip -11.52 % and pass: it must be left out and
// counted instead, so that DS300 stays the smallest genset recommended.
void tst_SampleCatalogueSizing::fallingFrequencyDipCurveLeftOut() {
    CPwrSys ps(nullptr);
    ps.SetAmbTemp(45);
    ps.SetMaxFreqDip(10);
    ps.SetMaxFreqDipEnabled(true);
    CLoadProfile profile;
    profile.AddLoadStep("Plant", 35, 0);
    profile.LoadStep(1).AddLoad(Linear(160));
    const SizingPowerSystemOf<CPwrSys> sizingPs(ps);
    const SizingLoadProfileOf<CLoadProfile, CLoadStep> sizingProfile(profile);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(GensetDatabaseFileName());
    QVERIFY(QFile::copy(QStringLiteral(AMPELLO_DATABASE_FILE), file));
    QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner));
    const auto size = [&] {
        CDesigner d(MakeConnectString(dir.path()));
        d.SetPowerSystem(&sizingPs);
        d.SetLoadProfile(&sizingProfile);
        d.SelectGensets();
        d.ChooseSets();
        QStringList models;
        for (qint32 i = 0; i < d.NumChosenSets(); ++i)
            models << d.SetModelNum(i);
        return std::make_tuple(models, d.NumLeftOutRows(), d.FirstLeftOutReason(),
                               d.NumRejectedSets() > 0 ? d.SetModelNumRej(0) : QString(),
                               d.NumRejectedSets() > 0 ? d.RejectionReason(0) : 0);
    };

    const auto [intact, intactLeftOut, intactReason, largestUndersized, undersizedBits] = size();
    QCOMPARE(intact.value(0), QString("DS300"));
    QCOMPARE(intactLeftOut, 0);
    QCOMPARE(largestUndersized, QString("DS250"));
    QCOMPARE(undersizedBits, qint32(CDesigner::RejFreqDip));

    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("damage"));
        db.setDatabaseName(file);
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("UPDATE Gensets SET BaseFreqDip = -13 WHERE GensetModel = 'DS250'")));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("damage"));

    const auto [damaged, leftOut, reason, undersized, bits] = size();
    QCOMPARE(damaged, intact);
    QCOMPARE(leftOut, 1);
    QCOMPARE(reason,
             QString("DS250, Genset DS250 has a frequency-dip curve that falls with load (BaseFreqDip -13, "
                     "ExpC 1.35)."));
    QVERIFY(undersized != QString("DS250"));
    QCOMPARE(PendingLogLines().size(), 1);
}

QTEST_GUILESS_MAIN(tst_SampleCatalogueSizing)
#include "tst_SampleCatalogueSizing.moc"
