// Mouse events go through the window, as the system sends them, so that entry checks see them.
#define QTEST_QPA_MOUSE_HANDLING
#include "CMessageRecorder.h"
#include "COfficeLoad.h"
#include "EntryBox.h"
#include "LoadDialogFixture.h"
#include "frmOfficeLoad.h"

#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

namespace {

using OfficeFixture = LoadDialogFixture<frmOfficeLoad>;

// The order is computers, printers, faxes, copiers. QStringList::value gives an empty string past
// the end of the list, so a short list also clears the remaining boxes: {"1", "3a"} leaves faxes
// and copiers empty. setText bypasses the key handling that a user's typing meets, so text such as
// "3a" or "-1" can get into a box here.
void FillCounts(OfficeFixture& f, const QStringList& counts) {
    f.dialog->txtPC()->setText(counts.value(0));
    f.dialog->txtPrinters()->setText(counts.value(1));
    f.dialog->txtFaxes()->setText(counts.value(2));
    f.dialog->txtCopiers()->setText(counts.value(3));
}

// Same order as FillCounts, so a position in a failed comparison points to the box concerned.
QList<BoxColour> CountColours(const frmOfficeLoad& d) {
    return {GetBoxColour(d.txtPC()), GetBoxColour(d.txtPrinters()), GetBoxColour(d.txtFaxes()),
            GetBoxColour(d.txtCopiers())};
}

const QList<BoxColour> kAllNormal(4, BoxColour::Normal);

} // namespace

// Qt Test runs the private slots in the order declared and calls init before each one, and before
// each row of a data-driven test. Each test builds its own recorder and fixture, so no state
// passes from one to the next.
class tst_frmOfficeLoad : public QObject {
    Q_OBJECT
private slots:
    // Fixes the default locale, so that number text does not depend on the settings of the machine
    // running the tests.
    void init() { QLocale::setDefault(QLocale::c()); }
    void opening();
    void newLoadStored_data();
    void newLoadStored();
    void refused_data();
    void refused();
    void allFourEmpty();
    void cancelSkipsTheEntryTest();
    void editEmptiedCountStoresZero();
};

void tst_frmOfficeLoad::opening() {
    CMessageRecorder messages;
    OfficeFixture f(LoadTypeCode::Office, 1);
    const frmOfficeLoad& d = *f.dialog;
    QCOMPARE(d.windowTitle(), QString("Office Equipment"));
    QCOMPARE(d.opt3Phase()->text(), QString("Evenly Distributed"));
    QCOMPARE(d.findChild<QLabel*>("lblPC")->text(), QString("Num. Desktop Computers"));
    QCOMPARE(d.findChild<QLabel*>("lblPrinters")->text(), QString("Num. Printers"));
    QCOMPARE(d.findChild<QLabel*>("lblFaxes")->text(), QString("Num. Fax Machines"));
    QCOMPARE(d.findChild<QLabel*>("lblCopiers")->text(), QString("Num. Copiers"));
    // Compares pointers: the object name, spelled as it stands, must lead to the same widget as
    // the accessor.
    QCOMPARE(d.findChild<QPlainTextEdit*>("txtDecription"), d.txtDecription());
    QCOMPARE(d.txtQty()->toolTip(), QString());
    for (const QLineEdit* box : {d.txtPC(), d.txtPrinters(), d.txtFaxes(), d.txtCopiers()}) {
        QCOMPARE(box->text(), QString());
        // The mask drops the other alignment bits, such as the vertical ones, which would
        // otherwise make the comparison fail.
        QCOMPARE(box->alignment() & Qt::AlignRight, Qt::AlignRight);
    }
    QCOMPARE(d.txtQty()->text(), QString("1"));
    QCOMPARE(PhaseStates(d), QString("-x--"));

    // Digits only.
    QVERIFY(f.ShowActive());
    // The letter, the point and the minus are each refused with a beep and no message, which
    // leaves "12" and three beeps.
    QTest::keyClicks(f.dialog->txtPC(), "1a.-2");
    QCOMPARE(f.dialog->txtPC()->text(), QString("12"));
    QCOMPARE(messages.Beeps(), 3);
    QCOMPARE(messages.Count(), 0);
}

