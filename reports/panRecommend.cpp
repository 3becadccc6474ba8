/*
 * Shows the results of a sizing run: two genset lists, a choice of report and a view that holds
 * the finished report. A selection copies the project, the power system and that genset's figures
 * into one shared report builder, and the RTF it returns goes to the view. The spec export reads
 * the same builder, so the report made last decides which genset is exported. List and check box
 * clicks run through Handle, which logs errors, whereas printing, saving and exporting let theirs
 * reach the caller.
 */
#include "panRecommend.h"

#include "CError.h"
#include "CProject.h"
#include "CPwrSys.h"
#include "CReportView.h"
#include "CReports.h"
#include "IDesignerResults.h"
#include "IRecommendHost.h"
#include "mdlConvert.h"
#include "mdlFormat.h"
#include "mdlLog.h"
#include "mdlSpecExport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <algorithm>
#include <cmath>

namespace {

// Layout figures are in twips, 1440 to the inch, so 15 to the pixel fixes the scale at 96 pixels
// per inch.
constexpr double kTwipsPerPixel = 15.0;

// Rounds to the nearest pixel: 2220 twips give 148, and 8900 give 593 from 593.33.
int Pixels(int twips) {
    return static_cast<int>(std::lround(twips / kTwipsPerPixel));
}

void Place(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(Pixels(left), Pixels(top), Pixels(width), Pixels(height));
}

// Has to equal the key under which the host looks up its toolbar button.
const QString kExportButton = QStringLiteral("butExport");

// The report view's top, and the notice of rows left out that takes the top of its place.
constexpr int kViewTop = 960;
// Also the height the view gives up while the notice shows: 28 pixels.
constexpr int kNoticeHeight = 420;

// A caption whose box is smaller than the face needs (a check box's mark is taller than its
// design height) grows to fit, about the same centre line.
void FitCaption(QWidget* w) {
    // Call it once the text is set, because the size hint depends on it. A box at top 17 with
    // height 15 has its centre at 24; grown to 21 it moves to top 14 and stays in line with the
    // list beside it. Extra width goes to the right only.
    const QSize needs = w->sizeHint();
    QRect r = w->geometry();
    const int centre = r.top() + r.height() / 2;
    r.setWidth(std::max(r.width(), needs.width()));
    r.setHeight(std::max(r.height(), needs.height()));
    r.moveTop(centre - r.height() / 2);
    w->setGeometry(r);
}

} // namespace

