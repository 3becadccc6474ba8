/*
 * Builds the generator sizing, load summary and search failure reports as RTF text, using data
 * held in the object and an RTF library reached through document handles. MakeDocument gives the
 * reports a shared frame: it opens a document, writes the title, runs the report's own body, adds
 * the informational section, then copies the bytes out and ends the document. Fonts, paragraph
 * flags and tab stops stay in force from one call to the next, so the section writers depend on
 * their order. In the sizing and load summary builds, a CError that is not passed over on the way
 * is logged and turned into an empty string.
 */
#include "CReports.h"

#include "CError.h"
#include "CLoadProfile.h"
#include "CMtrLoad.h"
#include "CRtfWriter.h"
#include "mdlAnsiText.h"
#include "mdlFormat.h"
#include "mdlLog.h"
#include "mdlResources.h"

#include <cmath>

namespace {

const QString kCRLF = QStringLiteral("\r\n");
const QString kTab = QStringLiteral("\t");

// Indexed by the duty code given to SetAltRise, so the order is part of the meaning: code 2 gives
// 125.
constexpr qint32 kRiseDegrees[] = {80, 105, 125, 130, 150};

// Rejection reasons in the order the report states them.
struct Reason {
    // One bit of m_lRejectionReason. The table's order, not the bit's value, decides where the
    // sentence appears.
    qint32 bit;
    const char* sentence;
};
constexpr Reason kReasons[] = {
    {0x001, "The engine does not have enough starting power."},
    {0x010, "The alternator does not have enough kVA to start at least one load step."},
    {0x002, "The genset rating has been exceeded."},
    {0x004, "At least one phase of the alternator is overloaded."},
    {0x008, "The user specified max. loading was exceeded."},
    {0x020, "The allowed VTHD on at least one phase was exceeded."},
    {0x200, "The allowed voltage dip was exceeded on at least one load step."},
    {0x080, "The allowed frequency dip was exceeded on at least one load step."},
    {0x100, "At least one load step exceeded the genset's one step load capability."},
};

QString Whole(qint32 n) {
    return FormatFixed(static_cast<double>(n), 0);
}

// a / b, raising the platform's errors where the division has no value.
double Quotient(double a, double b, const QString& source) {
    if (b == 0)
        throw CError::DivisionByZero(source);
    const double q = a / b;
    if (!std::isfinite(q))
        throw CError::Overflow(source);
    return q;
}

QString DateAndTime(const QDateTime& when) {
    return FormatLongDate(when) + QStringLiteral("; ") + FormatLongTime(when);
}

// Ends a document the build leaves behind after a failure.
class DocumentGuard {
public:
    DocumentGuard(IRtfLibrary& rtf, qint32 doc) : m_rtf(rtf), m_doc(doc) {}
    // Runs while a CError may already be on its way out, when a second exception leaving the
    // destructor would end the program. A handle of 0 means there is nothing left to end.
    ~DocumentGuard() {
        if (m_doc == 0)
            return;
        try {
            m_rtf.RcgEndDoc(m_doc);
        } catch (...) {
            // The build's own failure is the one reported.
        }
    }
    // Ends the document on the normal path, where a failure should reach the caller. The handle is
    // cleared before the call, so if RcgEndDoc throws, the destructor does not end the same
    // document a second time.
    void End() {
        const qint32 doc = m_doc;
        m_doc = 0;
        m_rtf.RcgEndDoc(doc);
    }
    DocumentGuard(const DocumentGuard&) = delete;
    DocumentGuard& operator=(const DocumentGuard&) = delete;

private:
    IRtfLibrary& m_rtf;
    qint32 m_doc;
};

// Runs one step of a build that goes on past failures: a failing step is skipped.
void Attempt(const std::function<void()>& step) {
    // Only CError is swallowed; other exceptions, such as running out of memory, still leave.
    // Calls the step made before it failed are not undone.
    try {
        step();
    } catch (const CError&) {
    }
}

// Entry n (1-based) of a per-step array.
double StepValue(const QVector<double>& values, qint32 n, const QString& source) {
    // Steps count from 1 and the vector from 0, so step 1 reads entry 0. Step 0, which the grand
    // total asks for when the profile has no steps, is refused here, as is a step past the end of
    // a short array.
    if (n < 1 || n > values.size())
        throw CError::SubscriptOutOfRange(source);
    return values[n - 1];
}

// An empty buffer counts as blank, so MakeDocument treats a document of no length like one whose
// text was never copied.
bool IsBlank(const QByteArray& bytes) {
    for (const char byte : bytes) {
        if (byte != ' ')
            return false;
    }
    return true;
}

QString Kilo(double value) {
    return FormatFixed(value / 1000, 2);
}

} // namespace

