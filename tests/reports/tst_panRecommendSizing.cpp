/*
 * Runs the sizing engine on a private copy of the sample catalogue and checks what the panel's
 * lists, report and notice show. Before each test init() builds a fresh application with one 150
 * kW load, a host that gives the panel access to it, the panel itself and an adapter over the
 * designer's results. Size() carries a run from selection to display, and the tests compare the
 * widgets with the designer's own answers. To get another outcome, a test changes the power system
 * or the database copy and then calls Size().
 */
#include "CApplication.h"
#include "CDesigner.h"
#include "CLoadProfile.h"
#include "CLoadStep.h"
#include "CMiscLoad.h"
#include "CProject.h"
#include "CPwrSys.h"
#include "CReportView.h"
#include "IDesignerResults.h"
#include "IRecommendHost.h"
#include "mdlResources.h"
#include "panRecommend.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

// The recommendation panel over the real engine and the sample catalogue.
class AppHost : public IRecommendHost {
public:
    explicit AppHost(CApplication& app) : m_app(app) {}
    const CProject& Project() const override { return *m_app.Project(); }
    const CPwrSys& PowerSystem() const override { return *m_app.PowerSystem(); }
    const CLoadProfile& LoadProfile() const override { return *m_app.LoadProfile(); }
    bool IsMetric() const override { return m_app.IsMetric(); }
    qint32 BrandLabel() const override { return m_app.BrandLabel(); }
    void SetExportMenuEnabled(bool bEnabled) override { exportEnabled = bEnabled; }
    void SetToolbarButtonEnabled(const QString&, bool) override {}
    QPrinter* CurrentPrinter() override { return nullptr; }
    // Starts as true, so a test that finds it false knows the panel has switched the export off.
    bool exportEnabled = true;

private:
    CApplication& m_app;
};

class tst_panRecommendSizing : public QObject {
    Q_OBJECT
private slots:
    void init();
    void recommendedAndUndersizedFromTheCatalogue();
    void noMatchShowsTheSearchFailureReport();
    void missingColumnIsToldAboveTheReport();

private:
    void Size();
    QStringList Items(QComboBox* box) const;

    // Destroyed from the bottom up: the adapter and the panel go before the host, the host before
    // the application, and the folders last. Keep each member below those it depends on.
    std::unique_ptr<QTemporaryDir> m_settings, m_program;
    std::unique_ptr<CApplication> m_app;
    std::unique_ptr<AppHost> m_host;
    std::unique_ptr<panRecommend> m_panel;
    std::unique_ptr<DesignerResultsOf<CDesigner>> m_results;
    int m_candidates = 0;
};

void tst_panRecommendSizing::init() {
    // From the second test on, the previous objects still exist. They are released users first,
    // and only then are the folders under the old application replaced.
    m_panel.reset();
    m_host.reset();
    m_results.reset();
    m_app.reset();
    m_settings = std::make_unique<QTemporaryDir>();
    m_program = std::make_unique<QTemporaryDir>();
    qputenv("AMPELLO_SETTINGS_DIR", m_settings->path().toUtf8());
    // A copy, because one test alters a table. QFile::copy does not overwrite, which is fine in a
    // folder that was just created.
    QVERIFY(QFile::copy(QStringLiteral(AMPELLO_DATABASE_FILE), m_program->filePath("Ampello.db")));
    m_app = std::make_unique<CApplication>(m_program->path());
    QVERIFY(m_app->InitializeApplication());
    CPwrSys& ps = *m_app->PowerSystem();
    // Voltage, connection, frequency and fuel are repeated in the SQL count of
    // missingColumnIsToldAboveTheReport(); change both together.
    ps.SetVoltage(480);
    ps.SetConnectCode(1);
    ps.SetFreq(60);
    ps.SetPhases(3);
    ps.SetFuel(1);
    ps.SetRiseDutyCode(4);
    ps.SetGensetsInParallel(1);
    ps.SetAltitude(0);
    ps.SetAmbTemp(25);
    CLoadProfile& profile = *m_app->LoadProfile();
    profile.AddLoadStep("Lighting and receptacles", 35, 0);
    auto load = std::make_unique<CMiscLoad>();
    load->SetName("Receptacles");
    // In watts, whereas the ratings are read in kW: 150000 here is the 150.0 that the catalogue
    // test compares with.
    load->SetRunningRealPower(150000);
    load->SetRunningPowerFactor(0.8);
    profile.LoadStep(1).AddLoad(std::move(load));
    m_host = std::make_unique<AppHost>(*m_app);
    m_panel = std::make_unique<panRecommend>(*m_host);
    m_results = std::make_unique<DesignerResultsOf<CDesigner>>(*m_app->Designer());
}

