/*
 * Checks the project panel alone and then both input panels inside the main window. The early
 * tests build a bare panel, push values in through its setters or a project's Display, and read
 * them back through the getters or Store. Layout tests resize the panel and compare control
 * positions in twips with a one-pixel allowance. The last test runs a table of actions against a
 * fresh fixture and looks at the project-changed flag. That flag is global to the program, so a
 * test that reads it must clear it first.
 */
#include "CProject.h"
#include "CPwrSys.h"
#include "CSpinButton.h"
#include "ProjectCommandsFixture.h"
#include "Twips.h"
#include "mdlProjectChanged.h"
#include "panProject.h"
#include "panPwrSys.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>
#include <functional>

namespace {

double WidthTwips(const QWidget* w) {
    return PixelsToTwipsX(w->width(), w);
}

// Sizes come and go through whole pixels (15 twips at 96 DPI): one pixel either way.
bool NearTwips(double actual, double expected, const QWidget* w) {
    // The allowance is one pixel in twips plus a little for floating-point noise. At 96 DPI a
    // wanted 745 passes from 729.99 to 760.01, so both 49 pixels (735) and 50 pixels (750) are
    // accepted. Vertical distances are judged with the same horizontal scale.
    return qAbs(actual - expected) <= TwipsPerPixelX(w) + 0.01;
}

// Something done to the main window: a user's edit on a panel, or a path of the program's own.
using WindowAction = std::function<void(ProjectCommandsFixture&)>;

// The lookup goes by object name and type together. A control renamed or given another class in
// the panel comes back as null, so these names must follow the panel's own.
template <typename T> T* PwrSysChild(ProjectCommandsFixture& f, const char* name) {
    return f.W().panPwrSys->findChild<T*>(QLatin1String(name));
}

// The window shown on the panel, as the user reaches it.
void ShowPanel(ProjectCommandsFixture& f, int panel) {
    f.W().show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.W()));
    f.W().SwitchPanel(panel);
}

// Key events run through the box's normal input handling, which setText would bypass; a line edit,
// for one, emits textEdited only for the former. The keys are added at the cursor and don't
// replace what the box already holds.
void TypeInto(QWidget* box, const QString& keys) {
    box->setFocus();
    QTest::keyClicks(box, keys);
}

} // namespace

// The test table carries its values in QVariant, so addColumn and QFETCH can hold a WindowAction
// only once it is a known metatype. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(WindowAction)

class tst_panProject : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs these slots in the order declared. A slot ending in _data is not a test itself:
    // it supplies the rows for the slot with the same name without the ending.
    void textsBeforeTheFirstDisplay();
    void displayAndStoreRoundTrip();
    void dateLabels_data();
    void dateLabels();
    void descriptionKeepsItsLineBreaks_data();
    void descriptionKeepsItsLineBreaks();
    void typingLimitButNotForProperties();
    void resizeRules();
    void verySmallPanel();
    void activeControl();
    void onlyTheUsersEditsMarkTheProject_data();
    void onlyTheUsersEditsMarkTheProject();
};

void tst_panProject::textsBeforeTheFirstDisplay() {
    panProject pan;
    // Until a date is set the labels show a zero date with two spaces after the colon. The second
    // label also changes its wording later: "Last Modified:" here, "Last Saved:" once a date has
    // been given.
    QCOMPARE(pan.lblCreated->text(), QString("Created:  00-00-0000; 00:00:00 AM"));
    QCOMPARE(pan.lblModified->text(), QString("Last Modified:  00-00-0000; 00:00:00 AM"));
    QCOMPARE(pan.lblProjectName->text(), QString("Project Name"));
    QCOMPARE(pan.lblCustomerName->text(), QString("Customer"));
    QCOMPARE(pan.lblDescription->text(), QString("Description"));
    QCOMPARE(pan.lblUserName->text(), QString("User Name"));
    // Only the horizontal bit is tested, so the vertical alignment may change without failing
    // here.
    QVERIFY(pan.lblCreated->alignment() & Qt::AlignRight);
    QVERIFY(pan.lblModified->alignment() & Qt::AlignRight);
}

