/*
 * Drives a real panRecommend with a fake sizing result and a fake main window, and checks what a
 * user would see: the lists, the report text, the notice and whether Export Spec is enabled. A
 * test fills the fake designer, hands it to the panel, starts the display and then acts on the
 * widgets, found by their object names. Reports are compared as plain text lines with TABs between
 * the columns, so the figures can be traced back to the fake gensets. Layout, saving, exporting
 * and printing are checked on the same fixture. The log and the default locale are shared by the
 * whole program and are reset before each test.
 */
#include "CError.h"
#include "CLoadProfile.h"
#include "CMiscLoad.h"
#include "CProject.h"
#include "CPwrSys.h"
#include "CReportView.h"
#include "CReports.h"
#include "CRtfReader.h"
#include "IDesignerResults.h"
#include "IRecommendHost.h"
#include "mdlLog.h"
#include "panRecommend.h"

#include <QAbstractTextDocumentLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QtTest>
#include <cmath>

namespace {

// Plain figures for one genset, served by FakeDesigner for either list. The default fuel 1 is
// reported as "Diesel".
struct FakeSet {
    QString model;
    QString alternator;
    QString engine;
    qint32 fuel = 1;
    double nominalKW = 0;
    double deratedKW = 0;
    double startKVA35 = 0;
    double maxVoltDip = 0;
    double maxFreqDip = 0;
    double maxVTHD = 0;
    // This and the arrays below hold one value for each load step, step 1 at index 0, so their
    // length has to match the steps of the host's load profile.
    QVector<double> voltDips;
    QVector<double> freqDips;
    QVector<double> thdA, thdB, thdC;
    bool freqDipAvail = true;
    // Used for undersized gensets only. With 0x002 the report says that the genset rating has been
    // exceeded.
    qint32 rejectionReason = 0;
};

// The results of one sizing run, as the engine would leave them.
class FakeDesigner : public IDesignerResults {
public:
    QVector<FakeSet> chosen;
    QVector<FakeSet> rejected;
    bool vthdValid = true;
    double totalKW = 50;
    double peakKVA = 120;
    QString dbVersion = "3.12";
    // Rows the engine could not judge. Any count above 0 makes the panel show its notice, with the
    // reason below as the first one met.
    qint32 leftOut = 0;
    QString leftOutReason;

    // C() reads the recommended list and R() the undersized one; each pair of overrides below
    // differs only in that choice.
    const FakeSet& C(qint32 i) const { return At(chosen, i); }
    const FakeSet& R(qint32 i) const { return At(rejected, i); }

    bool VTHD_CalcsValid() const override { return vthdValid; }
    qint32 NumChosenSets() const override { return qint32(chosen.size()); }
    qint32 NumRejectedSets() const override { return qint32(rejected.size()); }
    QString SetModelNum(qint32 i) const override { return C(i).model; }
    QString SetModelNumRej(qint32 i) const override { return R(i).model; }
    QString SetEngineNum(qint32 i) const override { return C(i).engine; }
    QString SetEngineNumRej(qint32 i) const override { return R(i).engine; }
    QString SetAltNum(qint32 i) const override { return C(i).alternator; }
    QString SetAltNumRej(qint32 i) const override { return R(i).alternator; }
    qint32 SetFuelType(qint32 i) const override { return C(i).fuel; }
    qint32 SetFuelTypeRej(qint32 i) const override { return R(i).fuel; }
    double SetNominalRating(qint32 i) const override { return C(i).nominalKW; }
    double SetNominalRatingRej(qint32 i) const override { return R(i).nominalKW; }
    double SetDeratedRating(qint32 i) const override { return C(i).deratedKW; }
    double SetDeratedRatingRej(qint32 i) const override { return R(i).deratedKW; }
    double SetStartKVA35(qint32 i) const override { return C(i).startKVA35; }
    double SetStartKVA35Rej(qint32 i) const override { return R(i).startKVA35; }
    double MaxStepVoltDip(qint32 i) const override { return C(i).maxVoltDip; }
    double MaxStepVoltDipRej(qint32 i) const override { return R(i).maxVoltDip; }
    double MaxStepFreqDip(qint32 i) const override { return C(i).maxFreqDip; }
    double MaxStepFreqDipRej(qint32 i) const override { return R(i).maxFreqDip; }
    double MaxStepVTHD(qint32 i) const override { return C(i).maxVTHD; }
    double MaxStepVTHDRej(qint32 i) const override { return R(i).maxVTHD; }
    double TotalRunningKW() const override { return totalKW; }
    double PeakStartingKVA() const override { return peakKVA; }
    QString DatabaseVersion() const override { return dbVersion; }
    QVector<double> VoltageDips(qint32 i) const override { return C(i).voltDips; }
    QVector<double> VoltageDipsRej(qint32 i) const override { return R(i).voltDips; }
    QVector<double> FreqDips(qint32 i) const override { return C(i).freqDips; }
    QVector<double> FreqDipsRej(qint32 i) const override { return R(i).freqDips; }
    bool FreqDipAvail(qint32 i) const override { return C(i).freqDipAvail; }
    bool FreqDipAvailRej(qint32 i) const override { return R(i).freqDipAvail; }
    QVector<double> StepVTHD_A(qint32 i) const override { return C(i).thdA; }
    QVector<double> StepVTHD_A_Rej(qint32 i) const override { return R(i).thdA; }
    QVector<double> StepVTHD_B(qint32 i) const override { return C(i).thdB; }
    QVector<double> StepVTHD_B_Rej(qint32 i) const override { return R(i).thdB; }
    QVector<double> StepVTHD_C(qint32 i) const override { return C(i).thdC; }
    QVector<double> StepVTHD_C_Rej(qint32 i) const override { return R(i).thdC; }
    qint32 RejectionReason(qint32 i) const override { return R(i).rejectionReason; }
    qint32 NumLeftOutRows() const override { return leftOut; }
    QString FirstLeftOutReason() const override { return leftOutReason; }

private:
    static const FakeSet& At(const QVector<FakeSet>& sets, qint32 i) {
        // A list with nothing selected has index -1, so a panel that asked for a genset without
        // checking the selection would raise an error here and not get made-up figures.
        if (i < 0 || i >= sets.size())
            throw CError::SubscriptOutOfRange("FakeDesigner");
        return sets[i];
    }
};

// A genset of the run, its figures told apart by n; one load step.
FakeSet Set(const QString& model, const QString& alternator, double n, qint32 reason = 0) {
    FakeSet s;
    s.model = model;
    s.alternator = alternator;
    s.engine = "E" + model;
    // The figures grow with n so that a report line betrays which genset it came from. For n = 6
    // the derated rating is 9 * 6 = 54 kW, the voltage dip 6, the frequency dip 3 and the
    // distortion 1.5.
    s.nominalKW = 10 * n;
    s.deratedKW = 9 * n;
    s.startKVA35 = 30 * n;
    s.maxVoltDip = n;
    s.maxFreqDip = n / 2;
    s.maxVTHD = n / 4;
    s.voltDips = {n};
    s.freqDips = {n / 2};
    s.thdA = {n / 4};
    s.thdB = {n / 4};
    s.thdC = {n / 4};
    s.rejectionReason = reason;
    return s;
}

// The application and the main window as the panel sees them; records the export commands.
class Host : public IRecommendHost {
public:
    CProject project{nullptr};
    CPwrSys pwrSys{nullptr};
    CLoadProfile profile;
    bool metric = false;
    bool exportMenu = true;
    // Both export switches start enabled, as ExportEnabled() requires them to agree; a test then
    // sees whether the panel changed them.
    QMap<QString, bool> buttons{{"butExport", true}, {"butPrint", true}};
    // Null until a test chooses a printer, and CurrentPrinter() then returns null as well. The
    // host owns the printer, and destroying it finishes the output file.
    std::unique_ptr<QPrinter> printer;

