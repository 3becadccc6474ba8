// Mouse events go through the window, as the system sends them, so that entry checks see them.
#define QTEST_QPA_MOUSE_HANDLING
#include "CMedEquipLoad.h"
#include "CMessageRecorder.h"
#include "CSpinButton.h"
#include "EntryBox.h"
#include "LoadDialogFixture.h"
#include "frmMedLoad.h"

#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

namespace {

using MedFixture = LoadDialogFixture<frmMedLoad>;

// Arguments run peak kVA, peak pF, continuous kVA, continuous pF, not in the order in which OK
// checks the boxes. setText puts the text in without key events, so values that typing might not
// allow can be set too.
void FillDemand(MedFixture& f, const QString& peakKVA, const QString& peakPF, const QString& contKVA,
                const QString& contPF) {
    f.dialog->txtMaxMomentaryKVA()->setText(peakKVA);
    f.dialog->txtPeakPF()->setText(peakPF);
    f.dialog->txtMaxContKVA()->setText(contKVA);
    f.dialog->txtContPF()->setText(contPF);
}

// A stored load whose figures all differ from a new dialog's, so a box left at its default would
// show up. Powers are held in VA and shown in kVA: 500 reads 0.5 and 150000 reads 150. The dip of
// 10 lies above the warning's limit of 6. The caller owns the result.
std::unique_ptr<CMedEquipLoad> Scanner() {
    auto load = std::make_unique<CMedEquipLoad>();
    load->SetName("CT");
    load->SetQuantity(2);
    load->SetPhases(LoadPhaseCode::PhaseA);
    load->SetMaxPeakDemandVoltDip(10);
    load->SetContVA(500);
    load->SetContPowerFactor(0.9);
    load->SetPeakVA(150000);
    load->SetPeakPowerFactor(0.85);
    load->SetInputType(4);
    return load;
}

} // namespace

// QtTest calls the private slots in turn, and a slot ending in _data fills the table for the slot
// of the same name, which then runs once for each row. Each test builds its own fixture, so no
// load or dialog is carried over. Entry is checked at two moments: on leaving a demand box, where
// a refusal only beeps and colours the box, and on OK, where it gives a message.
class tst_frmMedLoad : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test and each data row. The C locale fixes the decimal separator as a
    // point, on which texts such as "0.5" and the rows with a separator alone depend.
    void init() { QLocale::setDefault(QLocale::c()); }
    void opening();
    void newLoadStored();
    void refused_data();
    void refused();
    void leavingDemandBoxes_data();
    void leavingDemandBoxes();
    void okRunsTheFocusedBoxsTest();
    void cancelRunsTheEntryTest();
    void dipSpinAndWarning();
    void pastedDip_data();
    void pastedDip();
    void editShowsTheLoad();
};