// What the project pushes in comes back out through Store; the user's edit marks the project changed,
// so closing the program asks about it.
void tst_panProject::displayAndStoreRoundTrip() {
    // Starts from a cleared flag, so that the check at the end can only be met by something done
    // in this test.
    SetProjectChanged(false);
    CProject shown(nullptr);
    shown.SetProjName("Harbour Pumping Station");
    shown.SetCustomer("Port Authority");
    shown.SetDescription("Two fire pumps\r\nand the control room");
    shown.SetUserName("J. Ortega");
    shown.SetCreationTime();
    panProject pan;
    shown.Display(pan);
    QCOMPARE(pan.ProjectName(), shown.ProjName());
    QCOMPARE(pan.CustomerName(), shown.Customer());
    QCOMPARE(pan.Description(), shown.Description());
    QCOMPARE(pan.UserName(), shown.UserName());

    // The box was filled by Display, which leaves the cursor at the end of the text, so the typed
    // " Ltd" is appended and gives "Port Authority Ltd".
    QTest::keyClicks(pan.txtCustomer, " Ltd");
    CProject stored(nullptr);
    const QDateTime created(QDate(2001, 1, 2), QTime(3, 4, 5));
    // A date far from the displayed project's creation time is put in before Store. If Store wrote
    // dates as well, this one would be overwritten and the comparison below would fail.
    stored.SetCreated(created);
    pan.Store(stored);
    QCOMPARE(stored.ProjName(), QString("Harbour Pumping Station"));
    QCOMPARE(stored.Customer(), QString("Port Authority Ltd"));
    QCOMPARE(stored.Description(), QString("Two fire pumps\r\nand the control room"));
    QCOMPARE(stored.UserName(), QString("J. Ortega"));
    QCOMPARE(stored.Created(), created); // the dates are the project's own
    QVERIFY(ProjectChanged());
    SetProjectChanged(false);
}

void tst_panProject::dateLabels_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("created");
    QTest::addColumn<QString>("modified");
    // The afternoon row shows 16:04:37 becoming 04:04:37 PM with a padded hour, and the second
    // date shows the midnight hour, 0:00:09, becoming 12:00:09 AM. The day is not padded: 5, not
    // 05.
    QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates)
                             << "Created: November 22, 2002; 04:04:37 PM"
                             << "Last Saved: January 5, 2003; 12:00:09 AM";
    // Only the month name follows the locale. The captions, the order of day and year and the
    // AM/PM mark stay as in English.
    QTest::newRow("French months") << QLocale(QLocale::French, QLocale::France)
                                   << "Created: novembre 22, 2002; 04:04:37 PM"
                                   << "Last Saved: janvier 5, 2003; 12:00:09 AM";
}

// The month is named in the user's language.
void tst_panProject::dateLabels() {
    QFETCH(QLocale, locale);
    QFETCH(QString, created);
    QFETCH(QString, modified);
    QLocale::setDefault(locale);
    panProject pan;
    pan.SetCreatedDateTime(QDateTime(QDate(2002, 11, 22), QTime(16, 4, 37)));
    pan.SetModifiedDateTime(QDateTime(QDate(2003, 1, 5), QTime(0, 0, 9)));
    // The default locale is put back before the comparisons, because a failing QCOMPARE leaves the
    // function at once and later tests would otherwise run in French.
    QLocale::setDefault(QLocale::c());
    QCOMPARE(pan.lblCreated->text(), created);
    QCOMPARE(pan.lblModified->text(), modified);
}

void tst_panProject::descriptionKeepsItsLineBreaks_data() {
    QTest::addColumn<QString>("set");
    QTest::addColumn<QString>("read");
    QTest::newRow("CR LF kept") << "a\r\nb\r\n\r\nc"
                                << "a\r\nb\r\n\r\nc";
    // Whatever kind of break goes in, the getter gives CR LF, so text set with a bare LF does not
    // come back byte for byte.
    QTest::newRow("LF becomes CR LF") << "a\nb"
                                      << "a\r\nb";
    QTest::newRow("trailing break kept") << "a\r\n"
                                         << "a\r\n";
    QTest::newRow("one line") << "no break"
                              << "no break";
}

