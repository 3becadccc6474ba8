// Mouse events go through the window, as the system sends them, so that entry checks see them.
#define QTEST_QPA_MOUSE_HANDLING
#include "CAirCondLoad.h"
#include "CBatChrgLoad.h"
#include "CLightLoad.h"
#include "CMedEquipLoad.h"
#include "CMessageRecorder.h"
#include "CMiscLoad.h"
#include "CMotorPowerTable.h"
#include "CMtrLoad.h"
#include "COfficeLoad.h"
#include "CUPSLoad.h"
#include "CVFDLoad.h"
#include "FixtureDb.h"
#include "LoadDialogFixture.h"
#include "MotorFixtures.h"
#include "frmLightLoad.h"

#include <QLineEdit>
#include <QLocale>
#include <QtTest>

// The nine load dialogs under a comma locale: every number they put into a box, a default or a
// stored value, must read back through the same locale, or OK refuses what the user never typed.

namespace {

// The database is a member, so it lives as long as the window and the connection string stays good
// for whichever dialog asks for it.
struct CatalogueWindow : FakeMainWindow {
    FixtureDb db{kMotorCatalogue};
    QString DBConnectStr() override { return db.ConnectString(); }
};

using Fixture = LoadDialogFixture<CLoadDialog, CatalogueWindow>;

// Gives the shortest text that reads back as the same double: 0.85 gives "0.85", while a neighbour
// one bit away needs all its digits. QString::number ignores the default locale, so these texts
// have a point even while the boxes show a comma.
QString Number(double value) {
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// The fields of a load that its dialog's own boxes hold, as "name=value" with every digit, so
// a value that moved in its last bit shows.
QString OwnFields(const CLoad& load) {
    // The first matching type decides which fields are listed. A kind without a branch gives an
    // empty string, which equals itself before and after an edit, so a new dialog needs a branch
    // here before its comparison can tell anything. Powers are held in W and VA and divided by
    // 1000 to match the kW and kVA of the boxes.
    QStringList f;
    if (const auto* misc = dynamic_cast<const CMiscLoad*>(&load))
        f << "kW=" + Number(misc->RunningRealPower() / 1000) << "pF=" + Number(misc->RunningPowerFactor());
    else if (const auto* light = dynamic_cast<const CLightLoad*>(&load))
        f << "kW=" + Number(light->RunningRealPower() / 1000) << "pF=" + Number(light->RunningPowerFactor());
    else if (const auto* motor = dynamic_cast<const CMtrLoad*>(&load))
        f << "hp=" + Number(motor->HP()) << "startkVA=" + Number(motor->StartingAppPower() / 1000)
          << "startpF=" + Number(motor->StartingPF());
    else if (const auto* ac = dynamic_cast<const CAirCondLoad*>(&load))
        f << "BTU=" + Number(ac->BTU()) << "tons=" + Number(ac->Tonnage());
    else if (const auto* ups = dynamic_cast<const CUPSLoad*>(&load))
        f << "kVA=" + Number(ups->OutputRating() / 1000);
    else if (const auto* med = dynamic_cast<const CMedEquipLoad*>(&load))
        f << "peakkVA=" + Number(med->PeakVA() / 1000) << "peakpF=" + Number(med->PeakPowerFactor())
          << "contkVA=" + Number(med->ContVA() / 1000) << "contpF=" + Number(med->ContPowerFactor());
    else if (const auto* charger = dynamic_cast<const CBatChrgLoad*>(&load))
        f << "V=" + Number(charger->BatteryVoltage()) << "A=" + Number(charger->ChargeCurrent());
    else if (const auto* vfd = dynamic_cast<const CVFDLoad*>(&load))
        f << "hp=" + Number(vfd->MtrRating());
    else if (const auto* office = dynamic_cast<const COfficeLoad*>(&load))
        f << "PCs=" + Number(office->NumPCs());
    // The blank and the order of the fields are part of the expected texts in the stored column,
    // so a change here must be made there too.
    return f.join(' ');
}

// A load of the kind holding 12.5 and 0.85 wherever its boxes take decimals.
std::unique_ptr<CLoad> StoredLoad(qint32 loadType) {
    // A code without a case of its own falls to the office load at the end.
    switch (loadType) {
    case LoadTypeCode::Misc: {
        auto misc = std::make_unique<CMiscLoad>();
        // In watts: 12500 is the 12,5 that the kW box must show.
        misc->SetRunningRealPower(12500);
        misc->SetRunningPowerFactor(0.85);
        return misc;
    }
    case LoadTypeCode::Light: {
        auto light = std::make_unique<CLightLoad>();
        // Not incandescent, because choosing that lamp puts 1,00 into the power factor box, and
        // 0.85 is needed here as a second decimal.
        light->SetLightType(LightTypeCode::Fluorescent);
        light->SetBallast(BallastCode::Electronic);
        light->SetRunningRealPower(12500);
        light->SetRunningPowerFactor(0.85);
        return light;
    }
    case LoadTypeCode::Mtr: {
        auto motor = std::make_unique<CMtrLoad>();
        motor->SetDataEntryMethod(MotorEntryMethod::Horsepower);
        motor->SetHP(12.5);
        motor->SetCodeLetter("G");
        motor->SetStartingMethod(1);
        // 62.5 kVA and 0.85 differ on purpose from the 78.75 kVA and 0.44 that the dialog
        // estimates for 12.5 hp in newLoad. If opening or OK estimated again instead of keeping
        // the stored values, the round trip would fail.
        motor->SetStartingAppPower(62500);
        motor->SetStartingPF(0.85);
        return motor;
    }
    case LoadTypeCode::AirCond: {
        auto ac = std::make_unique<CAirCondLoad>();
        // The entry method selects which rating the power box shows, so it has to agree with the
        // member that is set next.
        ac->SetDataEntryMethod(AirCondEntryCode::Tons);
        ac->SetTonnage(12.5);
        return ac;
    }
    case LoadTypeCode::UPS: {
        auto ups = std::make_unique<CUPSLoad>();
        ups->SetFamily(UPSFamilyCode::OnLine);
        ups->SetInputType(RectifierInputCode::SixPulse);
        ups->SetOutputRating(12500);
        return ups;
    }
    case LoadTypeCode::MedEquip: {
        auto med = std::make_unique<CMedEquipLoad>();
        med->SetMaxPeakDemandVoltDip(10);
        med->SetPeakVA(12500);
        med->SetPeakPowerFactor(0.85);
        // 850 VA is the 0,85 of the continuous kVA box, a value below 1 that needs its leading
        // zero on show.
        med->SetContVA(850);
        med->SetContPowerFactor(0.85);
        med->SetInputType(RectifierInputCode::SixPulse);
        return med;
    }
    case LoadTypeCode::BatChrg: {
        auto charger = std::make_unique<CBatChrgLoad>();
        charger->SetChargerType(ChargerTypeCode::Industrial);
        charger->SetChargerInput(ChargerInputCode::SCR);
        charger->SetBatteryVoltage(12.5);
        charger->SetChargeCurrent(0.85);
        return charger;
    }
    case LoadTypeCode::VFD: {
        auto vfd = std::make_unique<CVFDLoad>();
        vfd->SetInputType(RectifierInputCode::SixPulse);
        vfd->SetMtrRating(12.5);
        return vfd;
    }
    default: {
        auto office = std::make_unique<COfficeLoad>();
        // A count has no decimals, so this kind only checks that a whole number passes through
        // unchanged.
        office->SetNumPCs(5);
        return office;
    }
    }
}

// "box=text" pairs, blank separated.
QList<std::pair<QString, QString>> Pairs(const QString& list) {
    // "txtPF=1,00 txtkW=" gives (txtPF, "1,00") and (txtkW, ""), the empty text standing for an
    // empty box. Blanks separate the pairs, so a box text with a blank in it can not be written in
    // these lists.
    QList<std::pair<QString, QString>> pairs;
    for (const QString& pair : list.split(' ', Qt::SkipEmptyParts)) {
        const qsizetype at = pair.indexOf('=');
        pairs.append({pair.left(at), pair.mid(at + 1)});
    }
    return pairs;
}

// Takes only the names from the list and reads the texts from the dialog, in the same order. The
// result can then be compared with the list itself, and a failure prints all the boxes at once. A
// name without a box gives "(none)" instead of a crash.
QString BoxTexts(const Fixture& f, const QString& list) {
    QStringList texts;
    for (const auto& [name, text] : Pairs(list)) {
        Q_UNUSED(text);
        const QLineEdit* box = f.Box(name);
        texts << name + "=" + (box ? box->text() : QString("(none)"));
    }
    return texts.join(' ');
}

} // namespace

// Qt Test runs init and cleanup around each data row, so each row starts with the German locale
// and a filled motor table.
class tst_LoadDialogLocale : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void newLoad_data();
    void newLoad();
    void editRoundTrips_data();
    void editRoundTrips();
    void incandescentAgainAfterAnotherLamp();
};