void tst_frmMedLoad::opening() {
    // Declared before the fixture, so it already records while the dialog is being built and is
    // destroyed only after the fixture.
    CMessageRecorder messages;
    MedFixture f(LoadTypeCode::MedEquip);
    const frmMedLoad& d = *f.dialog;
    QCOMPARE(d.windowTitle(), QString("Medical Imaging Load"));
    QCOMPARE(d.opt3Phase()->text(), QString("3 Phase"));
    QCOMPARE(d.findChild<QLabel*>("lblMaxVoltDip")->text(), QString("Max. Voltage Dip @ Peak Demand  (%)"));
    QCOMPARE(d.findChild<QLabel*>("lblMaxMomentaryKVA")->text(), QString("Max. Peak kVA"));
    QCOMPARE(d.findChild<QLabel*>("lblPeakPF")->text(), QString("pF @ Max. Power Demand"));
    QCOMPARE(d.findChild<QLabel*>("lblMaxContKVA")->text(), QString("Continuous kVA"));
    QCOMPARE(d.findChild<QLabel*>("lblContPF")->text(), QString("pF @ Continuous Power Demand"));
    QCOMPARE(d.lblWarning()->text(),
             QString("WARNING: Voltage dip during peak demand effects image quality."));
    QCOMPARE(d.txtMaxVoltDip()->text(), QString("6"));
    // The spin button's value and the box's text are two separate holders of the dip and have to
    // agree from the start.
    QCOMPARE(d.updMaxVoltDip()->Value(), 6);
    QCOMPARE(d.txtPeakPF()->text(), QString("0.90"));
    QCOMPARE(d.txtContPF()->text(), QString("0.90"));
    QCOMPARE(d.txtMaxMomentaryKVA()->text(), QString());
    QCOMPARE(d.txtMaxContKVA()->text(), QString());
    // isHidden reads the widget's own state. The dialog has not been shown yet, so isVisible would
    // be false for the whole window and prove nothing.
    QVERIFY(d.lblWarning()->isHidden());
    QVERIFY(d.cboType()->isHidden() && d.lblType()->isHidden());
    QCOMPARE(d.cboType()->count(), 4);
    // The list is filled but has no choice made, and it stays out of sight. Its enabled state
    // still follows the phase options: on for three-phase, off for a single phase.
    QCOMPARE(d.cboType()->currentIndex(), -1);
    QVERIFY(d.cboType()->isEnabled());
    f.dialog->optPhaseB()->setChecked(true);
    QVERIFY(!d.cboType()->isEnabled() && !d.lblType()->isEnabled());
    f.dialog->opt3Phase()->setChecked(true);
    QVERIFY(d.cboType()->isEnabled() && d.lblType()->isEnabled());
    // A dialog that opens on phase A holds the list disabled from the start.
    MedFixture single(LoadTypeCode::MedEquip, 1);
    QVERIFY(!single.dialog->cboType()->isEnabled() && !single.dialog->lblType()->isEnabled());

    // The dip box takes two digits.
    QVERIFY(f.ShowActive());
    f.dialog->txtMaxVoltDip()->clear();
    f.dialog->txtMaxVoltDip()->setFocus();
    // Of the four keys, 1 and 2 are taken, the letter is refused, and the 3 is refused because the
    // box is already full. That gives the text 12 and two beeps.
    QTest::keyClicks(f.dialog->txtMaxVoltDip(), "1a23");
    QCOMPARE(f.dialog->txtMaxVoltDip()->text(), QString("12"));
    QCOMPARE(messages.Beeps(), 2);
    QVERIFY(d.lblWarning()->isHidden()); // typing shows no warning
    QCOMPARE(messages.Count(), 0);
}

// 0.5 kVA continuous is 500 VA; the dip box has no range of its own.
void tst_frmMedLoad::newLoadStored() {
    CMessageRecorder messages;
    MedFixture f(LoadTypeCode::MedEquip);
    f.dialog->show();
    // 5000 kVA and a pF of 1 are the highest values the boxes accept, so this also shows that OK
    // lets the upper limits through.
    FillDemand(f, "5000", "1", "0.5", "0.8");
    // 1 lies below the 2 at which the spin buttons stop, yet it is stored as entered.
    f.dialog->txtMaxVoltDip()->setText("1");
    f.dialog->txtQty()->setText("3");
    f.dialog->cmdOK()->click();
    QCOMPARE(messages.Count(), 0);
    QVERIFY(!f.dialog->isVisible());
    const CMedEquipLoad* load = f.Stored<CMedEquipLoad>();
    QVERIFY(load);
    // No name was typed, so the load gets the name of its kind in angle brackets.
    QCOMPARE(load->name(), QString("<Medical Imaging>"));
    QCOMPARE(load->Quantity(), 3);
    QCOMPARE(load->PeakVA(), 5000000.0);
    QCOMPARE(load->PeakPowerFactor(), 1.0);
    QCOMPARE(load->ContVA(), 500.0);
    QCOMPARE(load->ContPowerFactor(), 0.8);
    QCOMPARE(load->MaxPeakDemandVoltDip(), 1);
    // A new load is stored with input type 1 although the hidden list has no entry chosen.
    QCOMPARE(load->InputType(), 1);
    QCOMPARE(f.w.changes, 1);
}