// Takes ownership of the library. A null library is replaced by a CRtfWriter and an empty clock by
// the system time, so later code uses both without testing them.
CReports::CReports(std::unique_ptr<IRtfLibrary> library, Clock clock)
    : m_rtf(library ? std::move(library) : std::make_unique<CRtfWriter>()),
      m_clock(clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTime(); })) {}

CReports::~CReports() = default;

void CReports::SetFuel(qint32 fuelCode) {
    // Codes 1 to 4 map to resource strings 145 to 148; other codes read "Unknown".
    m_sFuel = (fuelCode >= 1 && fuelCode <= 4) ? LoadResString(144 + fuelCode) : QStringLiteral("Unknown");
}

void CReports::SetAltRise(qint32 riseDutyCode) {
    // The range test guards the array lookup. A code outside 0 to 4 leaves 0, which the sizing
    // report then prints as the rise.
    m_lAltRise = (riseDutyCode >= 0 && riseDutyCode <= 4) ? kRiseDegrees[riseDutyCode] : 0;
}

// An unknown type yields a plain sentence, not RTF and not an empty string, so a caller testing
// only for empty text will take it for a report.
QString CReports::CreateReport(qint32 RptType, bool bUndersized) {
    switch (RptType) {
    case kGensetSizing:
        return BuildSizingReport(bUndersized);
    case kLoadSummary:
        return BuildLoadSummaryReport(bUndersized);
    default:
        return QStringLiteral("DEBUG: Unknown report type. (CReports::CreateReport)");
    }
}

QString CReports::CreateNoMatchReport() {
    return BuildNoMatchReport();
}

void CReports::LogReportFailure(const CError& error) {
    try {
        // Two lines: the source, then number and description, as in
        // "CReports::BuildLoadSummaryReport" followed by "91 : Object variable or With block
        // variable not set".
        LogMessageQuietly(error.Source() + kCRLF + Whole(error.Number()) + QStringLiteral(" : ") +
                          error.Description());
    } catch (...) {
        // Making the message can only fail for want of memory; the log is best effort.
    }
}

QString CReports::FormatRatio(double a, double b) {
    if (b == 0)
        return QStringLiteral("?.??");
    const double q = a / b;
    if (!std::isfinite(q))
        return QStringLiteral("?.??");
    return FormatFixed(q, 2);
}

// The flag comes as a pointer because body may set it while it runs; its value is read only after
// body returns. A null pointer means that no failure is passed over. If the library gives no
// document, the result is an empty string with no error raised and nothing logged.
QString CReports::MakeDocument(const QString& title, const std::function<void(qint32)>& body,
                               const bool* pResumeNext) {
    const qint32 doc = m_rtf->RcgNewDoc();
    if (doc == 0)
        return QString();
    DocumentGuard guard(*m_rtf, doc);
    m_rtf->RcgSetFlags(doc, -1, 1);
    m_rtf->RcgInitSect(doc);
    m_rtf->RcgBeginSectText(doc);
    // Title formatting stays on until WriteProjectSection switches to body paragraphs, so a body
    // has to begin with that section.
    m_rtf->RcgParaFlags(doc, IRtfLibrary::kParaTitle);
    WriteTitleBlock(doc, title);
    body(doc);
    const bool resumeNext = pResumeNext && *pResumeNext;
    // The section is attempted as a whole: after a failing call the rest of its rows are missing,
    // but the text already written is kept.
    if (resumeNext)
        Attempt([&] { WriteInfoSection(doc); });
    else
        WriteInfoSection(doc);
    // Without the data there is no text to keep, so a failure here always ends the build.
    qint32 length = 0;
    const qint32 data = m_rtf->RcgGetData(doc, &length);
    // Filled with spaces so that IsBlank can tell afterwards whether text was copied in. A
    // negative length is taken as 0, since it cannot size a buffer.
    QByteArray buffer(std::max<qint32>(length, 0), ' ');
    try {
        m_rtf->RcgHandleToStr(buffer, length, data);
    } catch (const CError&) {
        // Passed over only when text was copied: a report of blanks would pass for a success.
        if (!resumeNext || IsBlank(buffer))
            throw;
    }
    try {
        // Ended explicitly, because the guard's destructor would hide a failure. When failures are
        // being passed over, the text is already in buffer and is still returned.
        guard.End();
    } catch (const CError&) {
        if (!resumeNext)
            throw;
    }
    QString report;
    report.reserve(buffer.size());
    // The bytes are code page 1252, not Latin-1. The cast keeps bytes from 0x80 up from turning
    // negative where char is signed.
    for (const char byte : buffer)
        report += QChar(FromCodePage1252(static_cast<unsigned char>(byte)));
    return report;
}

