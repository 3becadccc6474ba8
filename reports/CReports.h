#pragma once

#include "IRtfLibrary.h"

#include <QDateTime>
#include <QString>
#include <QVector>
#include <functional>
#include <memory>

class CError;
class CLoad;
class CLoadProfile;

// Turns one sizing result into one report, written as RTF through an IRtfLibrary. Its owner
// copies the project, the power system, the engine's totals and the chosen genset's figures
// in through the setters before each report; nothing is cleared afterwards, so a report uses
// whatever was set last.
class CReports {
public:
    using Clock = std::function<QDateTime()>;

    // Report types of CreateReport.
    static constexpr qint32 kGensetSizing = 0;
    static constexpr qint32 kLoadSummary = 1;

    // A null library means our own RTF writer; a null clock the system clock.
    explicit CReports(std::unique_ptr<IRtfLibrary> library = nullptr, Clock clock = nullptr);
    ~CReports();
    CReports(const CReports&) = delete;
    CReports& operator=(const CReports&) = delete;

    void SetMetricUnits(bool metric) { m_bMetricUnits = metric; }
    void SetProjectName(const QString& name) { m_sProjectName = name; }
    void SetCustomer(const QString& customer) { m_sCustomer = customer; }
    void SetUserName(const QString& user) { m_sUserName = user; }
    void SetModelNum(const QString& model) { m_sModelNum = model; }
    void SetEngineNum(const QString& engine) { m_sEngineNum = engine; }
    // A fuel code; stored as its text, "Unknown" for a code outside 1 to 4.
    void SetFuel(qint32 fuelCode);
    void SetAlternatorNum(const QString& alternator) { m_sAlternatorNum = alternator; }
    void SetParallelSets(qint32 sets) { m_lParallelSets = sets; }
    void SetLLVoltage(double volts) { m_dLLVoltage = volts; }
    void SetConnCode(qint32 code) { m_lConnCode = code; }
    void SetFrequency(qint32 hertz) { m_lFrequency = hertz; }
    void SetPhases(qint32 phases) { m_lPhases = phases; }
    // In the shown unit (metres or feet); the caller converts.
    void SetAltitude(double altitude) { m_dAltitude = altitude; }
    // In the shown unit (degrees C or F); the caller converts.
    void SetAmbTemp(double temperature) { m_dAmbTemp = temperature; }
    // A rise/duty code; stored as degrees, 0 for a code outside 0 to 4.
    void SetAltRise(qint32 riseDutyCode);
    void SetRatedKW(double kw) { m_dRatedKW = kw; }
    void SetDeratedKW(double kw) { m_dDeratedKW = kw; }
    void SetTotalRunKW(double kw) { m_dTotalRunKW = kw; }
    void SetAvailKVA35(double kva) { m_dAvailKVA35 = kva; }
    void SetPeakStartingKVA(double kva) { m_dPeakStartingKVA = kva; }
    void SetMaxVoltDip(double percent) { m_dMaxVoltDip = percent; }
    void SetMaxFreqDip(double percent) { m_dMaxFreqDip = percent; }
    void SetMaxVTHD(double percent) { m_dMaxVTHD = percent; }
    void SetAllowedFreqDip(double percent) { m_dAllowedFreqDip = percent; }
    void SetAllowedVTHD(double percent) { m_dAllowedVTHD = percent; }
    void SetFreqDipEnabled(bool enabled) { m_bFreqDipEnabled = enabled; }
    void SetVTHDEnabled(bool enabled) { m_bVTHDEnabled = enabled; }
    // Per load step, step 1 first; copied.
    void SetStepVoltDips(const QVector<double>& dips) { m_aStepVoltDips = dips; }
    void SetStepFreqDips(const QVector<double>& dips) { m_aStepFreqDips = dips; }
    void SetStepVTHDs_A(const QVector<double>& thd) { m_aStepVTHDs_A = thd; }
    void SetStepVTHDs_B(const QVector<double>& thd) { m_aStepVTHDs_B = thd; }
    void SetStepVTHDs_C(const QVector<double>& thd) { m_aStepVTHDs_C = thd; }
    void SetFreqDipAvailable(bool available) { m_bFreqDipAvailable = available; }
    void SetProgVersion(const QString& version) { m_sProgVersion = version; }
    void SetDBVersion(const QString& version) { m_sDBVersion = version; }
    void SetCreatedDate(const QDateTime& when) { m_dtCreatedDate = when; }
    void SetModifiedDate(const QDateTime& when) { m_dtModifiedDate = when; }
    void SetRejectionReason(qint32 bits) { m_lRejectionReason = bits; }
    void SetCalcVTHD(bool valid) { m_bCalcVTHD = valid; }
    // The application's brand label: 0 titles the reports "Ampello", any other "Loadmark".
    void SetBrandLabel(qint32 brand) { m_lBrandLabel = brand; }
    // The load profile the load summary reads while it is written (not copied); not owned. The
    // per-step arrays must cover its steps. Without one the load summary fails (error 91).
    void SetLoadProfile(const CLoadProfile* profile) { m_pLoadProfile = profile; }