// The power factors are not in the table: they keep the 0.90 the dialog opens with, so the fault
// in a row lies in the four texts given here.
void tst_frmMedLoad::refused_data() {
    QTest::addColumn<QString>("qty");
    QTest::addColumn<QString>("contKVA");
    QTest::addColumn<QString>("peakKVA");
    QTest::addColumn<QString>("dip");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("failedBox");
    // Both kVA boxes are blank and the continuous one is named, which fixes the order of the
    // checks on OK. The next row fills that box to reach the peak kVA.
    QTest::newRow("OK at once: continuous kVA first") << "1"
                                                      << ""
                                                      << ""
                                                      << "6"
                                                      << "Parameter can not be blank."
                                                      << "txtMaxContKVA";
    QTest::newRow("blank peak kVA") << "1"
                                    << "10"
                                    << ""
                                    << "6"
                                    << "Parameter can not be blank."
                                    << "txtMaxMomentaryKVA";
    // A point alone is not blank but holds no number, so it gets the other of the two texts.
    QTest::newRow("separator alone") << "1"
                                     << "."
                                     << "10"
                                     << "6"
                                     << "Parameter must numeric."
                                     << "txtMaxContKVA";
    QTest::newRow("blank dip") << "1"
                               << "10"
                               << "20"
                               << ""
                               << "Parameter can not be blank."
                               << "txtMaxVoltDip";
    // A number that can be read but lies outside the load's range is reported with an error
    // number, unlike a blank box.
    QTest::newRow("quantity 0") << "0"
                                << "10"
                                << "20"
                                << "6"
                                << "Error #2\nLoad quantity out of range"
                                << "txtQty";
    QTest::newRow("blank quantity") << ""
                                    << "10"
                                    << "20"
                                    << "6"
                                    << "Parameter can not be blank."
                                    << "txtQty";
}

void tst_frmMedLoad::refused() {
    QFETCH(QString, qty);
    QFETCH(QString, contKVA);
    QFETCH(QString, peakKVA);
    QFETCH(QString, dip);
    QFETCH(QString, message);
    QFETCH(QString, failedBox);
    CMessageRecorder messages;
    MedFixture f(LoadTypeCode::MedEquip);
    QVERIFY(f.ShowActive());
    f.dialog->txtQty()->setText(qty);
    f.dialog->txtMaxContKVA()->setText(contKVA);
    f.dialog->txtMaxMomentaryKVA()->setText(peakKVA);
    f.dialog->txtMaxVoltDip()->setText(dip);
    // click() calls the button directly and does not move the focus as a mouse press would, so the
    // focus that the fixture then checks was set by the refusal.
    f.dialog->cmdOK()->click();
    f.ExpectRefusedOK(messages, message, failedBox);
}

// Each limit is tried from both sides: 5000 passes and 5000.01 fails for the peak, 500 passes and
// 500.5 fails for the continuous demand, 1 passes and 1.01 fails for a power factor. Zero fails in
// the boxes where it is tried. The last column is the text found in the box afterwards; a refused
// text stays as typed.
void tst_frmMedLoad::leavingDemandBoxes_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("after");
    QTest::newRow("peak 5000") << "txtMaxMomentaryKVA"
                               << "5000" << true << "5000";
    QTest::newRow("peak above 5000") << "txtMaxMomentaryKVA"
                                     << "5000.01" << false << "5000.01";
    QTest::newRow("peak 0") << "txtMaxMomentaryKVA"
                            << "0" << false << "0";
    QTest::newRow("continuous 500") << "txtMaxContKVA"
                                    << "500" << true << "500";
    QTest::newRow("continuous above 500") << "txtMaxContKVA"
                                          << "500.5" << false << "500.5";
    QTest::newRow("continuous 0") << "txtMaxContKVA"
                                  << "0" << false << "0";
    QTest::newRow("peak pf 1") << "txtPeakPF"
                               << "1" << true << "1";
    QTest::newRow("peak pf 1.01") << "txtPeakPF"
                                  << "1.01" << false << "1.01";
    QTest::newRow("continuous pf 0") << "txtContPF"
                                     << "0" << false << "0";
    // Leaving a blank box is allowed so that the user can move about freely; for the kVA boxes the
    // blank is caught on OK instead, as the rows of refused_data show.
    QTest::newRow("blank accepted") << "txtContPF"
                                    << "" << true << "";
    // Accepting a text also rewrites the box without its outer blanks.
    QTest::newRow("blanks trimmed") << "txtPeakPF"
                                    << " 0.8  " << true << "0.8";
    QTest::newRow("separator alone") << "txtMaxContKVA"
                                     << "." << false << ".";
}