QString CReports::BuildSizingReport(bool bUndersized) {
    // The name is carried into errors raised by Quotient, so the log tells the two variants apart
    // although they share this code.
    const QString source = bUndersized ? QStringLiteral("CReports::BuildUndersizedSizingReport")
                                       : QStringLiteral("CReports::BuildSizingReport");
    try {
        return MakeDocument(bUndersized ? QStringLiteral("Undersized Generator Set")
                                        : QStringLiteral("Generator Set Sizing"),
                            [&](qint32 doc) {
                                WriteProjectSection(doc);
                                WriteGensetSection(doc);
                                WriteHeading(doc, QStringLiteral("Performance Summary"));
                                // Must come before the performance block, which sets its own tab
                                // stops but no font and goes on in the body font chosen here.
                                WriteSiteBlock(doc);
                                WritePerformanceBlock(doc, source);
                                if (bUndersized)
                                    WriteRejectionSection(doc);
                            });
    } catch (const CError& error) {
        LogReportFailure(error);
        return QString();
    }
}

QString CReports::BuildLoadSummaryReport(bool bUndersized) {
    const QString source = bUndersized ? QStringLiteral("CReports::BuildUndersizedLoadSummaryReport")
                                       : QStringLiteral("CReports::BuildLoadSummaryReport");
    // Only the recommended genset's summary runs on past a failure once its Grand Totals
    // distortion cell is begun; the undersized one ends there like anywhere else.
    bool resumeNext = false;
    try {
        return MakeDocument(
            bUndersized ? QStringLiteral("Undersized Generator Load Profile")
                        : QStringLiteral("Generator Load Profile"),
            [&](qint32 doc) { WriteLoadProfileSection(doc, source, bUndersized ? nullptr : &resumeNext); },
            &resumeNext);
    } catch (const CError& error) {
        LogReportFailure(error);
        return QString();
    }
}

QString CReports::BuildNoMatchReport() {
    // There is no catch here, so a CError in this report reaches the caller instead of becoming an
    // empty string and a log entry. No resume flag is passed either, so the first failure ends the
    // build.
    return MakeDocument(QStringLiteral("Search Failure Report"), [&](qint32 doc) {
        WriteProjectSection(doc);
        WriteHeading(doc, QStringLiteral("Suggestions"));
        BodyFont(doc);
        m_rtf->RcgInsertText(doc, LoadResString(850) + kCRLF);
        ValueStyle(doc);
        // Strings 851 to 855 become the suggestions numbered (1) to (5); string 850 is the bold
        // line introducing them.
        for (int n = 1; n <= 5; ++n)
            m_rtf->RcgInsertText(doc, QStringLiteral("(") + Whole(n) + QStringLiteral(") ") +
                                          LoadResString(850 + n) + kCRLF);
    });
}

void CReports::TitleFont(qint32 doc) {
    m_rtf->RcgTextFont(doc, QStringLiteral("Arial"), 20, IRtfLibrary::kStyleBold | IRtfLibrary::kStyleItalic,
                       true);
}

void CReports::HeadingFont(qint32 doc) {
    m_rtf->RcgTextFont(doc, QStringLiteral("Arial"), 14, IRtfLibrary::kStyleBold | IRtfLibrary::kStyleItalic,
                       true);
}

void CReports::BodyFont(qint32 doc) {
    m_rtf->RcgTextFont(doc, QStringLiteral("Times New Roman"), 12, IRtfLibrary::kStyleBold, true);
    // Title and heading fonts switch italic on, and asking for bold alone would not clear it. The
    // empty face and size 0 ask for no change to either.
    m_rtf->RcgTextFont(doc, QString(), 0, IRtfLibrary::kStyleItalic, false);
}

void CReports::LabelStyle(qint32 doc) {
    m_rtf->RcgTextFont(doc, QString(), 0, IRtfLibrary::kStyleBold, true);
}

void CReports::ValueStyle(qint32 doc) {
    m_rtf->RcgTextFont(doc, QString(), 0, IRtfLibrary::kStyleBold, false);
}