void tst_LoadDialogLocale::init() {
    // The default locale must be set before a fixture builds its dialog, since the opening already
    // writes numbers into the boxes. German writes the decimals after a comma and uses the point
    // for grouping.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    CMotorPowerTable::Instance().SetRows(SampleMotorRows());
}

// Locale and motor table belong to the whole process. Qt Test calls this after a failed row too,
// so neither leaks into the next one.
void tst_LoadDialogLocale::cleanup() {
    CMotorPowerTable::Instance().Clear();
    QLocale::setDefault(QLocale::c());
}

void tst_LoadDialogLocale::newLoad_data() {
    QTest::addColumn<int>("loadType");
    QTest::addColumn<QString>("defaults"); // what the opening shows
    QTest::addColumn<QString>("typed");    // the required entries, key by key
    // In the form of OwnFields, with a point: the stored number must not depend on the locale it
    // was typed in.
    QTest::addColumn<QString>("stored");
    QTest::newRow("frmMiscLoad") << LoadTypeCode::Misc << "txtPF=1,00 txtkW="
                                 << "txtkW=12,5"
                                 << "kW=12.5 pF=1";
    QTest::newRow("frmLightLoad, incandescent") << LoadTypeCode::Light << "txtRunPF=1,00 txtRunKW="
                                                << "txtRunKW=12,5"
                                                << "kW=12.5 pF=1";
    // 12.5 hp is letter G: 12.5 x 6.3 = 78.75 kVA across the line; the sample table's starting
    // power factor, halfway between 0.45 (10 hp) and 0.42 (15 hp), is 0.435 and goes to the even 0.44.
    QTest::newRow("frmMtrLoad") << LoadTypeCode::Mtr << "txtPower= txtStartingKVA= txtStartingPF="
                                << "txtPower=12,5"
                                << "hp=12.5 startkVA=78.75 startpF=0.44";
    QTest::newRow("frmAirCondLoad") << LoadTypeCode::AirCond << "txtPower="
                                    << "txtPower=12000,5"
                                    << "BTU=12000.5 tons=-10"; // -10: not entered
    // The rating box takes digits only; a stored fraction still shows (below).
    QTest::newRow("frmUPSLoad") << LoadTypeCode::UPS << "txtRating= txtLoading=100 txtCharging=10"
                                << "txtRating=12"
                                << "kVA=12";
    // The power factors are not typed: 0,90 is written by the dialog and has to be read back by OK
    // as 0.9.
    QTest::newRow("frmMedLoad") << LoadTypeCode::MedEquip
                                << "txtPeakPF=0,90 txtContPF=0,90 txtMaxVoltDip=6 txtMaxMomentaryKVA="
                                << "txtMaxMomentaryKVA=12,5 txtMaxContKVA=0,85"
                                << "peakkVA=12.5 peakpF=0.9 contkVA=0.85 contpF=0.9";
    QTest::newRow("frmChargerLoad") << LoadTypeCode::BatChrg << "txtBatVolts= txtChargeCurrent="
                                    << "txtBatVolts=12,5 txtChargeCurrent=0,85"
                                    << "V=12.5 A=0.85";
    // The efficiency and the starting limit stay as the dialog filled them in; OK must accept
    // both, though only the rating is compared.
    QTest::newRow("frmVFDLoad") << LoadTypeCode::VFD << "txtMtrRating= txtEff=90 txtStartKVALimit=125"
                                << "txtMtrRating=12,5"
                                << "hp=12.5";
    QTest::newRow("frmOfficeLoad") << LoadTypeCode::Office << "txtPC="
                                   << "txtPC=3"
                                   << "PCs=3";
}