// The child widgets get the panel as parent, so Qt deletes them with it; the builder is owned by
// the unique pointer. The host is only referred to and must outlive the panel.
panRecommend::panRecommend(IRecommendHost& host, QWidget* parent)
    : QWidget(parent), m_host(host), m_Reports(std::make_unique<CReports>()),
      lblRecommendGensets(new QLabel(this)), cboAvailGensets(new QComboBox(this)),
      chkRejectedGensets(new QCheckBox(this)), cboRejectedGensets(new QComboBox(this)),
      lblAvailReports(new QLabel(this)), cboAvailReports(new QComboBox(this)),
      lblLeftOutRows(new QLabel(this)), rtfRecommend(new CReportView(this)) {
    lblRecommendGensets->setObjectName(QStringLiteral("lblRecommendGensets"));
    cboAvailGensets->setObjectName(QStringLiteral("cboAvailGensets"));
    chkRejectedGensets->setObjectName(QStringLiteral("chkRejectedGensets"));
    cboRejectedGensets->setObjectName(QStringLiteral("cboRejectedGensets"));
    lblAvailReports->setObjectName(QStringLiteral("lblAvailReports"));
    cboAvailReports->setObjectName(QStringLiteral("cboAvailReports"));
    lblLeftOutRows->setObjectName(QStringLiteral("lblLeftOutRows"));
    rtfRecommend->setObjectName(QStringLiteral("rtfRecommend"));

    resize(Pixels(kDesignWidth), Pixels(kDesignHeight));
    Place(lblRecommendGensets, 210, 255, 1800, 225);
    Place(cboAvailGensets, 2100, 210, 2220, 315);
    Place(chkRejectedGensets, 4920, 255, 1800, 225);
    Place(cboRejectedGensets, 6810, 210, 2220, 315);
    Place(lblAvailReports, 210, 615, 1800, 225);
    Place(cboAvailReports, 2100, 570, 2220, 315);
    Place(rtfRecommend, 120, kViewTop, 8900, 4590);
    // Shares the view's left and top. It starts hidden, and PlaceReportView moves the view down
    // when it is shown.
    Place(lblLeftOutRows, 120, kViewTop, 8900, kNoticeHeight);
    lblLeftOutRows->setWordWrap(true);
    lblLeftOutRows->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lblLeftOutRows->hide();

    lblRecommendGensets->setText(QStringLiteral("Recommended Gensets"));
    chkRejectedGensets->setText(QStringLiteral("Undersized Gensets"));
    lblAvailReports->setText(QStringLiteral("Available Reports"));
    for (QWidget* caption :
         std::initializer_list<QWidget*>{lblRecommendGensets, chkRejectedGensets, lblAvailReports})
        FitCaption(caption);
    cboAvailReports->clear();
    // The report kind travels as item data, which the show methods read back, so the wording and
    // order of the entries can change without touching them.
    cboAvailReports->addItem(QStringLiteral("Genset Sizing"), CReports::kGensetSizing);
    cboAvailReports->addItem(QStringLiteral("Load Summary"), CReports::kLoadSummary);
    cboAvailReports->setCurrentIndex(0);

    cboAvailGensets->clear();
    cboRejectedGensets->clear();
    chkRejectedGensets->setChecked(false);
    cboRejectedGensets->setEnabled(false);

    // Only a user's choice raises these; where the panel selects an item itself it runs the
    // handler directly, as a click would.
    connect(cboAvailGensets, &QComboBox::activated, this,
            [this] { Handle([this] { AvailGensetsClick(); }); });
    connect(cboRejectedGensets, &QComboBox::activated, this,
            [this] { Handle([this] { RejectedGensetsClick(); }); });
    connect(cboAvailReports, &QComboBox::activated, this,
            [this] { Handle([this] { AvailReportsClick(); }); });
    // clicked, unlike toggled, is not raised by setChecked, which lets ClearReport remove the mark
    // without a report being made.
    connect(chkRejectedGensets, &QCheckBox::clicked, this,
            [this] { Handle([this] { RejectedGensetsCheckClick(); }); });
    // Focus events go to the list and not to the panel, so a filter is needed to notice a visit to
    // it.
    cboAvailGensets->installEventFilter(this);
}

// Defined where CReports is a complete type, which the unique pointer needs in order to delete it.
panRecommend::~panRecommend() = default;

QSize panRecommend::minimumSizeHint() const {
    // Layouts take this as the floor, which keeps the controls at their fixed design positions
    // inside the panel.
    return {Pixels(kDesignWidth), Pixels(kDesignHeight)};
}

// Null when nothing has the focus or when it lies outside the panel.
QWidget* panRecommend::ActiveCtrl() const {
    QWidget* focused = QApplication::focusWidget();
    return focused && isAncestorOf(focused) ? focused : nullptr;
}

// Shows a fresh run: empties the panel, fills both lists, then opens the first recommended genset
// or, with none, the no-match report. Entries are added in engine order, so a list index doubles
// as the position the engine expects; sorting a list would break that. Raises error 91 when no
// results are set.
void panRecommend::DisplayChosenSets() {
    if (!m_oDesigner)
        throw CError(91, QStringLiteral("panRecommend::DisplayChosenSets"),
                     QStringLiteral("Object variable or With block variable not set"));
    const IDesignerResults& d = *m_oDesigner;
    const qint32 numChosen = d.NumChosenSets();
    const qint32 numRejected = d.NumRejectedSets();
    ClearReport();
    for (qint32 i = 0; i < numRejected; ++i)
        cboRejectedGensets->addItem(d.SetModelNumRej(i) + QStringLiteral(" (") + d.SetAltNumRej(i) +
                                    QStringLiteral(")"));
    // A filled list selects nothing until a genset is chosen.
    cboRejectedGensets->setCurrentIndex(-1);
    for (qint32 i = 0; i < numChosen; ++i)
        cboAvailGensets->addItem(d.SetModelNum(i) + QStringLiteral(" (") + d.SetAltNum(i) +
                                 QStringLiteral(")"));
    // Needed because QComboBox makes the first item added to an empty list current by itself.
    cboAvailGensets->setCurrentIndex(-1);
    // Done before the branch below, so the notice appears whether or not a genset was found.
    ShowLeftOutRows();
    if (numChosen == 0) {
        NoMatchHandling();
        return;
    }
    cboAvailGensets->setCurrentIndex(0);
    // Through Handle, so a failing report is logged and the filled lists stay usable.
    Handle([this] { AvailGensetsClick(); });
}