// A refused demand keeps the focus, turns light red and beeps, with no message.
void tst_frmMedLoad::leavingDemandBoxes() {
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(QString, after);
    CMessageRecorder messages;
    MedFixture f(LoadTypeCode::MedEquip);
    QVERIFY(f.ShowActive());
    QLineEdit* entry = f.Box(box);
    entry->setFocus();
    entry->setText(text);
    // Tab asks the focus to move on, which sets off the box's test. Focus staying behind is the
    // sign of a refusal, hence the comparison with the negated flag.
    QTest::keyClick(entry, Qt::Key_Tab);
    QCOMPARE(entry->text(), after);
    QCOMPARE(entry->hasFocus(), !accepted);
    QCOMPARE(GetBoxColour(entry), accepted ? BoxColour::Normal : BoxColour::Failed);
    QCOMPARE(messages.Beeps(), accepted ? 0 : 1);
    QCOMPARE(messages.Count(), 0);
    if (!accepted) {
        // 0.5 is within range for a kVA box and for a power factor alike, so one text cures any
        // refused row and must bring back the normal colour.
        entry->setText("0.5");
        QTest::keyClick(entry, Qt::Key_Tab);
        QVERIFY(!entry->hasFocus());
        QCOMPARE(GetBoxColour(entry), BoxColour::Normal);
    }
}

// Enter, a click and a call of OK all run the focused demand box's test before anything is read.
void tst_frmMedLoad::okRunsTheFocusedBoxsTest() {
    CMessageRecorder messages;
    MedFixture f(LoadTypeCode::MedEquip);
    QVERIFY(f.ShowActive());
    // The other boxes hold valid figures, so the 6000 entered below is the one thing that can stop
    // OK.
    FillDemand(f, "20", "0.9", "10", "0.9");
    QLineEdit* peak = f.dialog->txtMaxMomentaryKVA();
    peak->setFocus();
    peak->setText("6000");
    QTest::keyClick(peak, Qt::Key_Return);
    QVERIFY(f.dialog->isVisible());
    f.dialog->cmdOK()->click();
    QVERIFY(f.dialog->isVisible());
    QVERIFY(peak->hasFocus());
    QCOMPARE(GetBoxColour(peak), BoxColour::Failed);
    QCOMPARE(messages.Count(), 0);
    // One beep for the Enter key and one for the click: the test runs again on each attempt, not
    // just on the first.
    QCOMPARE(messages.Beeps(), 2);
    QCOMPARE(f.NumLoads(), 0);

    // The same dialog goes on after the refusal. 4000 kVA is under the limit and is stored as
    // 4000000 VA.
    peak->setText("4000");
    QTest::keyClick(peak, Qt::Key_Return);
    QVERIFY(!f.dialog->isVisible());
    QCOMPARE(f.Stored<CMedEquipLoad>()->PeakVA(), 4000000.0);
}