    const QString& AlternatorNum() const { return m_sAlternatorNum; }
    const QString& FuelType() const { return m_sFuel; }
    const QString& ModelNum() const { return m_sModelNum; }

    // The RTF of the report; "" when the library gives no document or the build fails (the
    // failure then goes to the diagnostic log); a debug text for an unknown report type.
    QString CreateReport(qint32 RptType, bool bUndersized);

    // The RTF of the search-failure report; "" when the library gives no document. A failure
    // reaches the caller, which must not let it end the program: LogReportFailure logs it the way
    // the other reports do.
    QString CreateNoMatchReport();

    // The error tail of the reports: source, CR LF, number, " : ", description to the diagnostic
    // log. Never raises, also when the log cannot be written.
    static void LogReportFailure(const CError& error);

    // a / b to "0.00"; "?.??" when b is 0 or the quotient is out of range.
    static QString FormatRatio(double a, double b);

private:
    // Opens a document, writes the title block, the body and the informational section, and
    // returns the finished RTF; "" when the library gives no document. When the body has set
    // *pResumeNext, a failing informational section is passed over, and so is a failing copy of
    // the finished text (when it copied any) or end of the document.
    QString MakeDocument(const QString& title, const std::function<void(qint32)>& body,
                         const bool* pResumeNext = nullptr);
    QString BuildSizingReport(bool bUndersized);
    QString BuildLoadSummaryReport(bool bUndersized);
    QString BuildNoMatchReport();

    void WriteTitleBlock(qint32 doc, const QString& title);
    void WriteProjectSection(qint32 doc);
    void WriteGensetSection(qint32 doc);
    void WriteSiteBlock(qint32 doc);
    void WritePerformanceBlock(qint32 doc, const QString& source);
    void WriteRejectionSection(qint32 doc);
    // The load summary's body; sets *pResumeNext (when given) where the build starts to run on
    // past failures.
    void WriteLoadProfileSection(qint32 doc, const QString& source, bool* pResumeNext);
    // The nine column stops of the load rows; the totals rows' stops leave out the quantity's.
    void WriteColumnStops(qint32 doc, bool bTotalsRows);
    void WriteLoadRows(qint32 doc, const CLoad& load, qint32 n, const QString& source);
    QString StepDistortion(qint32 n, const QString& source) const;
    void WriteInfoSection(qint32 doc);
    void WriteSectionRule(qint32 doc);
    void WriteStepRule(qint32 doc);
    void WriteHeading(qint32 doc, const QString& heading);

    void TitleFont(qint32 doc);
    void HeadingFont(qint32 doc);
    void BodyFont(qint32 doc);
    void LabelStyle(qint32 doc);
    void ValueStyle(qint32 doc);
    void Row(qint32 doc, const QString& label, const QString& value);

    std::unique_ptr<IRtfLibrary> m_rtf;
    Clock m_clock;
    qint32 m_lBrandLabel = 0;
    const CLoadProfile* m_pLoadProfile = nullptr;

    bool m_bMetricUnits = false;
    QString m_sProjectName;
    QString m_sCustomer;
    QString m_sUserName;
    QString m_sModelNum;
    QString m_sEngineNum;
    QString m_sFuel;
    QString m_sAlternatorNum;
    qint32 m_lParallelSets = 0;
    double m_dLLVoltage = 0;
    qint32 m_lConnCode = 1;
    qint32 m_lFrequency = 0;
    qint32 m_lPhases = 0;
    double m_dAltitude = 0;
    double m_dAmbTemp = 0;
    qint32 m_lAltRise = 0; // degrees C
    double m_dRatedKW = 0;
    double m_dDeratedKW = 0;
    double m_dTotalRunKW = 0;
    double m_dAvailKVA35 = 0;
    double m_dPeakStartingKVA = 0;
    double m_dMaxVoltDip = 0;
    double m_dMaxFreqDip = 0;
    double m_dMaxVTHD = 0;
    QVector<double> m_aStepVoltDips;
    QVector<double> m_aStepFreqDips;
    QVector<double> m_aStepVTHDs_A;
    QVector<double> m_aStepVTHDs_B;
    QVector<double> m_aStepVTHDs_C;
    double m_dAllowedFreqDip = 0;
    bool m_bFreqDipEnabled = false;
    double m_dAllowedVTHD = 0;
    bool m_bVTHDEnabled = false;
    bool m_bFreqDipAvailable = true;
    qint32 m_lRejectionReason = 0;
    bool m_bCalcVTHD = true;
    QString m_sProgVersion = QStringLiteral("0.0.0");
    QString m_sDBVersion = QStringLiteral("0.00");
    QDateTime m_dtCreatedDate{QDate(2000, 1, 1), QTime(0, 0)};
    QDateTime m_dtModifiedDate{QDate(2000, 1, 1), QTime(0, 0)};
};