// Sets bold on for the label and off for the value, so it does not matter which style was in force
// before. Tabs and line ends belong to the caller's strings: a value ending in a tab lets the next
// Row continue on the same line.
void CReports::Row(qint32 doc, const QString& label, const QString& value) {
    LabelStyle(doc);
    m_rtf->RcgInsertText(doc, label);
    ValueStyle(doc);
    m_rtf->RcgInsertText(doc, value);
}

void CReports::WriteTitleBlock(qint32 doc, const QString& title) {
    TitleFont(doc);
    m_rtf->RcgInsertText(doc, LoadBrandString(BrandText::Product, m_lBrandLabel) + kCRLF);
    m_rtf->RcgInsertText(doc, title + kCRLF + kCRLF);
}

void CReports::WriteHeading(qint32 doc, const QString& heading) {
    WriteSectionRule(doc);
    HeadingFont(doc);
    m_rtf->RcgInsertText(doc, heading + kCRLF + kCRLF);
}

// An underscore in Arial is about 0.556 of the type size wide, so 59 of them at 14 points come to
// about 459 points, within the 468 points of a 6.5 inch text width. Changing the face or size
// means counting again.
void CReports::WriteSectionRule(qint32 doc) {
    m_rtf->RcgTextFont(doc, QStringLiteral("Arial"), 14, IRtfLibrary::kStyleBold, true);
    m_rtf->RcgInsertText(doc, QString(59, QLatin1Char('_')) + kCRLF);
    m_rtf->RcgTextFont(doc, QString(), 0, IRtfLibrary::kStyleBold, false);
}

// Leaves Arial in force, so the totals rows that follow must choose their own face again. The 68
// characters at 12 points give about 454 points, close to the length of the section rule.
void CReports::WriteStepRule(qint32 doc) {
    m_rtf->RcgTextFont(doc, QStringLiteral("Arial"), 12, IRtfLibrary::kStyleBold, false);
    m_rtf->RcgInsertText(doc, QString(68, QLatin1Char('_')) + kCRLF);
}

void CReports::WriteProjectSection(qint32 doc) {
    m_rtf->RcgParaFlags(doc, IRtfLibrary::kParaBody);
    BodyFont(doc);
    // The body font leaves label style on.
    m_rtf->RcgInsertText(doc, QStringLiteral("Project") + kTab + kTab);
    ValueStyle(doc);
    m_rtf->RcgInsertText(doc, m_sProjectName + kCRLF);
    Row(doc, QStringLiteral("Customer") + kTab, m_sCustomer + kCRLF);
}

void CReports::WriteGensetSection(qint32 doc) {
    WriteHeading(doc,
                 m_lParallelSets == 1 ? QStringLiteral("Generator Set") : QStringLiteral("Generator Sets"));
    m_rtf->RcgResetParaProp(doc);
    // Stops are in twips, 1440 to the inch. The first holds the values; the second starts the
    // "Gensets" label, which shares a line with the model number because that row ends in a tab.
    m_rtf->RcgParaTabStop(doc, IRtfLibrary::kTabLeft, 1267, 0);
    m_rtf->RcgParaTabStop(doc, IRtfLibrary::kTabLeft, 4406, 0);
    BodyFont(doc);
    Row(doc, QStringLiteral("Model No.") + kTab, m_sModelNum + kTab);
    Row(doc, QStringLiteral("Gensets") + kTab, Whole(m_lParallelSets) + kCRLF);
    Row(doc, QStringLiteral("Engine") + kTab,
        m_sEngineNum + QStringLiteral(" (") + m_sFuel + QStringLiteral(")") + kCRLF);
    Row(doc, QStringLiteral("Alternator") + kTab, m_sAlternatorNum + kCRLF);
}