    Host() {
        project.SetProjName("North wing");
        project.SetCustomer("Council");
        project.SetUserName("J. Smith");
        project.SetCreationTime();
        // Together with connect code 1 this is reported as 277/480, and the rise duty code 3 below
        // is exported as a rise of 130.
        pwrSys.SetVoltage(480);
        pwrSys.SetConnectCode(1);
        pwrSys.SetFreq(60);
        pwrSys.SetPhases(3);
        pwrSys.SetRiseDutyCode(3);
        pwrSys.SetGensetsInParallel(1);
        pwrSys.SetAltitude(100);
        pwrSys.SetAmbTemp(20);
        // Steps are numbered from 1, and a step has to be added before LoadStep() can be asked for
        // it.
        profile.AddLoadStep("Everything", 20, 0);
        auto load = std::make_unique<CMiscLoad>();
        load->SetName("Office");
        // In watts; the reports show it as 50.00 in kW.
        load->SetRunningRealPower(50000);
        profile.LoadStep(1).AddLoad(std::move(load));
    }

    const CProject& Project() const override { return project; }
    const CPwrSys& PowerSystem() const override { return pwrSys; }
    const CLoadProfile& LoadProfile() const override { return profile; }
    bool IsMetric() const override { return metric; }
    qint32 BrandLabel() const override { return 0; }
    void SetExportMenuEnabled(bool bEnabled) override { exportMenu = bEnabled; }
    void SetToolbarButtonEnabled(const QString& sKey, bool bEnabled) override { buttons[sKey] = bEnabled; }
    QPrinter* CurrentPrinter() override { return printer.get(); }

    // mnuFileExport and butExport move together.
    bool ExportEnabled() const {
        // value() gives false for a missing key, so a button that was lost from the map also shows
        // up as a difference while the menu item is enabled.
        if (exportMenu != buttons.value("butExport"))
            throw CError(0, "Host", "the menu item and the button differ");
        return exportMenu;
    }
};

// The panel is built from the host and later keeps working with the designer, so both are declared
// before it: members are created in this order and destroyed in the reverse one, and the panel
// goes first.
struct Fixture {
    Host host;
    FakeDesigner designer;
    panRecommend panel{host};

    // findChild() returns null when no child has that object name, so renaming a widget in the
    // panel breaks these helpers at run time and not at compile time.
    QComboBox* Avail() { return panel.findChild<QComboBox*>("cboAvailGensets"); }
    QComboBox* Rejected() { return panel.findChild<QComboBox*>("cboRejectedGensets"); }
    QComboBox* Reports() { return panel.findChild<QComboBox*>("cboAvailReports"); }
    QCheckBox* Check() { return panel.findChild<QCheckBox*>("chkRejectedGensets"); }
    CReportView* View() { return panel.findChild<CReportView*>("rtfRecommend"); }
    QStringList Lines() { return View()->toPlainText().split('\n'); }
    // The title is the second line of every report. On an empty view value(1) gives an empty
    // string.
    QString Title() { return Lines().value(1); }