// The stored list has the order of FillCounts. The first row puts a computer at 300 W, since 10 of
// them give 3000.
void tst_frmOfficeLoad::newLoadStored_data() {
    QTest::addColumn<QString>("qty");
    QTest::addColumn<QStringList>("counts");
    QTest::addColumn<int>("storedQty");
    QTest::addColumn<QList<int>>("stored");
    QTest::addColumn<double>("watts");
    QTest::newRow("only computers") << "1" << QStringList{"10"} << 1 << QList<int>{10, 0, 0, 0} << 3000.0;
    // Typed zeros are accepted as an entry, although four empty boxes are refused in allFourEmpty.
    QTest::newRow("four zeros typed")
        << "1" << QStringList{"0", "0", "0", "0"} << 1 << QList<int>{0, 0, 0, 0} << 0.0;
    QTest::newRow("empty quantity keeps 1")
        << "" << QStringList{"10", "2", "1", "1"} << 1 << QList<int>{10, 2, 1, 1} << 6000.0;
    // Boxes holding only spaces count as empty and store 0; the single printer is enough for the
    // load to be accepted.
    QTest::newRow("blanks count none")
        << "4" << QStringList{"  ", "1", "", " "} << 4 << QList<int>{0, 1, 0, 0} << 600.0;
}

void tst_frmOfficeLoad::newLoadStored() {
    QFETCH(QString, qty);
    QFETCH(QStringList, counts);
    QFETCH(int, storedQty);
    QFETCH(QList<int>, stored);
    QFETCH(double, watts);
    CMessageRecorder messages;
    OfficeFixture f(LoadTypeCode::Office);
    f.dialog->show();
    f.dialog->txtQty()->setText(qty);
    FillCounts(f, counts);
    f.dialog->cmdOK()->click();
    QCOMPARE(messages.Count(), 0);
    QVERIFY(!f.dialog->isVisible());
    const COfficeLoad* load = f.Stored<COfficeLoad>();
    // QVERIFY returns from the test on failure, so the pointer is not dereferenced below when
    // nothing was stored.
    QVERIFY(load);
    QCOMPARE(load->name(), QString("<Office Equip.>"));
    QCOMPARE(load->Quantity(), storedQty);
    QCOMPARE(QList<int>({load->NumPCs(), load->NumPrinters(), load->NumFaxes(), load->NumCopiers()}), stored);
    QCOMPARE(load->RunningRealPower(), watts);
    QCOMPARE(f.w.TreeTexts(), QStringList({"A", "B", "B/<Office Equip.>"}));
    QCOMPARE(f.w.changes, 1);
}

// The last column is the object name of the box that must be marked, which the test looks up
// through the fixture.
void tst_frmOfficeLoad::refused_data() {
    QTest::addColumn<QString>("qty");
    QTest::addColumn<QStringList>("counts");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("failedBox");
    QTest::newRow("pasted 3a") << "1" << QStringList{"1", "3a"} << "Parameter must be numeric."
                               << "txtPrinters";
    QTest::newRow("pasted -1 fax machines")
        << "1" << QStringList{"1", "", "-1"} << "Error #28\nNegative number of fax machines"
        << "txtFaxes";
    // The text is all digits, so it passes as numeric, but the value is above 2147483647, the
    // largest 32-bit int.
    QTest::newRow("copiers beyond 32 bits")
        << "1" << QStringList{"", "", "", "99999999999"} << "Error #6\nOverflow"
        << "txtCopiers";
    QTest::newRow("quantity 0") << "0" << QStringList{"1"} << "Error #2\nLoad quantity out of range"
                                << "txtQty";
    // Both the quantity and the empty counts are wrong here; the expected message fixes that the
    // quantity is tested first.
    QTest::newRow("quantity 257 comes before four empty counts")
        << "257" << QStringList{} << "Error #2\nLoad quantity out of range"
        << "txtQty";
    QTest::newRow("pasted quantity not a number") << "2x" << QStringList{"1"} << "Parameter must be numeric."
                                                  << "txtQty";
}

// A failure is reported once; the box is selected and light red, and a count box stays so once
// corrected, since the counts have no test on leaving.
void tst_frmOfficeLoad::refused() {
    QFETCH(QString, qty);
    QFETCH(QStringList, counts);
    QFETCH(QString, message);
    QFETCH(QString, failedBox);
    CMessageRecorder messages;
    OfficeFixture f(LoadTypeCode::Office);
    QVERIFY(f.ShowActive());
    f.dialog->txtQty()->setText(qty);
    FillCounts(f, counts);
    f.dialog->cmdOK()->click();
    f.ExpectRefusedOK(messages, message, failedBox);

    QLineEdit* box = f.Box(failedBox);
    if (box != f.dialog->txtQty()) { // the quantity has the frame's test on leaving
        box->setText("1");
        // Tab moves the focus off the corrected box, which is when a test on leaving would run and
        // could reset the colour.
        QTest::keyClick(box, Qt::Key_Tab);
        QCOMPARE(GetBoxColour(box), BoxColour::Failed);
    }
}