// The opening's numbers as the locale writes them, and OK with them and the required entries.
void tst_LoadDialogLocale::newLoad() {
    QFETCH(int, loadType);
    QFETCH(QString, defaults);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    // Made before the fixture, so a message raised while the dialog opens is counted as well.
    CMessageRecorder messages;
    Fixture f(loadType);
    // Compared before anything is typed, while the boxes hold only what the opening put there.
    QCOMPARE(BoxTexts(f, defaults), defaults);
    QVERIFY(f.ShowActive());
    // The returned text is compared with the keys, so a box that refuses the comma fails here and
    // not later as a wrong load.
    for (const auto& [name, keys] : Pairs(typed))
        QCOMPARE(TypeInto(f.Box(name), keys), keys);
    QVERIFY2(f.OK(), qPrintable(messages.Count() ? messages.Last().text : QString()));
    QCOMPARE(messages.Count(), 0);
    const CLoad* load = f.Stored<CLoad>();
    QVERIFY(load);
    QCOMPARE(OwnFields(*load), stored);
    QCOMPARE(f.w.changes, 1);
}

void tst_LoadDialogLocale::editRoundTrips_data() {
    QTest::addColumn<int>("loadType");
    // Serves twice: its names say which boxes to read, its texts what they must show.
    QTest::addColumn<QString>("shown");
    QTest::newRow("frmMiscLoad") << LoadTypeCode::Misc << "txtkW=12,5 txtPF=0,85";
    QTest::newRow("frmLightLoad, fluorescent") << LoadTypeCode::Light << "txtRunKW=12,5 txtRunPF=0,85";
    QTest::newRow("frmMtrLoad") << LoadTypeCode::Mtr
                                << "txtPower=12,5 txtStartingKVA=62,5 txtStartingPF=0,85";
    QTest::newRow("frmAirCondLoad") << LoadTypeCode::AirCond << "txtPower=12,5";
    QTest::newRow("frmUPSLoad") << LoadTypeCode::UPS << "txtRating=12,5";
    QTest::newRow("frmMedLoad") << LoadTypeCode::MedEquip
                                << "txtMaxMomentaryKVA=12,5 txtPeakPF=0,85 txtMaxContKVA=0,85 txtContPF=0,85";
    QTest::newRow("frmChargerLoad") << LoadTypeCode::BatChrg << "txtBatVolts=12,5 txtChargeCurrent=0,85";
    QTest::newRow("frmVFDLoad") << LoadTypeCode::VFD << "txtMtrRating=12,5";
    QTest::newRow("frmOfficeLoad") << LoadTypeCode::Office << "txtPC=5";
}