void panRecommend::ExportSpec(const QString& sExportFileName) {
    ExportSpecFile(sExportFileName, m_host.Project(), m_host.PowerSystem(), *m_Reports,
                   QStringLiteral("panRecommend::ExportSpec"));
}

void panRecommend::PrintReport() {
    const QString source = QStringLiteral("panRecommend::PrintReport");
    // Asked of the host at each print, so a printer chosen since the last one is used.
    QPrinter* printer = m_host.CurrentPrinter();
    if (!printer)
        throw CError(482, source, QStringLiteral("Printer error"));
    rtfRecommend->Print(*printer, source);
}

void panRecommend::SaveReport(const QString& sFileName) {
    rtfRecommend->SaveFile(sFileName, QStringLiteral("panRecommend::SaveReport"));
}

// Leaves the choice of report alone, so it carries over to the next run. The values in the builder
// stay as well.
void panRecommend::ClearReport() {
    // Not a click: no report is shown.
    chkRejectedGensets->setChecked(false);
    // Set by hand, since unchecking the box in code does not run its click handler.
    cboRejectedGensets->setEnabled(false);
    cboAvailGensets->setEnabled(true);
    cboAvailGensets->clear();
    cboRejectedGensets->clear();
    rtfRecommend->SetText(QString());
    lblLeftOutRows->hide();
    lblLeftOutRows->clear();
    // Comes after the hide, because the place depends on whether the notice is shown.
    PlaceReportView();
}

// Needs results to be set, which DisplayChosenSets has checked before calling.
void panRecommend::ShowLeftOutRows() {
    const qint32 count = m_oDesigner->NumLeftOutRows();
    if (count <= 0) {
        lblLeftOutRows->hide();
        lblLeftOutRows->clear();
    } else {
        // Without it, a catalogue fault reads as gensets that miss the limits.
        const QString rows =
            count == 1
                ? QStringLiteral("1 catalogue row could not be judged and was")
                : QStringLiteral("%1 catalogue rows could not be judged and were").arg(FormatFixed(count, 0));
        lblLeftOutRows->setText(rows + QStringLiteral(" left out of the sizing. First reason: ") +
                                m_oDesigner->FirstLeftOutReason());
        lblLeftOutRows->show();
    }
    PlaceReportView();
}

// Moves the view's top and keeps its bottom edge. At the design size, showing the notice takes the
// top from 64 to 92 pixels and the height from 306 to 278; hiding it reverses that. Calling it
// again without a change alters nothing.
void panRecommend::PlaceReportView() {
    // isVisibleTo tells whether the notice would show if the panel did. isVisible would be false
    // while the panel itself is still hidden.
    const int top = Pixels(lblLeftOutRows->isVisibleTo(this) ? kViewTop + kNoticeHeight : kViewTop);
    const QRect view = rtfRecommend->geometry();
    rtfRecommend->setGeometry(view.left(), top, view.width(), std::max(0, view.height() + view.top() - top));
    lblLeftOutRows->resize(rtfRecommend->width(), lblLeftOutRows->height());
}

void panRecommend::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The view keeps its left and top and fills the panel less 100 twips to the right and below;
    // a panel too small for that leaves that size alone.
    const QRect view = rtfRecommend->geometry();
    const double margin = 100 / kTwipsPerPixel;
    // Left and top come from the view itself, so the strip taken by a notice is already allowed
    // for. The margin is 6.67 pixels and rounding comes last: a panel 1000 wide with the view at 8
    // gives a width of 985.
    const double dWidth = width() - view.left() - margin;
    const double dHeight = height() - view.top() - margin;
    rtfRecommend->resize(dWidth >= 0 ? static_cast<int>(std::lround(dWidth)) : view.width(),
                         dHeight >= 0 ? static_cast<int>(std::lround(dHeight)) : view.height());
    lblLeftOutRows->resize(rtfRecommend->width(), lblLeftOutRows->height());
}

// NoMatchHandling returns at once when there are recommended gensets, so a visit only has an
// effect after a run that found none. The event is passed on, and the list still handles its own
// focus.
bool panRecommend::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cboAvailGensets && event->type() == QEvent::FocusIn) {
        // Focus that comes back with the window or from the list's own popup is no new visit.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            Handle([this] { NoMatchHandling(); });
    }
    return QWidget::eventFilter(watched, event);
}