void CReports::WriteSiteBlock(qint32 doc) {
    // For connection code 1, 480 volts line to line gives 480 / 1.732 = 277 to neutral; for other
    // codes half is taken, so 240 gives 120.
    const double lineToNeutral = m_lConnCode == 1 ? m_dLLVoltage / std::sqrt(3.0) : m_dLLVoltage / 2;
    m_rtf->RcgResetParaProp(doc);
    // The five stops serve two label, value and unit groups on one line. In the first row
    // "277/480" ends at 2966, "volts" starts at 3067, "Altitude" at 4320, its figure lines up on
    // 6307 and the unit starts at 6480. Adding or dropping a tab in a row shifts all that follows
    // it.
    m_rtf->RcgParaTabStop(doc, IRtfLibrary::kTabRight, 2966, 0);
    m_rtf->RcgParaTabStop(doc, IRtfLibrary::kTabLeft, 3067, 0);
    m_rtf->RcgParaTabStop(doc, IRtfLibrary::kTabLeft, 4320, 0);
    m_rtf->RcgParaTabStop(doc, IRtfLibrary::kTabDecimal, 6307, 0);
    m_rtf->RcgParaTabStop(doc, IRtfLibrary::kTabLeft, 6480, 0);
    BodyFont(doc);
    Row(doc, QStringLiteral("LN / LL Voltage") + kTab,
        FormatFixed(lineToNeutral, 0) + QStringLiteral("/") + FormatFixed(m_dLLVoltage, 0) + kTab +
            QStringLiteral("volts") + kTab);
    Row(doc, QStringLiteral("Altitude") + kTab,
        FormatFixed(m_dAltitude, 0) + kTab +
            (m_bMetricUnits ? QStringLiteral("meters") : QStringLiteral("feet")) + kCRLF);
    Row(doc, QStringLiteral("Frequency") + kTab, Whole(m_lFrequency) + kTab + QStringLiteral("hertz") + kTab);
    Row(doc, QStringLiteral("Ambient Temp.") + kTab,
        FormatFixed(m_dAmbTemp, 0) + kTab + (m_bMetricUnits ? QStringLiteral("C") : QStringLiteral("F")) +
            kCRLF);
    Row(doc, QStringLiteral("Phase(s)") + kTab,
        Whole(m_lPhases) + kTab + QStringLiteral("phase") + kCRLF + kCRLF);
}

void CReports::WritePerformanceBlock(qint32 doc, const QString& source) {
    const bool perSet = m_lParallelSets > 1;
    const QString perSetText = perSet ? QStringLiteral(" per set") : QString();
    // Totals cover all sets, while the report shows one set's share once there is more than one:
    // 300 kW over 2 sets prints as 150 "per set".
    const double runKW = perSet ? Quotient(m_dTotalRunKW, m_lParallelSets, source) : m_dTotalRunKW;
    const double peakKVA =
        perSet ? Quotient(m_dPeakStartingKVA, m_lParallelSets, source) : m_dPeakStartingKVA;
    // Compares the total with the capacity of all sets: 300 kW on 2 sets derated to 200 kW each is
    // 30000 / 400 = 75 %. A derated rating of 0 shows dashes, but a set count of 0 with a nonzero
    // rating makes the divisor 0, and Quotient then ends the report.
    const QString kwUsed =
        m_dDeratedKW != 0
            ? FormatFixed(Quotient(m_dTotalRunKW * 100, m_lParallelSets * m_dDeratedKW, source), 2)
            : QStringLiteral("----");
    const QString kvaUsed =
        m_dAvailKVA35 != 0
            ? FormatFixed(Quotient(m_dPeakStartingKVA * 100, m_lParallelSets * m_dAvailKVA35, source), 2)
            : QStringLiteral("----");

    m_rtf->RcgResetParaProp(doc);
    m_rtf->RcgParaTabStop(doc, IRtfLibrary::kTabDecimal, 3787, 0);
    Row(doc, QStringLiteral("Genset Rating @ ") + Whole(m_lAltRise) + QStringLiteral("C Rise") + kTab,
        FormatFixed(m_dRatedKW, 2) + QStringLiteral(" kW") + kCRLF);
    Row(doc, QStringLiteral("Genset Derated Rating") + kTab,
        FormatFixed(m_dDeratedKW, 2) + QStringLiteral(" kW") + kCRLF);
    Row(doc, QStringLiteral("Total Running Power") + kTab,
        FormatFixed(runKW, 2) + QStringLiteral(" kW") + perSetText + kCRLF);
    Row(doc, QStringLiteral("Percent of Available kW Used") + kTab,
        kwUsed + QStringLiteral(" %") + kCRLF + kCRLF);
    Row(doc, QStringLiteral("Alternator Starting kVA") + kTab,
        FormatFixed(m_dAvailKVA35, 2) + QStringLiteral(" kVA @ 35% dip") + kCRLF);
    Row(doc, QStringLiteral("Peak Starting kVA") + kTab,
        FormatFixed(peakKVA, 2) + QStringLiteral(" kVA") + perSetText + kCRLF);
    Row(doc, QStringLiteral("Percent of Available kVA Used") + kTab,
        kvaUsed + QStringLiteral(" %") + kCRLF + kCRLF);
    Row(doc, QStringLiteral("Maximum Voltage Dip") + kTab,
        FormatFixed(m_dMaxVoltDip, 2) + QStringLiteral(" %") + kCRLF);
    const QString freqLimit = m_bFreqDipEnabled ? QStringLiteral("( ") + FormatFixed(m_dAllowedFreqDip, 0) +
                                                      QStringLiteral("% allowed )")
                                                : QStringLiteral("( no restriction )");
    Row(doc, QStringLiteral("Maximum Frequency Dip") + kTab,
        FormatFixed(m_dMaxFreqDip, 2) + QStringLiteral(" %") + kTab + freqLimit + kCRLF);
    QString thd = QStringLiteral("N/A");
    // The allowed limit is shown only beside a calculated figure; without one the row reads just
    // "N/A".
    if (m_bCalcVTHD) {
        thd = FormatFixed(m_dMaxVTHD, 2) + QStringLiteral(" %") + kTab +
              (m_bVTHDEnabled
                   ? QStringLiteral("( ") + FormatFixed(m_dAllowedVTHD, 0) + QStringLiteral("% allowed )")
                   : QStringLiteral("( no restriction )"));
    }
    Row(doc, QStringLiteral("Voltage THD") + kTab, thd + kCRLF);
}