void tst_panProject::descriptionKeepsItsLineBreaks() {
    QFETCH(QString, set);
    QFETCH(QString, read);
    panProject pan;
    pan.SetDescription(set);
    QCOMPARE(pan.Description(), read);
    CProject project(nullptr);
    // Store is checked apart from the getter, so that the project receives the same line breaks
    // that a reader of the panel sees.
    pan.Store(project);
    QCOMPARE(project.Description(), read);
}

void tst_panProject::typingLimitButNotForProperties() {
    panProject pan;
    pan.show();
    for (QLineEdit* box : {pan.txtName, pan.txtCustomer, pan.txtUserName}) {
        box->setFocus();
        // One key more than the limit is typed: the 65th is dropped and 64 remain.
        QTest::keyClicks(box, QString(65, QLatin1Char('x')));
        QCOMPARE(box->text().size(), 64);
    }
    const QString seventy(70, QLatin1Char('n'));
    pan.SetProjectName(seventy);
    QCOMPARE(pan.ProjectName(), seventy);
    // QLineEdit also cuts text set by the program to its maximum length. This holds only if the
    // panel lets the box take all 70 characters, so a long name from a project is neither hidden
    // nor shortened.
    QCOMPARE(pan.txtName->text(), seventy);
    // The description has no limit.
    pan.txtDescription->setFocus();
    QTest::keyClicks(pan.txtDescription, QString(100, QLatin1Char('d')));
    QCOMPARE(pan.Description().size(), 100);
}

// A panel 2000 twips wide: the name box is 2000 - 1155 - 100 = 745 twips wide.
void tst_panProject::resizeRules() {
    panProject pan;
    pan.show();
    pan.resize(TwipsToPixels(2000, 6000, &pan));
    // The size is read back, since whole pixels rarely match the request: at 96 DPI, 133 pixels
    // make 1995 twips, not 2000. The expectations below start from the real size.
    const double W = PixelsToTwipsX(pan.width(), &pan);
    const double H = PixelsToTwipsY(pan.height(), &pan);
    QVERIFY(NearTwips(WidthTwips(pan.txtName), 745, &pan));
    QVERIFY(NearTwips(WidthTwips(pan.txtCustomer), 745, &pan));
    QVERIFY(NearTwips(WidthTwips(pan.txtUserName), 745, &pan));
    // QRect::right() is the last pixel inside the rectangle, so one is added to get the true edge;
    // bottom() below needs the same.
    QVERIFY(NearTwips(PixelsToTwipsX(pan.lblCreated->geometry().right() + 1, &pan), W - 140, &pan));
    QVERIFY(NearTwips(PixelsToTwipsX(pan.lblModified->geometry().right() + 1, &pan), W - 140, &pan));
    QVERIFY(NearTwips(PixelsToTwipsY(pan.txtDescription->height(), &pan), H - 1890 - 825, &pan));
    QVERIFY(NearTwips(WidthTwips(pan.txtDescription), W - 105 - 60, &pan));
    // The line's place is worked out from the description box's actual bottom edge, so rounding in
    // that box doesn't add to the error allowed for the controls beneath it.
    const double lineY = PixelsToTwipsY(pan.txtDescription->geometry().bottom() + 1, &pan) + 140;
    QVERIFY(NearTwips(PixelsToTwipsY(pan.Line1->y(), &pan), lineY, &pan));
    QVERIFY(NearTwips(PixelsToTwipsX(pan.Line1->geometry().right() + 1, &pan), W - 100, &pan));
    QVERIFY(NearTwips(PixelsToTwipsY(pan.txtUserName->y(), &pan), lineY + 210, &pan));
    QVERIFY(NearTwips(PixelsToTwipsY(pan.lblUserName->y(), &pan), lineY + 240, &pan));
}