// Copies what does not depend on the genset, and each report path calls it first. The host is read
// again every time, so edits to the project show in the next report. Needs m_oDesigner, which the
// click handlers and NoMatchHandling test beforehand.
void panRecommend::LoadProjectData() {
    const CProject& project = m_host.Project();
    const CPwrSys& pwrSys = m_host.PowerSystem();
    const IDesignerResults& d = *m_oDesigner;
    CReports& r = *m_Reports;
    r.SetProjectName(project.ProjName());
    r.SetCustomer(project.Customer());
    r.SetUserName(project.UserName());
    r.SetParallelSets(pwrSys.GensetsInParallel());
    r.SetLLVoltage(pwrSys.Voltage());
    r.SetConnCode(pwrSys.ConnectCode());
    r.SetPhases(pwrSys.Phases());
    r.SetFrequency(pwrSys.Freq());
    r.SetAltRise(pwrSys.RiseDutyCode());
    // Read once, so the unit flag and the two converted figures agree. Without metric units, 25
    // degrees is passed as 77 and 100 metres as about 328 feet.
    const bool metric = m_host.IsMetric();
    r.SetMetricUnits(metric);
    r.SetAmbTemp(metric ? pwrSys.AmbTemp() : CelsiusToFahrenheit(pwrSys.AmbTemp()));
    r.SetAltitude(metric ? pwrSys.Altitude() : MetersToFeet(pwrSys.Altitude()));
    r.SetTotalRunKW(d.TotalRunningKW());
    r.SetPeakStartingKVA(d.PeakStartingKVA());
    // The macro has to expand to a string literal, or QStringLiteral does not compile.
    r.SetProgVersion(QStringLiteral(AMPELLO_PROG_VERSION));
    r.SetCreatedDate(project.Created());
    r.SetModifiedDate(project.LastModified());
    r.SetAllowedFreqDip(pwrSys.MaxFreqDip());
    r.SetAllowedVTHD(pwrSys.MaxHarmonics());
    r.SetFreqDipEnabled(pwrSys.MaxFreqDipEnabled());
    r.SetVTHDEnabled(pwrSys.MaxHarmonicsEnabled());
    r.SetDBVersion(d.DatabaseVersion());
    r.SetBrandLabel(m_host.BrandLabel());
    // Passed as a pointer: the profile stays the host's and has to exist for as long as the
    // builder reads it.
    r.SetLoadProfile(&m_host.LoadProfile());
}

// Needs a selected entry, because the index goes to the engine unchecked; both callers rule out -1
// first.
void panRecommend::ShowChosenSetReport() {
    LoadProjectData();
    const IDesignerResults& d = *m_oDesigner;
    const qint32 i = cboAvailGensets->currentIndex();
    CReports& r = *m_Reports;
    r.SetModelNum(d.SetModelNum(i));
    r.SetAlternatorNum(d.SetAltNum(i));
    r.SetEngineNum(d.SetEngineNum(i));
    r.SetFuel(d.SetFuelType(i));
    r.SetAvailKVA35(d.SetStartKVA35(i));
    r.SetRatedKW(d.SetNominalRating(i));
    r.SetDeratedKW(d.SetDeratedRating(i));
    r.SetMaxVoltDip(d.MaxStepVoltDip(i));
    r.SetMaxFreqDip(d.MaxStepFreqDip(i));
    r.SetMaxVTHD(d.MaxStepVTHD(i));
    r.SetStepVoltDips(d.VoltageDips(i));
    r.SetStepFreqDips(d.FreqDips(i));
    r.SetStepVTHDs_A(d.StepVTHD_A(i));
    r.SetStepVTHDs_B(d.StepVTHD_B(i));
    r.SetStepVTHDs_C(d.StepVTHD_C(i));
    r.SetFreqDipAvailable(d.FreqDipAvail(i));
    r.SetCalcVTHD(d.VTHD_CalcsValid());
    rtfRecommend->SetTextRTF(r.CreateReport(cboAvailReports->currentData().toInt(), false));
}