// Four empty counts are refused together, with the focus in the computers box; they all take
// the window colour again.
void tst_frmOfficeLoad::allFourEmpty() {
    CMessageRecorder messages;
    OfficeFixture f(LoadTypeCode::Office);
    QVERIFY(f.ShowActive());
    // This first refusal turns the printers box light red. Without it, the colour check at the end
    // would pass even if the boxes were never reset.
    FillCounts(f, {"1", "3a"});
    f.dialog->cmdOK()->click();
    QCOMPARE(GetBoxColour(f.dialog->txtPrinters()), BoxColour::Failed);
    FillCounts(f, {"", " "});
    f.dialog->cmdOK()->click();
    // One message for each refused OK: the first for "3a", the second for the empty counts.
    QCOMPARE(messages.Count(), 2);
    QCOMPARE(messages.Last().text, QString("At least one type of load must be specified."));
    QCOMPARE(messages.Last().icon, MsgIcon::Stop);
    QVERIFY(f.dialog->isVisible());
    QVERIFY(f.dialog->txtPC()->hasFocus());
    QCOMPARE(CountColours(*f.dialog), kAllNormal);
    QCOMPARE(GetBoxColour(f.dialog->txtQty()), BoxColour::Normal);
    QCOMPARE(f.NumLoads(), 0);
}

void tst_frmOfficeLoad::cancelSkipsTheEntryTest() {
    CMessageRecorder messages;
    OfficeFixture f(LoadTypeCode::Office);
    QVERIFY(f.ShowActive());
    // The quantity needs the focus first, so that pressing Cancel could trigger its test on
    // leaving with "1x" in it.
    f.dialog->txtQty()->setFocus();
    f.dialog->txtQty()->setText("1x");
    // A real mouse click is needed, since calling click() on the button would not move the focus.
    QTest::mouseClick(f.dialog->cmdCancel(), Qt::LeftButton);
    QVERIFY(!f.dialog->isVisible());
    QCOMPARE(messages.Count(), 0);
    QCOMPARE(f.w.changes, 0);
}

// An emptied count stores 0, as it does for a new load; an emptied quantity keeps the load's.
void tst_frmOfficeLoad::editEmptiedCountStoresZero() {
    CMessageRecorder messages;
    OfficeFixture f(LoadTypeCode::Office);
    auto stored = std::make_unique<COfficeLoad>();
    stored->SetName("Floor 2");
    stored->SetQuantity(3);
    stored->SetPhases(LoadPhaseCode::PhaseB);
    stored->SetNumPCs(5);
    stored->SetNumPrinters(2);
    // Ownership of the load moves into the fixture; the reference is used from here on, because
    // stored is empty after the move.
    COfficeLoad& load = f.Edit(std::move(stored));
    QCOMPARE(f.dialog->txtPC()->text(), QString("5"));
    QCOMPARE(f.dialog->txtPrinters()->text(), QString("2"));
    QCOMPARE(f.dialog->txtFaxes()->text(), QString("0"));
    QCOMPARE(f.dialog->txtCopiers()->text(), QString("0"));
    QCOMPARE(f.dialog->txtQty()->text(), QString("3"));
    QCOMPARE(PhaseStates(*f.dialog), QString("ooxo"));

    f.dialog->show();
    // Both boxes are emptied before one OK to show the difference: the printers go from 2 to 0,
    // while the quantity stays 3.
    f.dialog->txtPrinters()->clear();
    f.dialog->txtQty()->clear();
    f.dialog->cmdOK()->click();
    QCOMPARE(messages.Count(), 0);
    QVERIFY(!f.dialog->isVisible());
    QCOMPARE(load.NumPCs(), 5);
    QCOMPARE(load.NumPrinters(), 0);
    QCOMPARE(load.Quantity(), 3);
    QCOMPARE(load.Phases(), LoadPhaseCode::PhaseB);
    QCOMPARE(f.w.changes, 1);

    f.Open();
    f.dialog->SetCurrentLoad(load, 1);
    // The stored zero comes back as "0", not as an empty box.
    QCOMPARE(f.dialog->txtPrinters()->text(), QString("0"));

    // A refused count leaves the whole load as it was.
    f.dialog->show();
    f.dialog->txtName()->setText("Renamed");
    f.dialog->txtPC()->setText("7");
    // The name and the computers are valid and only the last count is bad, so values written
    // before all the counts were checked would show up below as "Renamed" or 7.
    f.dialog->txtCopiers()->setText("-2");
    f.dialog->cmdOK()->click();
    QCOMPARE(messages.Last().text, QString("Error #28\nNegative number of copiers"));
    f.dialog->Cancel();
    QCOMPARE(load.name(), QString("Floor 2"));
    QCOMPARE(load.NumPCs(), 5);
    // Still the one change from the accepted OK above; neither the refusal nor the cancel adds
    // another.
    QCOMPARE(f.w.changes, 1);
}

// Supplies main with the application object that widgets need. The moc output is included after it
// because the Q_OBJECT class is defined in a .cpp file rather than a header.
QTEST_MAIN(tst_frmOfficeLoad)
#include "tst_frmOfficeLoad.moc"