    void Run() {
        // The designer has to be set first, because DisplayChosenSets() fills the lists and writes
        // the report from it.
        panel.SetDesigner(&designer);
        panel.DisplayChosenSets();
    }
    static void Choose(QComboBox* box, int index) {
        box->setCurrentIndex(index);
        // Qt sends activated only when the user picks an entry, not for setCurrentIndex(), so it
        // is sent by hand. That also allows picking the entry that is already current.
        emit box->activated(index);
    }
    static QStringList Items(QComboBox* box) {
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items.append(box->itemText(i));
        return items;
    }
};

// Two recommended and three undersized gensets.
void FillRun(FakeDesigner& d) {
    // Replaces both lists but leaves the other results alone, so a changed leftOut or vthdValid
    // survives a second call.
    d.chosen = {Set("DSL60", "AX224", 6), Set("DSL80", "AX274", 8)};
    d.rejected = {Set("DSL50", "AX224", 5, 0x002), Set("DSL40", "AX184", 4, 0x003),
                  Set("GAS30", "AX184", 3, 0x200)};
}

// Breaks text into words whatever the spacing and line ends, so that text taken from a PDF can be
// compared with the view.
QStringList Words(const QString& text) {
    return text.simplified().split(' ', Qt::SkipEmptyParts);
}

} // namespace

class tst_panRecommend : public QObject {
    Q_OBJECT
private slots:
    void init();
    void initialState();
    void recommendedView();
    void noMatch_data();
    void noMatch();
    void leftOutRowsNotice();
    void undersizedLoadSummary();
    void undersizedWithoutDistortionFigures();
    void unitsReachTheBuilder_data();
    void unitsReachTheBuilder();
    void newRunStartsUnchecked();
    void clearReportKeepsTheReportType();
    void focusOnTheRecommendedList();
    void handlerFailureIsLogged();
    void resize();
    void reportLinesStayWholeInANarrowView_data();
    void reportLinesStayWholeInANarrowView();
    void valuesKeepApartFromTheirLabels_data();
    void valuesKeepApartFromTheirLabels();
    void exportSpec();
    void saveReport();
    void printToPdf();
    void printFailures();
    void activeCtrl();
    void adapterCopiesStepArrays();
};

void tst_panRecommend::init() {
    QLocale::setDefault(QLocale::c());
    // Without a sink the log lines stay where PendingLogLines() can read them; the next call
    // removes those an earlier test left.
    SetLogSink(nullptr);
    ClearPendingLogLines();
}

void tst_panRecommend::initialState() {
    Fixture f;
    QCOMPARE(f.panel.findChild<QLabel*>("lblRecommendGensets")->text(), QString("Recommended Gensets"));
    QCOMPARE(f.panel.findChild<QLabel*>("lblAvailReports")->text(), QString("Available Reports"));
    QCOMPARE(f.Check()->text(), QString("Undersized Gensets"));
    QCOMPARE(Fixture::Items(f.Reports()), QStringList({"Genset Sizing", "Load Summary"}));
    // The item data is the number of the report type, the same one the builder takes in
    // CreateReport().
    QCOMPARE(f.Reports()->itemData(0).toInt(), 0);
    QCOMPARE(f.Reports()->itemData(1).toInt(), 1);
    QCOMPARE(f.Reports()->currentIndex(), 0);
    QCOMPARE(f.Avail()->count() + f.Rejected()->count(), 0);
    QVERIFY(!f.Check()->isChecked());
    QVERIFY(!f.Rejected()->isEnabled());
    QVERIFY(f.Avail()->isEnabled());
    QVERIFY(f.View()->isReadOnly());
    QCOMPARE(f.View()->toPlainText(), QString());
    // 120 and 960 twips from the panel's corner.
    QCOMPARE(f.View()->pos(), QPoint(8, 64));
    QCOMPARE(f.Reports()->geometry(), QRect(140, 38, 148, 21));
}

void tst_panRecommend::recommendedView() {
    Fixture f;
    FillRun(f.designer);
    f.Run();
    QCOMPARE(Fixture::Items(f.Avail()), QStringList({"DSL60 (AX224)", "DSL80 (AX274)"}));
    QCOMPARE(Fixture::Items(f.Rejected()), QStringList({"DSL50 (AX224)", "DSL40 (AX184)", "GAS30 (AX184)"}));
    QCOMPARE(f.Avail()->currentIndex(), 0);
    // While the box is unchecked no undersized genset is selected; checking it selects the first.
    QCOMPARE(f.Rejected()->currentIndex(), -1);
    QCOMPARE(f.Title(), QString("Generator Set Sizing"));
    QStringList lines = f.Lines();
    QVERIFY(lines.contains("Model No.\tDSL60\tGensets\t1"));
    QVERIFY(lines.contains("Engine\tEDSL60 (Diesel)"));
    // DSL60 was built with n = 6, and 9 * 6 = 54.
    QVERIFY(lines.contains("Genset Derated Rating\t54.00 kW"));
    QVERIFY(lines.contains("Project\t\tNorth wing"));
    QVERIFY(lines.contains("Program Version\t8.0.0"));
    QVERIFY(lines.contains("Database Version\t3.12"));
    // The main window enabled Export Spec before the run; the panel leaves it so.
    QVERIFY(f.host.ExportEnabled());

    Fixture::Choose(f.Avail(), 1);
    QVERIFY(f.Lines().contains("Model No.\tDSL80\tGensets\t1"));
    // Changing the report type keeps the genset chosen before, DSL80.
    Fixture::Choose(f.Reports(), 1);
    QCOMPARE(f.Title(), QString("Generator Load Profile"));
    lines = f.Lines();
    QVERIFY(lines.contains("Model No.\tDSL80\tGensets\t1"));
    // The dips and distortion are those of n = 8: 8, 8 / 2 = 4 and 8 / 4 = 2 percent for each of
    // the three phases. The other figures come from the single 50 kW load.
    QVERIFY(lines.contains("Step Totals\t50.00\t50.00\t1.00\t50.00\t50.00\t8.00\t4.00\t2.0%/2.0%/2.0%"));
    // The builder remembers the genset of the last report, and ExportSpec() names the same one.
    QCOMPARE(f.panel.Reports().ModelNum(), QString("DSL80"));
    // Failures inside handlers are logged and not thrown, so an empty log shows that the picks
    // above went through.
    QVERIFY(PendingLogLines().isEmpty());
}