void CReports::WriteRejectionSection(qint32 doc) {
    // Leaves before the rule and heading are drawn, so an undersized report without reasons has no
    // empty section.
    if (m_lRejectionReason == 0)
        return;
    // Every step runs on past a failure: this section never ends the report.
    const auto attempt = Attempt;
    // Each call has its own attempt, so one failure costs only that call. Put together in a single
    // attempt, a failing font change would also lose the sentences.
    attempt([&] { WriteSectionRule(doc); });
    attempt([&] { HeadingFont(doc); });
    attempt([&] { m_rtf->RcgInsertText(doc, QStringLiteral("Reasons for Rejection") + kCRLF + kCRLF); });
    attempt([&] {
        m_rtf->RcgTextFont(doc, QStringLiteral("Times New Roman"), 12, IRtfLibrary::kStyleBold, false);
    });
    attempt([&] { m_rtf->RcgTextFont(doc, QString(), 0, IRtfLibrary::kStyleItalic, false); });
    attempt([&] { m_rtf->RcgResetParaProp(doc); });
    attempt([&] { m_rtf->RcgParaTabStop(doc, IRtfLibrary::kTabLeft, 2520, 0); });
    for (const Reason& reason : kReasons) {
        // Reasons add up, and each set bit gives one sentence: 0x012 prints the alternator kVA
        // sentence (0x010) first and the genset rating sentence (0x002) second.
        if (m_lRejectionReason & reason.bit)
            attempt([&] { m_rtf->RcgInsertText(doc, QLatin1String(reason.sentence) + kCRLF); });
    }
}

void CReports::WriteInfoSection(qint32 doc) {
    WriteHeading(doc, QStringLiteral("Informational"));
    BodyFont(doc);
    m_rtf->RcgResetParaProp(doc);
    m_rtf->RcgParaTabStop(doc, IRtfLibrary::kTabLeft, 2520, 0);
    Row(doc, QStringLiteral("Program Version") + kTab, m_sProgVersion + kCRLF);
    Row(doc, QStringLiteral("Database Version") + kTab, m_sDBVersion + kCRLF + kCRLF);
    Row(doc, QStringLiteral("Project Created") + kTab, DateAndTime(m_dtCreatedDate) + kCRLF);
    Row(doc, QStringLiteral("Project Last Saved") + kTab, DateAndTime(m_dtModifiedDate) + kCRLF);
    // One reading of the clock, so the date and the time belong to the same moment.
    Row(doc, QStringLiteral("Report Created") + kTab, DateAndTime(m_clock()) + kCRLF + kCRLF);
    Row(doc, QStringLiteral("Project Created By") + kTab, m_sUserName + kCRLF);
}

// Gives the three phases as "2.1%/2.3%/1.9%". All three arrays must reach step n; if one is short,
// the error comes before the caller inserts anything, so no partial cell is written.
QString CReports::StepDistortion(qint32 n, const QString& source) const {
    return FormatFixed(StepValue(m_aStepVTHDs_A, n, source), 1) + QStringLiteral("%/") +
           FormatFixed(StepValue(m_aStepVTHDs_B, n, source), 1) + QStringLiteral("%/") +
           FormatFixed(StepValue(m_aStepVTHDs_C, n, source), 1) + QStringLiteral("%");
}