// Sizes that would turn negative are passed over; the others are still made.
void tst_panProject::verySmallPanel() {
    panProject pan;
    pan.show();
    pan.resize(TwipsToPixels(4845, 4515, &pan));
    // Sizes taken at a roomy panel. At 600 twips the rules would give a name width of 600 - 1155 -
    // 100 = -655 and a description height of 600 - 1890 - 825 = -2115, so both must stay exactly
    // as they are here.
    const int nameWidth = pan.txtName->width();
    const int descriptionHeight = pan.txtDescription->height();
    pan.resize(TwipsToPixels(600, 600, &pan));
    QCOMPARE(pan.txtName->width(), nameWidth);
    QCOMPARE(pan.txtDescription->height(), descriptionHeight);
    QVERIFY(pan.txtDescription->width() > 0); // 600 - 105 - 60 still fits
    QVERIFY(pan.lblCreated->x() < 0);         // a left edge may go negative
    // Growing again must bring the rules back into force: a size passed over once is not frozen.
    pan.resize(TwipsToPixels(2000, 6000, &pan));
    QVERIFY(NearTwips(WidthTwips(pan.txtName), 745, &pan));
}

void tst_panProject::activeControl() {
    panProject pan;
    pan.show();
    // Keyboard focus is only settled in an active window, so the wait comes before any question
    // about the active control.
    QVERIFY(QTest::qWaitForWindowActive(&pan));
    QVERIFY(pan.ActiveCtrl() == nullptr || pan.ActiveCtrl() == pan.txtName);
    pan.txtCustomer->setFocus();
    // QCOMPARE wants both sides to be of one type, hence the cast to the base class.
    QCOMPARE(pan.ActiveCtrl(), static_cast<QWidget*>(pan.txtCustomer));
    pan.txtDescription->setFocus();
    QCOMPARE(pan.ActiveCtrl(), static_cast<QWidget*>(pan.txtDescription));
}