void tst_panRecommend::noMatch_data() {
    QTest::addColumn<int>("undersized");
    QTest::newRow("nothing found at all") << 0;
    QTest::newRow("three undersized gensets") << 3;
}

void tst_panRecommend::noMatch() {
    QFETCH(int, undersized);
    Fixture f;
    FillRun(f.designer);
    f.designer.chosen.clear();
    // Keeps the first entries, so the two rows run with none or all three of the undersized
    // gensets.
    f.designer.rejected.resize(undersized);
    f.Run();
    QCOMPARE(f.Avail()->count(), 0);
    QCOMPARE(f.Rejected()->count(), undersized);
    QCOMPARE(f.Title(), QString("Search Failure Report"));
    QVERIFY(f.Lines().contains("(2) Change the minimum/maximum allowed loading."));
    // Without a recommended genset there is nothing to export, but the search-failure report can
    // still be printed.
    QVERIFY(!f.host.ExportEnabled());
    QCOMPARE(f.host.buttons.value("butPrint"), true);

    const QString noMatchReport = f.View()->toPlainText();
    f.Check()->click();
    QVERIFY(f.Rejected()->isEnabled());
    QVERIFY(!f.Avail()->isEnabled());
    // Checking the box swaps which list is enabled even when the undersized list is empty, but
    // with no genset to select the report on screen stays.
    if (undersized == 0) {
        // Nothing else changes.
        QCOMPARE(f.View()->toPlainText(), noMatchReport);
        QVERIFY(!f.host.ExportEnabled());
        return;
    }
    QCOMPARE(f.Rejected()->currentIndex(), 0);
    QCOMPARE(f.Title(), QString("Undersized Generator Set"));
    QVERIFY(f.Lines().contains("Model No.\tDSL50\tGensets\t1"));
    // The wording for reason 0x002, which DSL50 carries.
    QVERIFY(f.Lines().contains("The genset rating has been exceeded."));
    // A genset is on screen again, so the export comes back; unchecking the box below takes it
    // away once more.
    QVERIFY(f.host.ExportEnabled());

    f.Check()->click();
    QVERIFY(!f.Rejected()->isEnabled());
    QVERIFY(f.Avail()->isEnabled());
    QCOMPARE(f.Title(), QString("Search Failure Report"));
    QVERIFY(!f.host.ExportEnabled());
}

// Rows the engine could not judge are told above the report, whatever the report is.
void tst_panRecommend::leftOutRowsNotice() {
    Fixture f;
    // A child widget counts as visible only while its parent is shown, so without this the notice
    // would always test as hidden.
    f.panel.show();
    auto* notice = f.panel.findChild<QLabel*>("lblLeftOutRows");
    FillRun(f.designer);
    f.Run();
    QVERIFY(!notice->isVisible());
    const QRect view = f.View()->geometry();
    QCOMPARE(view.topLeft(), QPoint(8, 64));

    // The list of undersized gensets stays filled, so checking the box further down has a genset
    // to report while the notice remains.
    f.designer.chosen.clear();
    f.designer.leftOut = 25;
    f.designer.leftOutReason = "DS20, Item cannot be found: LRkVA";
    f.Run();
    QVERIFY(notice->isVisible());
    QCOMPARE(notice->text(), QString("25 catalogue rows could not be judged and were left out of the sizing. "
                                     "First reason: DS20, Item cannot be found: LRkVA"));
    QCOMPARE(f.Title(), QString("Search Failure Report"));
    // Above the report, which gives up its top and keeps its bottom.
    QCOMPARE(notice->geometry().top(), 64);
    // The notice takes the place where the view began, and the view must start below it without
    // overlap.
    QVERIFY(notice->geometry().bottom() < f.View()->geometry().top());
    QCOMPARE(f.View()->geometry().bottom(), view.bottom());
    QCOMPARE(notice->width(), f.View()->width());
    f.Check()->click();
    QVERIFY(notice->isVisible());
    QCOMPARE(f.Title(), QString("Undersized Generator Set"));

    FillRun(f.designer);
    f.designer.leftOut = 1;
    f.Run();
    // One row needs the singular in both verbs, "could not be judged and was left out".
    QVERIFY(notice->text().startsWith("1 catalogue row could not be judged and was left out of the sizing."));
    QCOMPARE(f.Title(), QString("Generator Set Sizing"));

    f.panel.ClearReport();
    QVERIFY(!notice->isVisible());
    // Hiding the notice must give the view back its full height, the same rectangle as before the
    // notice came.
    QCOMPARE(f.View()->geometry(), view);
}

void tst_panRecommend::undersizedLoadSummary() {
    Fixture f;
    FillRun(f.designer);
    f.Run();
    f.Check()->click();
    // Index 1 is DSL40, built with n = 4, hence the dips 4.00 and 2.00 and the 1.0% in the load
    // summary.
    Fixture::Choose(f.Rejected(), 1);
    QVERIFY(f.Lines().contains("Model No.\tDSL40\tGensets\t1"));
    Fixture::Choose(f.Reports(), 1);
    QCOMPARE(f.Title(), QString("Undersized Generator Load Profile"));
    QVERIFY(f.Lines().contains("Model No.\tDSL40\tGensets\t1"));
    QVERIFY(f.Lines().contains("Step Totals\t50.00\t50.00\t1.00\t50.00\t50.00\t4.00\t2.00\t1.0%/1.0%/1.0%"));
    // With the undersized genset's report on screen the export names that genset.
    QTemporaryDir dir;
    f.panel.ExportSpec(dir.filePath("spec.aps"));
    QFile spec(dir.filePath("spec.aps"));
    QVERIFY(spec.open(QIODevice::ReadOnly));
    const QByteArray exported = spec.readAll();
    QVERIFY(exported.contains("model=DSL40\r\n"));
    QVERIFY(exported.contains("alternator=AX184\r\n"));

    // Unchecking returns to the recommended list, whose selection is still DSL60, and keeps the
    // Load Summary type chosen meanwhile.
    f.Check()->click();
    QCOMPARE(f.Title(), QString("Generator Load Profile"));
    QVERIFY(f.Lines().contains("Model No.\tDSL60\tGensets\t1"));
    QVERIFY(f.host.ExportEnabled());
}