// Cancel takes part in the entry test, Esc does not.
void tst_frmMedLoad::cancelRunsTheEntryTest() {
    CMessageRecorder messages;
    MedFixture f(LoadTypeCode::MedEquip);
    QVERIFY(f.ShowActive());
    QLineEdit* cont = f.dialog->txtMaxContKVA();
    cont->setFocus();
    cont->setText("0");
    // A real mouse click is needed here: the press tries to take the focus from the box, and the
    // refusal there keeps Cancel from closing the dialog.
    QTest::mouseClick(f.dialog->cmdCancel(), Qt::LeftButton);
    QVERIFY(f.dialog->isVisible());
    QVERIFY(cont->hasFocus());
    QCOMPARE(GetBoxColour(cont), BoxColour::Failed);
    // A blank box passes the test, so the same click now gets through to Cancel.
    cont->clear();
    QTest::mouseClick(f.dialog->cmdCancel(), Qt::LeftButton);
    QVERIFY(!f.dialog->isVisible());

    // Esc closes the dialog without the test.
    f.Open();
    QVERIFY(f.ShowActive());
    f.dialog->txtContPF()->setFocus();
    // A power factor of 2 would be refused on leaving the box, so a dialog that closes here proves
    // that Esc went past the test.
    f.dialog->txtContPF()->setText("2");
    QTest::keyClick(f.dialog->txtContPF(), Qt::Key_Escape);
    QVERIFY(!f.dialog->isVisible());
    QCOMPARE(messages.Count(), 0);
    QCOMPARE(f.NumLoads(), 0);
    QCOMPARE(f.w.changes, 0);
}

// The spin buttons step within 2 to 15; the warning follows their value, above 6 shown.
void tst_frmMedLoad::dipSpinAndWarning() {
    CMessageRecorder messages;
    MedFixture f(LoadTypeCode::MedEquip);
    QVERIFY(f.ShowActive());
    CSpinButton* spin = f.dialog->updMaxVoltDip();
    QLabel* warning = f.dialog->lblWarning();
    // The dialog opens at 6. One step up gives 7 and shows the warning, one step down gives 6 and
    // hides it, so 6 is the highest value without a warning.
    QTest::mouseClick(spin->UpButton(), Qt::LeftButton);
    QCOMPARE(f.dialog->txtMaxVoltDip()->text(), QString("7"));
    QVERIFY(!warning->isHidden());
    QCOMPARE(warning->palette().color(QPalette::WindowText), QColor(192, 0, 0));
    QTest::mouseClick(spin->DownButton(), Qt::LeftButton);
    QCOMPARE(f.dialog->txtMaxVoltDip()->text(), QString("6"));
    QVERIFY(warning->isHidden());

    // The spin button takes its starting point from the box: stepping from its own last value of 6
    // would give 7, not 15. At the limit the number stays put, but the warning is still brought up
    // to date.
    f.dialog->txtMaxVoltDip()->setText("15");
    spin->StepUp();
    QCOMPARE(f.dialog->txtMaxVoltDip()->text(), QString("15"));
    QVERIFY(!warning->isHidden());
    // The same at the lower end: 2 stays 2, and the step hides the warning left over from 15.
    f.dialog->txtMaxVoltDip()->setText("2");
    spin->StepDown();
    QCOMPARE(f.dialog->txtMaxVoltDip()->text(), QString("2"));
    QVERIFY(warning->isHidden());
    QCOMPARE(messages.Count(), 0);
}

// Stored figures come back in their shortest form; the input type is kept; the warning waits
// for the spin buttons.
void tst_frmMedLoad::pastedDip_data() {
    // The flag tells whether the opening 6 is selected when the paste arrives. The last column is
    // the box's text afterwards, equal to the pasted text only if the paste was taken.
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("after");
    // The paste is refused as a whole: the 3 is not picked out of it, and the selected 6 stays.
    QTest::newRow("minus refused") << true << "-3"
                                   << "6";
    QTest::newRow("two digits over the selected 6") << true << "12"
                                                    << "12";
    // With nothing selected the result would be 612, one character too many, so nothing of the
    // paste is taken.
    QTest::newRow("two digits after the 6 make three") << false << "12"
                                                       << "6";
}