void tst_panProject::onlyTheUsersEditsMarkTheProject_data() {
    QTest::addColumn<int>("panel"); // in view: 0 project, 1 power system
    QTest::addColumn<WindowAction>("action");
    QTest::addColumn<bool>("marks");
    using F = ProjectCommandsFixture;

    // Each kind of control the user changes.
    QTest::newRow("project name typed")
        << 0 << WindowAction([](F& f) { TypeInto(f.W().panProject->txtName, "Pier 4"); }) << true;
    // Pasting changes the text without typing its characters, so it is covered as an edit of its
    // own.
    QTest::newRow("customer pasted") << 0 << WindowAction([](F& f) {
        QGuiApplication::clipboard()->setText("Port Authority");
        f.W().panProject->txtCustomer->setFocus();
        QTest::keyClick(f.W().panProject->txtCustomer, Qt::Key_V, Qt::ControlModifier);
    }) << true;
    QTest::newRow("description typed")
        << 0 << WindowAction([](F& f) { TypeInto(f.W().panProject->txtDescription, "Two pumps"); }) << true;
    QTest::newRow("altitude typed") << 1 << WindowAction([](F& f) {
        TypeInto(PwrSysChild<QLineEdit>(f, "txtAltitude"), "0");
    }) << true;
    QTest::newRow("voltage chosen") << 1 << WindowAction([](F& f) {
        auto* volts = PwrSysChild<QComboBox>(f, "cboVolts");
        volts->setFocus();
        QTest::keyClick(volts, Qt::Key_Down);
    }) << true;
    QTest::newRow("frequency option chosen") << 1 << WindowAction([](F& f) {
        auto* hz50 = PwrSysChild<QRadioButton>(f, "optFreq50");
        QTest::mouseClick(hz50, Qt::LeftButton, {}, QPoint(5, hz50->height() / 2)); // on its circle
    }) << true;
    QTest::newRow("limit check box clicked") << 1 << WindowAction([](F& f) {
        QTest::mouseClick(PwrSysChild<QCheckBox>(f, "chkEnableFreqDip"), Qt::LeftButton);
    }) << true;
    QTest::newRow("spin button stepped up") << 1 << WindowAction([](F& f) {
        QTest::mouseClick(PwrSysChild<CSpinButton>(f, "updMaxVoltDip")->UpButton(), Qt::LeftButton);
    }) << true;
    QTest::newRow("spin button stepped down") << 1 << WindowAction([](F& f) {
        auto* dip = PwrSysChild<QLineEdit>(f, "txtMaxVoltDip");
        const QString before = dip->text();
        QTest::mouseClick(PwrSysChild<CSpinButton>(f, "updMaxVoltDip")->DownButton(), Qt::LeftButton);
        // Confirms that the click really moved the value, so the mark is not credited to a step
        // that did nothing.
        QVERIFY(dip->text() != before);
    }) << true;

    // Paths of the program's own, and a paste the box refuses.
    QTest::newRow("New") << 0 << WindowAction([](F& f) { f.Invoke("mnuFileNew_Click"); }) << false;
    QTest::newRow("a project file read") << 0 << WindowAction([](F& f) {
        // For rows that expect no mark, a do-nothing action would pass too. Checking the result
        // shows the file was really loaded; the unit, harmonics and list rows carry similar
        // checks.
        QCOMPARE(f.W().ReadProjectFile(f.Example()), ProjectFileRead::Loaded);
    }) << false;
    QTest::newRow("project displayed")
        << 0 << WindowAction([](F& f) { gApp->Project()->Display(*f.W().panProject); }) << false;
    QTest::newRow("power system displayed") << 1 << WindowAction([](F& f) {
        gApp->PowerSystem()->SetConnectCode(3);
        gApp->PowerSystem()->Display(*f.W().panPwrSys, true);
    }) << false;
    QTest::newRow("units switched on showing the panel") << 1 << WindowAction([](F& f) {
        // The panel is left and entered again around the change of units, so the new units are
        // picked up on showing it, unlike the next row, which switches them with the panel in
        // view.
        f.W().SwitchPanel(0);
        gApp->SetIsMetric(true);
        f.W().SwitchPanel(1);
        QCOMPARE(PwrSysChild<QLabel>(f, "lblAltitudeUnits")->text(), QString("meters"));
    }) << false;
    QTest::newRow("units switched from the options") << 1 << WindowAction([](F& f) {
        f.W().PwrSysUnitsChanged(true);
        QCOMPARE(PwrSysChild<QLabel>(f, "lblAltitudeUnits")->text(), QString("meters"));
    }) << false;
    QTest::newRow("connection rule clears the harmonics tick") << 1 << WindowAction([](F& f) {
        auto* harmonics = PwrSysChild<QCheckBox>(f, "chkEnableHarm");
        f.W().panPwrSys->SetMaxHarmonicsEnabled(true);
        // The flag is cleared once more after the tick is set, so only the connection code's
        // effect on the check box is measured.
        SetProjectChanged(false);
        f.W().panPwrSys->SetConnectionCode(3);
        QVERIFY(!harmonics->isChecked());
    }) << false;
    QTest::newRow("lists refilled") << 1 << WindowAction([](F& f) {
        QVERIFY(!f.W().panPwrSys->FillLists(gApp->DBConnectStr()).has_value());
    }) << false;
    QTest::newRow("paste refused by the voltage dip") << 1 << WindowAction([](F& f) {
        QGuiApplication::clipboard()->setText("-5");
        auto* dip = PwrSysChild<QLineEdit>(f, "txtMaxVoltDip");
        dip->setFocus();
        QTest::keyClick(dip, Qt::Key_V, Qt::ControlModifier);
        // The dip still reads 20, the value it had before the paste: refused input leaves both the
        // text and the changed flag alone.
        QCOMPARE(dip->text(), QString("20"));
    }) << false;
}

// What the user changes on the project and power-system panels is an unsaved change; what the
// program writes into them is not.
void tst_panProject::onlyTheUsersEditsMarkTheProject() {
    QFETCH(int, panel);
    QFETCH(WindowAction, action);
    QFETCH(bool, marks);
    ProjectCommandsFixture f;
    QVERIFY(f.Start());
    ShowPanel(f, panel);
    // Cleared after starting the window and showing the panel, so nothing done during setup counts
    // against the action. Moving this above ShowPanel would mix the two.
    SetProjectChanged(false);
    action(f);
    QCOMPARE(ProjectChanged(), marks);
    f.Stop();
}

// Supplies main() with the application object that widgets need. The moc output is included after
// it because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(tst_panProject)
#include "tst_panProject.moc"