void tst_panRecommend::undersizedWithoutDistortionFigures() {
    Fixture f;
    FillRun(f.designer);
    f.designer.chosen.clear();
    // The fake still holds distortion figures, so N/A has to come from this flag and not from
    // missing numbers.
    f.designer.vthdValid = false;
    f.Run();
    f.Check()->click();
    QVERIFY(f.Lines().contains("Voltage THD\tN/A"));
}

void tst_panRecommend::unitsReachTheBuilder_data() {
    QTest::addColumn<bool>("metric");
    QTest::addColumn<QStringList>("lines");
    // 100 m = 328.084 ft; 20 C = 68 F.
    QTest::newRow("feet and F") << false
                                << QStringList({"LN / LL Voltage\t277/480\tvolts\tAltitude\t328\tfeet",
                                                "Frequency\t60\thertz\tAmbient Temp.\t68\tF"});
    QTest::newRow("metres and C") << true
                                  << QStringList({"LN / LL Voltage\t277/480\tvolts\tAltitude\t100\tmeters",
                                                  "Frequency\t60\thertz\tAmbient Temp.\t20\tC"});
}

void tst_panRecommend::unitsReachTheBuilder() {
    QFETCH(bool, metric);
    QFETCH(QStringList, lines);
    Fixture f;
    FillRun(f.designer);
    // Set before the run, because the report text is made during it and holds the converted
    // values.
    f.host.metric = metric;
    f.Run();
    for (const QString& line : lines)
        QVERIFY2(f.Lines().contains(line), qPrintable(line));
}

void tst_panRecommend::newRunStartsUnchecked() {
    Fixture f;
    FillRun(f.designer);
    f.Run();
    f.Check()->click();
    // Leaves the panel with the box checked and the third entry selected, so that anything carried
    // over into the second run would show.
    Fixture::Choose(f.Rejected(), 2);
    QVERIFY(f.Lines().contains("Model No.\tGAS30\tGensets\t1"));

    FakeDesigner second;
    second.chosen = {Set("DSL100", "AX314", 10)};
    second.rejected = {Set("DSL90", "AX274", 9, 0x001)};
    f.panel.SetDesigner(&second);
    // Fills both lists anew and puts the panel back to its unchecked state, whatever the user had
    // chosen.
    f.panel.DisplayChosenSets();
    QVERIFY(!f.Check()->isChecked());
    QVERIFY(!f.Rejected()->isEnabled());
    QVERIFY(f.Avail()->isEnabled());
    QCOMPARE(Fixture::Items(f.Avail()), QStringList("DSL100 (AX314)"));
    QCOMPARE(Fixture::Items(f.Rejected()), QStringList("DSL90 (AX274)"));
    QCOMPARE(f.Rejected()->currentIndex(), -1);
    QCOMPARE(f.Title(), QString("Generator Set Sizing"));
    QVERIFY(f.Lines().contains("Model No.\tDSL100\tGensets\t1"));

    // Checked again and run with no recommended genset: the search-failure report.
    f.Check()->click();
    second.chosen.clear();
    f.panel.DisplayChosenSets();
    QVERIFY(!f.Check()->isChecked());
    QCOMPARE(f.Title(), QString("Search Failure Report"));
}

void tst_panRecommend::clearReportKeepsTheReportType() {
    Fixture f;
    FillRun(f.designer);
    f.Run();
    f.Check()->click();
    // The report type is the one choice that survives ClearReport(), and the run at the end shows
    // it is used again.
    Fixture::Choose(f.Reports(), 1);
    f.panel.ClearReport();
    QVERIFY(!f.Check()->isChecked());
    QVERIFY(!f.Rejected()->isEnabled());
    QVERIFY(f.Avail()->isEnabled());
    QCOMPARE(f.Avail()->count() + f.Rejected()->count(), 0);
    QCOMPARE(f.View()->toPlainText(), QString());
    QCOMPARE(f.Reports()->currentText(), QString("Load Summary"));
    // A choice of report type on the empty panel shows nothing.
    Fixture::Choose(f.Reports(), 1);
    QCOMPARE(f.View()->toPlainText(), QString());
    f.Run();
    QCOMPARE(f.Title(), QString("Generator Load Profile"));
}

void tst_panRecommend::focusOnTheRecommendedList() {
    Fixture f;
    // Sends the event straight to the list, so the test depends neither on an active window nor on
    // where the focus really is.
    const auto focus = [&](Qt::FocusReason reason) {
        QFocusEvent in(QEvent::FocusIn, reason);
        QApplication::sendEvent(f.Avail(), &in);
    };
    focus(Qt::TabFocusReason); // before any run: nothing to report
    // No designer is set yet, so the visit must write no report and must not touch the export
    // switches.
    QCOMPARE(f.View()->toPlainText(), QString());
    QVERIFY(f.host.ExportEnabled());

    FillRun(f.designer);
    f.Run();
    focus(Qt::MouseFocusReason);
    QCOMPARE(f.Title(), QString("Generator Set Sizing"));
    QVERIFY(f.host.ExportEnabled());

    f.designer.chosen.clear();
    f.designer.rejected.clear();
    f.panel.ClearReport();
    // Both switches are turned on by hand, so that the check at the end can only pass if the visit
    // to the list turned them off.
    f.host.SetExportMenuEnabled(true);
    f.host.SetToolbarButtonEnabled("butExport", true);
    focus(Qt::ActiveWindowFocusReason); // the window coming back is no visit
    QCOMPARE(f.View()->toPlainText(), QString());
    // Arriving by keyboard or mouse counts as a visit and makes the report afresh; with both lists
    // empty this is the search-failure report.
    focus(Qt::TabFocusReason);
    QCOMPARE(f.Title(), QString("Search Failure Report"));
    QVERIFY(!f.host.ExportEnabled());
}