// pResumeNext is null for the undersized report, where each failure ends the build. Otherwise it
// points to the flag MakeDocument reads once this section is done.
void CReports::WriteLoadProfileSection(qint32 doc, const QString& source, bool* pResumeNext) {
    if (!m_pLoadProfile)
        throw CError(91, source, QStringLiteral("Object variable or With block variable not set"));
    const CLoadProfile& profile = *m_pLoadProfile;

    WriteProjectSection(doc);
    WriteGensetSection(doc);
    WriteHeading(doc, QStringLiteral("Load Profile"));
    WriteColumnStops(doc, false);
    m_rtf->RcgTextFont(doc, QStringLiteral("Arial"), 10, IRtfLibrary::kStyleBold, true);
    m_rtf->RcgTextFont(doc, QString(), 0, IRtfLibrary::kStyleItalic, false);
    // The first line opens with two tabs because the quantity column has no upper heading. The
    // second line's nine headings use the nine stops of WriteColumnStops in order.
    m_rtf->RcgInsertText(doc,
                         QStringLiteral("\t\tRun\tRun\tRun\tStart\tStart\tVolt\tFreq\tVolt (L-N)") + kCRLF);
    m_rtf->RcgInsertText(doc, QStringLiteral("\tQty\tkW\tkVA\tpF\tkW\tkVA\tDip\tDip\tTHD") + kCRLF + kCRLF);

    // Steps stay on once switched on: only running power accumulates.
    double cumKW = 0;
    double cumKVA = 0;
    m_rtf->RcgTextFont(doc, QStringLiteral("Times New Roman"), 0, 0, true);
    const qint32 numSteps = profile.NumLoadSteps();
    for (qint32 n = 1; n <= numSteps; ++n) {
        const CLoadStep& step = profile.LoadStep(n);
        // The totals of the step before removed the quantity stop, which the load rows need back.
        // Step 1 still has the stops set for the headings.
        if (n > 1)
            WriteColumnStops(doc, false);
        m_rtf->RcgTextFont(doc, QString(), 10, IRtfLibrary::kStyleBold, true);
        m_rtf->RcgInsertText(doc, QStringLiteral("Step #") + Whole(n) + kTab + step.Description() + kCRLF);
        m_rtf->RcgTextFont(doc, QString(), 0, IRtfLibrary::kStyleBold, false);
        for (const CLoad& load : step.Loads())
            WriteLoadRows(doc, load, n, source);

        const double runKW = step.TotalRunningRealPower(0) / 1000;
        const double runKVA = step.TotalRunningApparentPower(0) / 1000;
        const double startKW = step.TotalStartingRealPower(0) / 1000;
        const double startKVA = step.TotalStartingApparentPower(0) / 1000;
        // Power and apparent power are summed separately and the factor is taken from the sums: 50
        // kW / 60 kVA followed by 30 kW / 40 kVA gives 80 / 100, a factor of 0.80, not an average
        // of the two steps' factors.
        cumKW += runKW;
        cumKVA += runKVA;

        WriteStepRule(doc);
        WriteColumnStops(doc, true);
        m_rtf->RcgTextFont(doc, QStringLiteral("Times New Roman"), 10, 0, true);
        m_rtf->RcgInsertText(doc, QStringLiteral("Step Totals") + kTab + FormatFixed(runKW, 2) + kTab +
                                      FormatFixed(runKVA, 2) + kTab + FormatRatio(runKW, runKVA) + kTab +
                                      FormatFixed(startKW, 2) + kTab + FormatFixed(startKVA, 2) + kTab +
                                      FormatFixed(StepValue(m_aStepVoltDips, n, source), 2) + kTab +
                                      FormatFixed(StepValue(m_aStepFreqDips, n, source), 2));
        // Written before the line end so that it lands in the last column of the totals row.
        if (m_bCalcVTHD)
            m_rtf->RcgInsertText(doc, kTab + StepDistortion(n, source));
        m_rtf->RcgInsertText(doc, kCRLF);
        m_rtf->RcgInsertText(doc, QStringLiteral("Cum. Totals") + kTab + FormatFixed(cumKW, 2) + kTab +
                                      FormatFixed(cumKVA, 2) + kTab + FormatRatio(cumKW, cumKVA) + kCRLF +
                                      kCRLF);
    }

    WriteStepRule(doc);
    WriteColumnStops(doc, true);
    m_rtf->RcgTextFont(doc, QStringLiteral("Times New Roman"), 10, 0, true);
    m_rtf->RcgInsertText(doc, QStringLiteral("Grand Totals") + kTab + FormatFixed(cumKW, 2) + kTab +
                                  FormatFixed(cumKVA, 2) + kTab + FormatRatio(cumKW, cumKVA));

    // The flag is tested at each call, so the same helper lets errors through before the flag is
    // set and passes over them afterwards.
    const auto step = [&](const std::function<void()>& write) {
        if (pResumeNext && *pResumeNext)
            Attempt(write);
        else
            write();
    };
    if (m_bCalcVTHD) {
        // Set before the cell is written, so a failure of the cell itself is already passed over.
        // Without distortion figures the flag stays false, and a failure in the closing lines ends
        // the report.
        if (pResumeNext)
            *pResumeNext = true;
        // The grand total's distortion is that of the last step, not the largest.
        step([&] {
            // The row so far ends in the power factor column at 3427; five tabs pass 4320, 5227,
            // 6120 and 7027 to reach the distortion column at 7920. With no steps, numSteps is 0
            // and StepDistortion throws: the recommended report drops the cell, the undersized one
            // fails.
            m_rtf->RcgInsertText(doc, QString(5, QLatin1Char('\t')) + StepDistortion(numSteps, source));
        });
    }
    step([&] { m_rtf->RcgInsertText(doc, kCRLF + kCRLF); });
    if (!m_bFreqDipAvailable)
        step([&] {
            m_rtf->RcgInsertText(
                doc, kCRLF + QStringLiteral("*Contact the factory for frequency dip information.") + kCRLF);
        });
    if (!m_bCalcVTHD)
        step([&] {
            // The blank line above is added only when the frequency note is absent, because that
            // note already opens with one.
            m_rtf->RcgInsertText(
                doc, (m_bFreqDipAvailable ? kCRLF : QString()) +
                         QStringLiteral("*Contact the factory for single phase Vthd information.") + kCRLF);
        });
}