// A run uses up its selection, so every sizing selects again before it chooses. The panel is
// filled last, when the designer has its new lists.
void tst_panRecommendSizing::Size() {
    m_app->Designer()->SelectGensets();
    m_app->Designer()->ChooseSets();
    m_panel->SetDesigner(m_results.get());
    m_panel->DisplayChosenSets();
}

QStringList tst_panRecommendSizing::Items(QComboBox* box) const {
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

void tst_panRecommendSizing::recommendedAndUndersizedFromTheCatalogue() {
    Size();
    CDesigner& d = *m_app->Designer();
    // Both lists must have an entry, as index 0 of each is read below.
    QVERIFY(d.NumChosenSets() > 0);
    QVERIFY(d.NumRejectedSets() > 0);
    auto* avail = m_panel->findChild<QComboBox*>("cboAvailGensets");
    auto* rejected = m_panel->findChild<QComboBox*>("cboRejectedGensets");
    auto* view = m_panel->findChild<CReportView*>("rtfRecommend");
    QCOMPARE(avail->count(), d.NumChosenSets());
    QVERIFY(avail->itemText(0).startsWith(d.SetModelNum(0)));
    // 150 kW at 0.8 on one step: the smallest standby set above it leads, and every listed set
    // carries the load within the maximum loading.
    for (qint32 i = 0; i < d.NumChosenSets(); ++i) {
        QVERIFY(d.SetDeratedRating(i) >= 150.0);
        if (i > 0)
            QVERIFY(d.SetDeratedRating(i) >= d.SetDeratedRating(i - 1));
    }
    QVERIFY(Items(rejected).size() == d.NumRejectedSets());
    QVERIFY2(view->toPlainText().contains(d.SetModelNum(0)), qPrintable(view->toPlainText().left(400)));
    QCOMPARE(view->textCursor().position(), 0); // read from its top
    QVERIFY(m_host->exportEnabled);

    auto* check = m_panel->findChild<QCheckBox*>("chkRejectedGensets");
    // click() toggles the box and emits clicked as a user's click would; setChecked() would emit
    // only toggled.
    check->click();
    QVERIFY2(view->toPlainText().contains(d.SetModelNumRej(0)), qPrintable(view->toPlainText().left(400)));
}

void tst_panRecommendSizing::noMatchShowsTheSearchFailureReport() {
    m_app->PowerSystem()->SetVoltage(13800);
    Size();
    QCOMPARE(m_app->Designer()->NumChosenSets(), 0);
    auto* view = m_panel->findChild<CReportView*>("rtfRecommend");
    QVERIFY2(view->toPlainText().contains(LoadResString(850)), qPrintable(view->toPlainText()));
    QVERIFY(view->toPlainText().contains(LoadResString(851)));
    QVERIFY(!m_host->exportEnabled);
}

// A catalogue whose Gensets table lost a column: no genset can be judged, and the engineer reads
// why above the search-failure report instead of being told to loosen the limits.
void tst_panRecommendSizing::missingColumnIsToldAboveTheReport() {
    auto* notice = m_panel->findChild<QLabel*>("lblLeftOutRows");
    Size();
    // isHidden() tells whether the label itself was hidden. isVisible() would be false in any
    // case, because the panel is not shown on screen.
    QVERIFY(notice->isHidden());
    {
        // A named connection leaves the default one alone. The inner block ends the handle and the
        // query before removeDatabase(), which needs a connection that is no longer in use.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "damage");
        db.setDatabaseName(m_program->filePath("Ampello.db"));
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY2(q.exec("ALTER TABLE Gensets RENAME COLUMN LRkVA TO Spare"),
                 qPrintable(q.lastError().text()));
        // Counts the rows the selection will match, so the expected number follows the sample
        // catalogue.
        QVERIFY(q.exec("SELECT count(*) FROM Gensets WHERE Frequency = 60 AND WindingConnection = 1 AND "
                       "VoltageLL = 480 AND Fuel = 1") &&
                q.next());
        m_candidates = q.value(0).toInt();
        db.close();
    }
    QSqlDatabase::removeDatabase("damage");
    Size();
    QCOMPARE(m_app->Designer()->NumChosenSets(), 0);
    // More than one, to suit the plural wording of the notice.
    QVERIFY(m_candidates > 1);
    QVERIFY(!notice->isHidden());
    QVERIFY2(
        notice->text().startsWith(QString("%1 catalogue rows could not be judged and were left out of the "
                                          "sizing. First reason: ")
                                      .arg(m_candidates)),
        qPrintable(notice->text()));
    QVERIFY2(notice->text().endsWith("Item cannot be found: LRkVA"), qPrintable(notice->text()));
    auto* view = m_panel->findChild<CReportView*>("rtfRecommend");
    QVERIFY(view->toPlainText().contains(LoadResString(850)));
}

// Widgets need a QApplication, which this macro creates when QtWidgets is in use.
QTEST_MAIN(tst_panRecommendSizing)
#include "tst_panRecommendSizing.moc"