// A failure inside a handler reaches the diagnostic log, not the event loop.
void tst_panRecommend::handlerFailureIsLogged() {
    class Failing : public FakeDesigner {
    public:
        // Only reports on undersized gensets ask for this figure. The run itself therefore
        // succeeds, and the failure comes from the handler of the check box.
        double SetDeratedRatingRej(qint32) const override {
            throw CError(ObjectError(9), "CDesigner::SetDeratedRatingRej", "Index out of range.");
        }
    };
    Fixture f;
    Failing failing;
    FillRun(failing);
    f.panel.SetDesigner(&failing);
    f.panel.DisplayChosenSets();
    f.Check()->click();
    // ObjectError(9) adds 9 to the base -2147221504, which gives -2147221495. The log entry has
    // the source first, then the number and the description on a second line.
    QCOMPARE(PendingLogLines(),
             QStringList("CDesigner::SetDeratedRatingRej\r\n-2147221495 : Index out of range."));
}

void tst_panRecommend::resize() {
    Fixture f;
    f.panel.show();
    // (1500 - 120 - 100) twips = 1280 twips = 85.3 px; (3000 - 960 - 100) / 15 = 129.3 px.
    f.panel.resize(100, 200);
    // Fractions of a pixel are cut off: 85.3 becomes 85 and 129.3 becomes 129.
    QCOMPARE(f.View()->size(), QSize(85, 129));
    QCOMPARE(f.View()->pos(), QPoint(8, 64));
    // Less than the view's left + 100 twips wide, less than its top + 100 twips high.
    f.panel.resize(10, 60);
    // 10 px is 150 twips, less than 120 + 100, and 60 px is 900 twips, less than 960 + 100, so
    // neither side changes and no negative size arises.
    QCOMPARE(f.View()->size(), QSize(85, 129));
    f.panel.resize(10, 400);
    // Width and height are judged apart: the width is still too small and stays, while the height
    // becomes (6000 - 960 - 100) / 15 = 329.3, cut to 329.
    QCOMPARE(f.View()->size(), QSize(85, 329));
    f.panel.resize(300, 60);
    // Now the height is too small and stays at 329, and the width becomes (4500 - 120 - 100) / 15
    // = 285.3, cut to 285.
    QCOMPARE(f.View()->size(), QSize(285, 329));
}

void tst_panRecommend::reportLinesStayWholeInANarrowView_data() {
    QTest::addColumn<bool>("recommended");
    QTest::addColumn<bool>("undersized");
    QTest::addColumn<int>("report");
    QTest::newRow("genset sizing") << true << false << 0;
    QTest::newRow("load summary") << true << false << 1;
    QTest::newRow("undersized genset sizing") << false << true << 0;
    QTest::newRow("undersized load summary") << false << true << 1;
    QTest::newRow("search failure") << false << false << 0;
}

// The view is laid out at the printed page's text width, 12240 - 2 x 1440 twips = 624 px, whatever
// its own width: in the panel's size at the main window's smallest (610 x 446) no line breaks
// and the view scrolls sideways to the rest.
void tst_panRecommend::reportLinesStayWholeInANarrowView() {
    QFETCH(bool, recommended);
    QFETCH(bool, undersized);
    QFETCH(int, report);
    Fixture f;
    FillRun(f.designer);
    if (!recommended)
        f.designer.chosen.clear();
    f.panel.resize(610, 446);
    f.panel.show();
    // Chosen while the panel is still empty; the run below then starts with this type.
    Fixture::Choose(f.Reports(), report);
    f.Run();
    if (undersized)
        f.Check()->click();
    // Confirms that the view really is narrower than the page, without which the checks below
    // would prove nothing.
    QVERIFY(f.View()->viewport()->width() < 624);

    QTextDocument* doc = f.View()->document();
    int blocks = 0;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next(), ++blocks) {
        // Lays the block out; lineCount() says nothing useful before that.
        doc->documentLayout()->blockBoundingRect(block);
        QVERIFY2(block.layout()->lineCount() == 1, qPrintable(block.text()));
    }
    // Guards against an empty or nearly empty report, for which the loop would pass without
    // testing much.
    QVERIFY(blocks > 20);
    // The document's width includes its margin on both sides, so the margins are taken off before
    // comparing with the page.
    QCOMPARE(doc->textWidth() - 2 * doc->documentMargin(), 624.0);
    // Scroll bars are shown or hidden while events are handled, so pending ones are worked off
    // before looking.
    QCoreApplication::processEvents();
    QVERIFY(f.View()->horizontalScrollBar()->isVisible());
    // The end of the scroll range is the part of the document that does not fit, so the right edge
    // can just be reached.
    QCOMPARE(f.View()->horizontalScrollBar()->maximum(),
             int(std::ceil(doc->textWidth())) - f.View()->viewport()->width());

    // A view as wide as the page needs no scroll bar.
    f.panel.resize(700, 446);
    QCoreApplication::processEvents();
    QVERIFY(!f.View()->horizontalScrollBar()->isVisible());
}