void CReports::WriteColumnStops(qint32 doc, bool bTotalsRows) {
    // The load summary's columns, from the quantity on.
    static constexpr qint32 kStops[] = {907, 1627, 2520, 3427, 4320, 5227, 6120, 7027, 7920};
    // Clears the stops of the rows before, so that the two layouts do not mix.
    m_rtf->RcgResetParaProp(doc);
    // A totals row's label may end before or after the quantity stop, depending on its width in
    // the face in force; without that stop its one TAB reaches the running kW column in any case.
    for (const qint32 stop : kStops) {
        if (!(bTotalsRows && stop == kStops[0]))
            m_rtf->RcgParaTabStop(doc, IRtfLibrary::kTabLeft, stop, 0);
    }
}

void CReports::WriteLoadRows(qint32 doc, const CLoad& load, qint32 n, const QString& source) {
    m_rtf->RcgInsertText(doc, QStringLiteral("   ") + load.name() + QStringLiteral("  (") + load.Summary() +
                                  QStringLiteral(")") + kCRLF);
    // The type code and the object's real class must agree. A load marked as a motor that is not a
    // CMtrLoad raises a type mismatch and ends the report before motor data is read from it.
    if (load.LoadType() == LoadTypeCode::Mtr) {
        const auto* motor = dynamic_cast<const CMtrLoad*>(&load);
        if (!motor)
            throw CError::TypeMismatch(source);
        if (motor->StartsLoaded()) {
            // The torque depends on the voltage dip of the step the motor starts in, hence n. It
            // comes as a fraction: 0.65 prints as 65.0%.
            const double torque = 100 * motor->StartingTorque(StepValue(m_aStepVoltDips, n, source));
            m_rtf->RcgInsertText(doc, QStringLiteral("   Rated motor torque from full voltage starting = ") +
                                          FormatFixed(torque, 1) + QStringLiteral("%") + kCRLF);
        }
    }
    // Rows scale one unit by the quantity; the power factor is the unit's own.
    const double q = load.Quantity();
    m_rtf->RcgInsertText(doc, kTab + Whole(load.Quantity()) + kTab + Kilo(load.RunningRealPower() * q) +
                                  kTab + Kilo(load.RunningAppPower() * q) + kTab +
                                  FormatRatio(load.RunningRealPower(), load.RunningAppPower()) + kTab +
                                  Kilo(load.StartingRealPower() * q) + kTab +
                                  Kilo(load.StartingAppPower() * q) + kCRLF);
}