// A stored load shows its decimals as the locale writes them, and OK with nothing touched
// stores every one of them back as it was.
void tst_LoadDialogLocale::editRoundTrips() {
    QFETCH(int, loadType);
    QFETCH(QString, shown);
    CMessageRecorder messages;
    Fixture f(loadType);
    // The fixture takes the load over and returns a reference to it. OK writes into that same
    // object, so its fields have to be noted before OK.
    CLoad& load = f.Edit(StoredLoad(loadType));
    const QString before = OwnFields(load);
    QCOMPARE(BoxTexts(f, shown), shown);
    QVERIFY2(f.OK(), qPrintable(messages.Count() ? messages.Last().text : QString()));
    QCOMPARE(messages.Count(), 0);
    // Texts with every digit are compared, so a value that comes back almost equal still fails.
    QCOMPARE(OwnFields(load), before);
    // OK marks the project changed even when no box was touched.
    QCOMPARE(f.w.changes, 1);
}

// Incandescent chosen again after another lamp puts its power factor back in the locale too.
void tst_LoadDialogLocale::incandescentAgainAfterAnotherLamp() {
    CMessageRecorder messages;
    Fixture f(LoadTypeCode::Light);
    // The fixture is typed on the base dialog, so the lamp options need the real type.
    auto& d = *qobject_cast<frmLightLoad*>(f.dialog);
    QVERIFY(f.ShowActive());
    d.optFluoro()->setChecked(true);
    // Selected so that the keys replace the 1,00 of the opening instead of being added to it.
    d.txtRunPF()->selectAll();
    // The zero before the comma may be left out while typing.
    QCOMPARE(TypeInto(d.txtRunPF(), ",85"), QString(",85"));
    d.optIncadescent()->setChecked(true);
    // Without the reset the 0.85 of the other lamp would stay. With a point, as "1.00", it would
    // not read as 1 under this locale.
    QCOMPARE(d.txtRunPF()->text(), QString("1,00"));
    QCOMPARE(TypeInto(d.txtRunKW(), "2"), QString("2"));
    QVERIFY2(f.OK(), qPrintable(messages.Count() ? messages.Last().text : QString()));
    QCOMPARE(messages.Count(), 0);
    QCOMPARE(OwnFields(*f.Stored<CLoad>()), QString("kW=2 pF=1"));
}

QTEST_MAIN(tst_LoadDialogLocale)
#include "tst_LoadDialogLocale.moc"