// The site block's second numbers end on the decimal stop at 6307 twips and their units start at
// 6480, whatever their digits: a three-figure temperature sits about 3 px after "Ambient Temp.",
// as the stops give it and word processors show it, and never runs into the label.
void tst_panRecommend::valuesKeepApartFromTheirLabels_data() {
    QTest::addColumn<double>("ambTemp"); // degrees C
    QTest::addColumn<QString>("shown");
    QTest::newRow("104 F") << 40.0 << "104";
    QTest::newRow("68 F") << 20.0 << "68";
}

void tst_panRecommend::valuesKeepApartFromTheirLabels() {
    QFETCH(double, ambTemp);
    QFETCH(QString, shown);
    Fixture f;
    FillRun(f.designer);
    // Has to be set before the run, which writes the values into the report. 40 C is 40 * 1.8 + 32
    // = 104 F.
    f.host.pwrSys.SetAmbTemp(ambTemp);
    f.host.pwrSys.SetAltitude(152.4); // 500 ft
    f.panel.show();
    f.Run();
    QTextDocument* doc = f.View()->document();
    // x of the start and end of each of the line's TAB-separated segments.
    const auto columns = [&](const QString& label) {
        const QTextBlock block = doc->find(label).block();
        doc->documentLayout()->blockBoundingRect(block);
        const QTextLine line = block.layout()->lineAt(0);
        // The first segment starts at the left edge. Each TAB found then closes one segment and
        // opens the next, so a line with five TABs yields six starts and six ends.
        QList<double> starts{0};
        QList<double> ends;
        for (qsizetype i = 0; i < block.text().size(); ++i) {
            if (block.text()[i] != '\t')
                continue;
            ends << line.cursorToX(int(i));
            starts << line.cursorToX(int(i + 1));
        }
        ends << line.naturalTextWidth();
        return std::tuple{block.text(), starts, ends};
    };
    // Qt places text in 1/64 px.
    const auto near = [](double x, int twips) { return qAbs(x - twips / 15.0) < 0.1; };
    const auto [temp, tempStarts, tempEnds] = columns("Ambient Temp.");
    QCOMPARE(temp, "Frequency\t60\thertz\tAmbient Temp.\t" + shown + "\tF");
    // Segment 3 is the label, 4 the number and 5 the unit. The number may touch the label but must
    // not begin before the label ends.
    QVERIFY2(tempStarts[4] >= tempEnds[3], qPrintable(QString::number(tempStarts[4] - tempEnds[3])));
    // The number has no decimal point and therefore ends at the decimal stop, at 6307 / 15 = 420.5
    // px, whether it has two digits or three.
    QVERIFY2(near(tempEnds[4], 6307), qPrintable(QString::number(tempEnds[4] * 15)));
    QVERIFY2(near(tempStarts[5], 6480), qPrintable(QString::number(tempStarts[5] * 15)));
    const auto [alt, altStarts, altEnds] = columns("Altitude");
    QCOMPARE(alt, QString("LN / LL Voltage\t277/480\tvolts\tAltitude\t500\tfeet"));
    QVERIFY(altStarts[4] >= altEnds[3]);
    QVERIFY(near(altEnds[4], 6307));
    QVERIFY(near(altStarts[5], 6480));
}

