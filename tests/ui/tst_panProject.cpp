#include "CProject.h"
#include "Twips.h"
#include "mdlProjectChanged.h"
#include "panProject.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

namespace {

double WidthTwips(const QWidget* w) {
    return PixelsToTwipsX(w->width(), w);
}

// Sizes come and go through whole pixels (15 twips at 96 DPI): one pixel either way.
bool NearTwips(double actual, double expected, const QWidget* w) {
    return qAbs(actual - expected) <= TwipsPerPixelX(w) + 0.01;
}

} // namespace

class tst_panProject : public QObject {
    Q_OBJECT
private slots:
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
};

void tst_panProject::textsBeforeTheFirstDisplay() {
    panProject pan;
    QCOMPARE(pan.lblCreated->text(), QString("Created:  00-00-0000; 00:00:00 AM"));
    QCOMPARE(pan.lblModified->text(), QString("Last Modified:  00-00-0000; 00:00:00 AM"));
    QCOMPARE(pan.lblProjectName->text(), QString("Project Name"));
    QCOMPARE(pan.lblCustomerName->text(), QString("Customer"));
    QCOMPARE(pan.lblDescription->text(), QString("Description"));
    QCOMPARE(pan.lblUserName->text(), QString("User Name"));
    QVERIFY(pan.lblCreated->alignment() & Qt::AlignRight);
    QVERIFY(pan.lblModified->alignment() & Qt::AlignRight);
}

// What the project pushes in comes back out through Store, and editing marks nothing changed.
void tst_panProject::displayAndStoreRoundTrip() {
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

    QTest::keyClicks(pan.txtCustomer, " Ltd");
    CProject stored(nullptr);
    const QDateTime created(QDate(2001, 1, 2), QTime(3, 4, 5));
    stored.SetCreated(created);
    pan.Store(stored);
    QCOMPARE(stored.ProjName(), QString("Harbour Pumping Station"));
    QCOMPARE(stored.Customer(), QString("Port Authority Ltd"));
    QCOMPARE(stored.Description(), QString("Two fire pumps\r\nand the control room"));
    QCOMPARE(stored.UserName(), QString("J. Ortega"));
    QCOMPARE(stored.Created(), created); // the dates are the project's own
    QVERIFY(!ProjectChanged());
}

void tst_panProject::dateLabels_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("created");
    QTest::addColumn<QString>("modified");
    QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates)
                             << "Created: November 22, 2002; 04:04:37 PM"
                             << "Last Saved: January 5, 2003; 12:00:09 AM";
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
    QLocale::setDefault(QLocale::c());
    QCOMPARE(pan.lblCreated->text(), created);
    QCOMPARE(pan.lblModified->text(), modified);
}

void tst_panProject::descriptionKeepsItsLineBreaks_data() {
    QTest::addColumn<QString>("set");
    QTest::addColumn<QString>("read");
    QTest::newRow("CR LF kept") << "a\r\nb\r\n\r\nc"
                                << "a\r\nb\r\n\r\nc";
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
    pan.Store(project);
    QCOMPARE(project.Description(), read);
}

void tst_panProject::typingLimitButNotForProperties() {
    panProject pan;
    pan.show();
    for (QLineEdit* box : {pan.txtName, pan.txtCustomer, pan.txtUserName}) {
        box->setFocus();
        QTest::keyClicks(box, QString(65, QLatin1Char('x')));
        QCOMPARE(box->text().size(), 64);
    }
    const QString seventy(70, QLatin1Char('n'));
    pan.SetProjectName(seventy);
    QCOMPARE(pan.ProjectName(), seventy);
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
    const double W = PixelsToTwipsX(pan.width(), &pan);
    const double H = PixelsToTwipsY(pan.height(), &pan);
    QVERIFY(NearTwips(WidthTwips(pan.txtName), 745, &pan));
    QVERIFY(NearTwips(WidthTwips(pan.txtCustomer), 745, &pan));
    QVERIFY(NearTwips(WidthTwips(pan.txtUserName), 745, &pan));
    QVERIFY(NearTwips(PixelsToTwipsX(pan.lblCreated->geometry().right() + 1, &pan), W - 140, &pan));
    QVERIFY(NearTwips(PixelsToTwipsX(pan.lblModified->geometry().right() + 1, &pan), W - 140, &pan));
    QVERIFY(NearTwips(PixelsToTwipsY(pan.txtDescription->height(), &pan), H - 1890 - 825, &pan));
    QVERIFY(NearTwips(WidthTwips(pan.txtDescription), W - 105 - 60, &pan));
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
    const int nameWidth = pan.txtName->width();
    const int descriptionHeight = pan.txtDescription->height();
    pan.resize(TwipsToPixels(600, 600, &pan));
    QCOMPARE(pan.txtName->width(), nameWidth);
    QCOMPARE(pan.txtDescription->height(), descriptionHeight);
    QVERIFY(pan.txtDescription->width() > 0); // 600 - 105 - 60 still fits
    QVERIFY(pan.lblCreated->x() < 0);         // a left edge may go negative
    pan.resize(TwipsToPixels(2000, 6000, &pan));
    QVERIFY(NearTwips(WidthTwips(pan.txtName), 745, &pan));
}

void tst_panProject::activeControl() {
    panProject pan;
    pan.show();
    QVERIFY(QTest::qWaitForWindowActive(&pan));
    QVERIFY(pan.ActiveCtrl() == nullptr || pan.ActiveCtrl() == pan.txtName);
    pan.txtCustomer->setFocus();
    QCOMPARE(pan.ActiveCtrl(), static_cast<QWidget*>(pan.txtCustomer));
    pan.txtDescription->setFocus();
    QCOMPARE(pan.ActiveCtrl(), static_cast<QWidget*>(pan.txtDescription));
}

QTEST_MAIN(tst_panProject)
#include "tst_panProject.moc"