// The dip box takes a paste as it takes keys: digits only, the first replacing the selection,
// two characters at most.
void tst_frmMedLoad::pastedDip() {
    QFETCH(bool, selected);
    QFETCH(QString, pasted);
    QFETCH(QString, after);
    CMessageRecorder messages;
    MedFixture f(LoadTypeCode::MedEquip);
    QVERIFY(f.ShowActive());
    QLineEdit* dip = f.dialog->txtMaxVoltDip();
    SelectAllText(dip);
    if (!selected)
        dip->end(false);
    QGuiApplication::clipboard()->setText(pasted);
    // The paste goes through the keyboard shortcut, the user's way in, since setText would not
    // meet the box's entry check.
    QTest::keyClick(dip, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(dip->text(), after);
    const bool taken = after == pasted;
    QCOMPARE(messages.Beeps(), taken ? 0 : 1);
    // A refused paste must leave the selection as it was, so the 6 is still selected in the first
    // row. In the other two nothing is selected at the end.
    QCOMPARE(dip->selectedText(), taken || !selected ? QString() : QString("6"));
    // The remaining boxes are filled so that OK succeeds and the dip can be read back from the
    // stored load: 6, 12 and 6 for the three rows.
    FillDemand(f, "100", "0.9", "10", "0.9");
    QVERIFY(f.OK());
    QCOMPARE(f.Stored<CMedEquipLoad>()->MaxPeakDemandVoltDip(), after.toInt());
}

void tst_frmMedLoad::editShowsTheLoad() {
    CMessageRecorder messages;
    MedFixture f(LoadTypeCode::MedEquip);
    // The reference is taken before OK and read after it, so the checks at the end see whether the
    // edit reached this very load.
    CMedEquipLoad& load = f.Edit(Scanner());
    QCOMPARE(f.dialog->txtMaxVoltDip()->text(), QString("10"));
    QCOMPARE(f.dialog->txtMaxContKVA()->text(), QString("0.5"));
    // A stored factor shows as 0.9, while a new dialog opens with 0.90.
    QCOMPARE(f.dialog->txtContPF()->text(), QString("0.9"));
    QCOMPARE(f.dialog->txtMaxMomentaryKVA()->text(), QString("150"));
    QCOMPARE(f.dialog->txtPeakPF()->text(), QString("0.85"));
    QCOMPARE(f.dialog->txtQty()->text(), QString("2"));
    // The letters stand for three-phase, A, B and C in that order; x marks the chosen option and o
    // one that could be chosen.
    QCOMPARE(PhaseStates(*f.dialog), QString("oxoo"));
    // The dip of 10 is above 6, yet loading it shows no warning: that takes a step of the spin
    // buttons.
    QVERIFY(f.dialog->lblWarning()->isHidden());
    QVERIFY(!f.dialog->cboType()->isEnabled());

    f.dialog->show();
    f.dialog->txtContPF()->setText("0.95");
    f.dialog->cmdOK()->click();
    QCOMPARE(messages.Count(), 0);
    QVERIFY(!f.dialog->isVisible());
    QCOMPARE(load.ContVA(), 500.0);
    QCOMPARE(load.ContPowerFactor(), 0.95);
    QCOMPARE(load.MaxPeakDemandVoltDip(), 10);
    // The input type has no visible box and its list is disabled on phase A, so OK has to carry
    // the stored 4 over rather than put in the 1 of a new load.
    QCOMPARE(load.InputType(), 4);
    QCOMPARE(f.w.changes, 1);
}

// Supplies main with an application object and runs the slots. The moc file has to be included
// below because the Q_OBJECT class is declared in a source file, not in a header.
QTEST_MAIN(tst_frmMedLoad)
#include "tst_frmMedLoad.moc"