void tst_panRecommend::exportSpec() {
    QTemporaryDir dir;
    const QString path = dir.filePath("north.aps");
    Fixture f;
    // Before any genset report.
    f.panel.ExportSpec(path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("[Project]\r\nprojectname=North wing\r\n[Fuel]\r\nfuel=<none>\r\n"
                                        "[Model No]\r\nmodel=<none>\r\n[Alternator]\r\nalternator=<none>\r\n"
                                        "[Voltage]\r\nvoltage=277/480\r\n[Frequency]\r\nfrequency=60\r\n"
                                        "[Phase]\r\nphase=3\r\n[Rise]\r\nrise=130\r\n"));
    // A QFile that is still open cannot be opened again, and the same object reads the second
    // export below.
    file.close();
    FillRun(f.designer);
    f.Run();
    f.panel.ExportSpec(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray exported = file.readAll();
    // The second export replaces the file and names the genset of the report on screen, DSL60.
    QVERIFY(exported.contains(
        "[Fuel]\r\nfuel=Diesel\r\n[Model No]\r\nmodel=DSL60\r\n[Alternator]\r\nalternator=AX224\r\n"));
    try {
        // The folder "gone" does not exist, so the file cannot be created. QFAIL leaves the test
        // and is reached only if nothing was thrown.
        f.panel.ExportSpec(dir.filePath("gone/north.aps"));
        QFAIL("no error raised");
    } catch (const CError& e) {
        QCOMPARE(e.Number(), 75);
        QCOMPARE(e.Source(), QString("panRecommend::ExportSpec"));
    }
}

void tst_panRecommend::saveReport() {
    QTemporaryDir dir;
    Fixture f;
    FillRun(f.designer);
    f.Run();
    // The builder's own text, to compare the saved file with.
    CReports& builder = const_cast<CReports&>(f.panel.Reports());
    const QString rtf = builder.CreateReport(0, false);
    // Puts exactly this text into the view, so the saved bytes can be compared with it one by one.
    f.View()->SetTextRTF(rtf);
    const QString path = dir.filePath("report.rtf");
    f.panel.SaveReport(path);
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    QCOMPARE(bytes, rtf.toLatin1());
    QTextDocument back;
    CRtfReader::Read(QString::fromLatin1(bytes), back);
    // The saved file must also read back to the same text, not only match byte for byte.
    QCOMPARE(back.toPlainText(), f.View()->toPlainText());
    saved.close();

    // An empty view saves an empty RTF document, replacing the file.
    f.panel.ClearReport();
    f.panel.SaveReport(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QString empty = QString::fromLatin1(saved.readAll());
    // Clearing the panel must not lead to a file of no bytes: what is written is still RTF, only
    // without text.
    QVERIFY(CRtfReader::IsRtf(empty));
    QTextDocument none;
    CRtfReader::Read(empty, none);
    QCOMPARE(none.toPlainText(), QString());

    try {
        f.panel.SaveReport(dir.filePath("gone/report.rtf"));
        QFAIL("no error raised");
    } catch (const CError& e) {
        QCOMPARE(e.Number(), 75);
        QCOMPARE(e.Source(), QString("panRecommend::SaveReport"));
    }
}

void tst_panRecommend::printToPdf() {
    const QString pdfToText = QStandardPaths::findExecutable("pdftotext");
    // The test reads the PDF through an outside tool and is skipped, not failed, where the tool is
    // missing.
    if (pdfToText.isEmpty())
        QSKIP("pdftotext is not installed");
    QTemporaryDir dir;
    Fixture f;
    // Enough steps for more than one page.
    for (int n = 2; n <= 14; ++n) {
        f.host.profile.AddLoadStep(QString("Step %1").arg(n), 20, 0);
        auto load = std::make_unique<CMiscLoad>();
        load->SetName(QString("Load %1").arg(n));
        load->SetRunningRealPower(1000 * n);
        f.host.profile.LoadStep(n).AddLoad(std::move(load));
    }
    FillRun(f.designer);
    // The load summary reads one figure for each step, so every array is stretched to 14 entries
    // by repeating its first value.
    for (FakeSet& s : f.designer.chosen)
        for (QVector<double>* v : {&s.voltDips, &s.freqDips, &s.thdA, &s.thdB, &s.thdC})
            v->fill(v->value(0), 14);
    f.Run();
    Fixture::Choose(f.Reports(), 1);
    const auto print = [&](const QString& name) {
        f.host.printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        f.host.printer->setOutputFormat(QPrinter::PdfFormat);
        f.host.printer->setOutputFileName(dir.filePath(name + ".pdf"));
        f.panel.PrintReport();
        // The PDF is complete only once the printer is destroyed, and the tool must not read it
        // earlier.
        f.host.printer.reset(); // ends the file
        QProcess p;
        // The "-" sends the extracted text to standard output, where it is collected below.
        p.start(pdfToText, {"-layout", dir.filePath(name + ".pdf"), "-"});
        p.waitForFinished(60000);
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    const QString whole = print("whole");
    // pdftotext ends each page with a form feed, so two of them mean at least two pages.
    QVERIFY(whole.count('\f') >= 2);
    // Word for word the view, with no page header or number of the printing's own.
    QCOMPARE(Words(whole), Words(f.View()->toPlainText()));

    QTextCursor cursor(f.View()->document());
    // Moves from the start of the document to the start of the third line, which selects the first
    // two lines. With a selection in the view only that part is printed.
    cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor, 2);
    f.View()->setTextCursor(cursor);
    QCOMPARE(Words(print("selection")), QStringList({"Ampello", "Generator", "Load", "Profile"}));
}

void tst_panRecommend::printFailures() {
    Fixture f;
    try {
        // The host has no printer yet, so CurrentPrinter() returns null and the panel must raise
        // error 482 under its own name.
        f.panel.PrintReport(); // no printer chosen
        QFAIL("no error raised");
    } catch (const CError& e) {
        QCOMPARE(e.Number(), 482);
        QCOMPARE(e.Source(), QString("panRecommend::PrintReport"));
    }
    QTemporaryDir dir;
    f.host.printer = std::make_unique<QPrinter>();
    f.host.printer->setOutputFormat(QPrinter::PdfFormat);
    f.host.printer->setOutputFileName(dir.filePath("gone/report.pdf"));
    // The output folder does not exist, so painting cannot begin and Qt prints this warning. It
    // has to be announced before the call, and the test fails if it never comes.
    QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
    QVERIFY_THROWS_EXCEPTION(CError, f.panel.PrintReport());
}

void tst_panRecommend::activeCtrl() {
    Fixture f;
    QWidget outside;
    f.panel.show();
    outside.show();
    QApplication::setActiveWindow(&f.panel);
    f.View()->setFocus();
    // Focus moves while events are handled, so the check is repeated until it holds or time runs
    // out. The cast gives both sides the same pointer type for the comparison.
    QTRY_COMPARE(f.panel.ActiveCtrl(), static_cast<QWidget*>(f.View()));
    QApplication::setActiveWindow(&outside);
    outside.setFocus();
    // With the focus in another window the panel has no active control, although its view held the
    // focus before.
    QTRY_COMPARE(f.panel.ActiveCtrl(), static_cast<QWidget*>(nullptr));
}

// The engine's arrays are read by step number; the panel hands the builder step 1 first.
void tst_panRecommend::adapterCopiesStepArrays() {
    // Numbers its steps from 1 to UBound(), so step n is element n - 1. An empty one has the
    // bounds 1 and 0, and a loop over them does not run.
    struct Steps {
        QVector<double> v;
        qint32 LBound() const { return 1; }
        qint32 UBound() const { return qint32(v.size()); }
        double operator()(qint32 n) const { return v.at(n - 1); }
    };
    struct Engine {
        Steps VoltageDips(qint32) const { return {{12.5, 7, 3}}; }
    };
    // Step 1, with 12.5, has to end up at index 0; reading from step 0 would shift every figure by
    // one.
    QCOMPARE(StepVector(Engine().VoltageDips(0)), QVector<double>({12.5, 7, 3}));
    // A vector already begins with step 1 at index 0 and must come through unchanged.
    QCOMPARE(StepVector(QVector<double>{1, 2}), QVector<double>({1, 2}));
    QCOMPARE(StepVector(Steps{}), QVector<double>());
}

QTEST_MAIN(tst_panRecommend)
#include "tst_panRecommend.moc"