// Has to set every value its counterpart sets, since the builder is shared: a setter missing here
// would leave the figure of the genset shown before. The index belongs to the undersized list and
// fits only the members that read that list.
void panRecommend::ShowRejectedSetReport() {
    LoadProjectData();
    const IDesignerResults& d = *m_oDesigner;
    const qint32 i = cboRejectedGensets->currentIndex();
    CReports& r = *m_Reports;
    r.SetModelNum(d.SetModelNumRej(i));
    r.SetAlternatorNum(d.SetAltNumRej(i));
    r.SetEngineNum(d.SetEngineNumRej(i));
    r.SetFuel(d.SetFuelTypeRej(i));
    r.SetAvailKVA35(d.SetStartKVA35Rej(i));
    r.SetRatedKW(d.SetNominalRatingRej(i));
    r.SetDeratedKW(d.SetDeratedRatingRej(i));
    r.SetMaxVoltDip(d.MaxStepVoltDipRej(i));
    r.SetMaxFreqDip(d.MaxStepFreqDipRej(i));
    r.SetMaxVTHD(d.MaxStepVTHDRej(i));
    r.SetStepVoltDips(d.VoltageDipsRej(i));
    r.SetStepFreqDips(d.FreqDipsRej(i));
    r.SetStepVTHDs_A(d.StepVTHD_A_Rej(i));
    r.SetStepVTHDs_B(d.StepVTHD_B_Rej(i));
    r.SetStepVTHDs_C(d.StepVTHD_C_Rej(i));
    r.SetFreqDipAvailable(d.FreqDipAvailRej(i));
    r.SetCalcVTHD(d.VTHD_CalcsValid());
    r.SetRejectionReason(d.RejectionReason(i));
    rtfRecommend->SetTextRTF(r.CreateReport(cboAvailReports->currentData().toInt(), true));
}

// Acts only after a run without a recommended genset, so callers need not test for that
// themselves.
void panRecommend::NoMatchHandling() {
    // Before the first run there is no result to speak of.
    if (!m_oDesigner || m_oDesigner->NumChosenSets() > 0)
        return;
    // Switched off before the report is built, so export stays off even if building it fails.
    SetExportEnabled(false);
    try {
        LoadProjectData();
        rtfRecommend->SetTextRTF(m_Reports->CreateNoMatchReport());
    } catch (const CError& error) {
        // The search-failure report has no error tail of its own: log it like the others and
        // show nothing rather than an earlier run's report.
        CReports::LogReportFailure(error);
        rtfRecommend->SetText(QString());
    }
}

// The one place that changes either, which keeps the menu item and the toolbar button in step
// within the panel.
void panRecommend::SetExportEnabled(bool bEnabled) {
    m_host.SetExportMenuEnabled(bEnabled);
    m_host.SetToolbarButtonEnabled(kExportButton, bEnabled);
}

// No results or no selection is an ordinary state here: nothing happens and the view keeps its
// content.
void panRecommend::AvailGensetsClick() {
    if (m_oDesigner && cboAvailGensets->currentIndex() >= 0 && cboAvailReports->currentIndex() >= 0)
        ShowChosenSetReport();
}

void panRecommend::RejectedGensetsClick() {
    if (m_oDesigner && cboRejectedGensets->currentIndex() >= 0)
        ShowRejectedSetReport();
}

// Both lists can hold a selection at once, so the check box decides which genset the newly chosen
// report is about.
void panRecommend::AvailReportsClick() {
    if (!m_oDesigner)
        return;
    if (chkRejectedGensets->isChecked()) {
        if (cboRejectedGensets->currentIndex() >= 0)
            ShowRejectedSetReport();
    } else if (cboAvailGensets->currentIndex() >= 0) {
        ShowChosenSetReport();
    }
}

void panRecommend::RejectedGensetsCheckClick() {
    if (chkRejectedGensets->isChecked()) {
        cboRejectedGensets->setEnabled(true);
        cboAvailGensets->setEnabled(false);
        // With no undersized gensets the lists still swap, but the view and the export state stay
        // as they were.
        if (cboRejectedGensets->count() == 0)
            return;
        // Undoes the switch-off in NoMatchHandling: after a run with no recommendation, an
        // undersized genset can still be exported.
        SetExportEnabled(true);
        cboRejectedGensets->setCurrentIndex(0);
        RejectedGensetsClick();
    } else {
        cboRejectedGensets->setEnabled(false);
        cboAvailGensets->setEnabled(true);
        // At most one of these two calls shows a report. With recommended gensets the first
        // returns at once and the second shows the one selected before; with none, the first shows
        // the no-match report and the second finds no selection.
        NoMatchHandling();
        AvailReportsClick();
    }
}

// Qt does not support exceptions passing through its signal and event delivery, so they end here
// as log entries. CError comes first to get the report log's own form; an exception of neither
// type still passes through.
void panRecommend::Handle(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const CError& error) {
        CReports::LogReportFailure(error);
    } catch (const std::exception& error) {
        LogMessageQuietly(QString::fromLocal8Bit(error.what()));
    }
}
