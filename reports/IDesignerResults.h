/*
 * Stands between the recommendation panel and the sizing engine: the panel calls an abstract
 * interface, and a template adapter passes each call straight to the engine object it was built
 * with. Scalars and texts are handed on as the engine gives them, while per-step arrays go through
 * one conversion that turns an engine's own array type into a QVector. The adapter caches nothing,
 * so an answer reflects the engine at the moment of the call. Positions are not checked here; they
 * reach the engine as given.
 */
#pragma once

#include <QString>
#include <QVector>
#include <type_traits>

// What the recommendation panel reads of the sizing engine's last run, under the engine's own
// member names. Per-genset members take the position i in the recommended list (plain names) or
// the undersized list (names ending in Rej or _Rej), 0 to the count less 1; per-step arrays are
// returned with step 1 first.
class IDesignerResults {
public:
    // Lets an owner delete an adapter through the interface. The engine is untouched by that,
    // since the adapter only refers to it.
    virtual ~IDesignerResults() = default;

    // One answer for the whole run: the panel hands the same value to the report of a recommended
    // and of an undersized genset.
    virtual bool VTHD_CalcsValid() const = 0;
    // The panel loops from 0 to this count less 1; a count of 0 sends it to the no-match report
    // instead.
    virtual qint32 NumChosenSets() const = 0;
    // Counted apart from the recommended sets, so position 0 can exist in both lists and only the
    // member called tells which genset is meant.
    virtual qint32 NumRejectedSets() const = 0;

    // The panel joins this with SetAltNum into one list caption, in the form "model (alternator)",
    // and adds the captions in position order.
    virtual QString SetModelNum(qint32 i) const = 0;
    virtual QString SetModelNumRej(qint32 i) const = 0;
    virtual QString SetEngineNum(qint32 i) const = 0;
    virtual QString SetEngineNumRej(qint32 i) const = 0;
    virtual QString SetAltNum(qint32 i) const = 0;
    virtual QString SetAltNumRej(qint32 i) const = 0;
    virtual qint32 SetFuelType(qint32 i) const = 0;
    virtual qint32 SetFuelTypeRej(qint32 i) const = 0;
    virtual double SetNominalRating(qint32 i) const = 0;
    virtual double SetNominalRatingRej(qint32 i) const = 0;
    virtual double SetDeratedRating(qint32 i) const = 0;
    virtual double SetDeratedRatingRej(qint32 i) const = 0;
    virtual double SetStartKVA35(qint32 i) const = 0;
    virtual double SetStartKVA35Rej(qint32 i) const = 0;
    // Asked of the engine rather than worked out from VoltageDips. An implementation has to keep
    // the two in agreement, because nothing here compares them.
    virtual double MaxStepVoltDip(qint32 i) const = 0;
    virtual double MaxStepVoltDipRej(qint32 i) const = 0;
    virtual double MaxStepFreqDip(qint32 i) const = 0;
    virtual double MaxStepFreqDipRej(qint32 i) const = 0;
    virtual double MaxStepVTHD(qint32 i) const = 0;
    virtual double MaxStepVTHDRej(qint32 i) const = 0;

    // These totals and the database version belong to the run, not to a genset, so they can be
    // read even when both lists are empty, as the no-match report needs.
    virtual double TotalRunningKW() const = 0;
    virtual double PeakStartingKVA() const = 0;
    virtual QString DatabaseVersion() const = 0;

    virtual QVector<double> VoltageDips(qint32 i) const = 0;
    virtual QVector<double> VoltageDipsRej(qint32 i) const = 0;
    virtual QVector<double> FreqDips(qint32 i) const = 0;
    virtual QVector<double> FreqDipsRej(qint32 i) const = 0;
    // Separate from the array: the panel copies FreqDips whatever this answers and passes both to
    // the report builder.
    virtual bool FreqDipAvail(qint32 i) const = 0;
    virtual bool FreqDipAvailRej(qint32 i) const = 0;
    virtual QVector<double> StepVTHD_A(qint32 i) const = 0;
    virtual QVector<double> StepVTHD_A_Rej(qint32 i) const = 0;
    virtual QVector<double> StepVTHD_B(qint32 i) const = 0;
    virtual QVector<double> StepVTHD_B_Rej(qint32 i) const = 0;
    virtual QVector<double> StepVTHD_C(qint32 i) const = 0;
    virtual QVector<double> StepVTHD_C_Rej(qint32 i) const = 0;
    // Takes a position in the undersized list, although the name has no Rej ending; the panel
    // passes the index of its undersized list.
    virtual qint32 RejectionReason(qint32 i) const = 0;

    // Candidate rows of the catalogue the run could not judge and left out, and why the first was.
    virtual qint32 NumLeftOutRows() const = 0;
    // The panel asks for this only when NumLeftOutRows is above 0.
    virtual QString FirstLeftOutReason() const = 0;
};

// A per-step array as the panel hands it to the report builder: step 1 first. Takes a QVector as
// it is, or any array read by step number from LBound() to UBound().
template <typename Steps> QVector<double> StepVector(const Steps& steps) {
    // Decided at compile time: the loop below is not instantiated for a QVector, which has no
    // LBound or UBound, and a convertible type needs neither.
    if constexpr (std::is_convertible_v<Steps, QVector<double>>) {
        return steps;
    } else {
        // UBound is inclusive, so bounds 1 to 3 give three elements with step 1 at index 0, and
        // bounds 1 to 0 give an empty vector. The lower bound itself is lost: in an array starting
        // at 0, element 0 would land where callers expect step 1.
        QVector<double> out;
        for (qint32 n = steps.LBound(); n <= steps.UBound(); ++n)
            out.append(steps(n));
        return out;
    }
}

// Forwards IDesignerResults to any engine class with the same members (the sizing engine).
template <typename Designer> class DesignerResultsOf final : public IDesignerResults {
public:
    // Keeps a reference, not a copy: the engine must outlive the adapter, and a later run of the
    // same engine shows through it.
    explicit DesignerResultsOf(const Designer& d) : m_d(d) {}

    // An engine that lacks one of the members below, or whose result does not convert to the type
    // returned, stops the build once an adapter is constructed.
    bool VTHD_CalcsValid() const override { return m_d.VTHD_CalcsValid(); }
    qint32 NumChosenSets() const override { return m_d.NumChosenSets(); }
    qint32 NumRejectedSets() const override { return m_d.NumRejectedSets(); }
    QString SetModelNum(qint32 i) const override { return m_d.SetModelNum(i); }
    QString SetModelNumRej(qint32 i) const override { return m_d.SetModelNumRej(i); }
    QString SetEngineNum(qint32 i) const override { return m_d.SetEngineNum(i); }
    QString SetEngineNumRej(qint32 i) const override { return m_d.SetEngineNumRej(i); }
    QString SetAltNum(qint32 i) const override { return m_d.SetAltNum(i); }
    QString SetAltNumRej(qint32 i) const override { return m_d.SetAltNumRej(i); }
    qint32 SetFuelType(qint32 i) const override { return m_d.SetFuelType(i); }
    qint32 SetFuelTypeRej(qint32 i) const override { return m_d.SetFuelTypeRej(i); }
    double SetNominalRating(qint32 i) const override { return m_d.SetNominalRating(i); }
    double SetNominalRatingRej(qint32 i) const override { return m_d.SetNominalRatingRej(i); }
    double SetDeratedRating(qint32 i) const override { return m_d.SetDeratedRating(i); }
    double SetDeratedRatingRej(qint32 i) const override { return m_d.SetDeratedRatingRej(i); }
    double SetStartKVA35(qint32 i) const override { return m_d.SetStartKVA35(i); }
    double SetStartKVA35Rej(qint32 i) const override { return m_d.SetStartKVA35Rej(i); }
    double MaxStepVoltDip(qint32 i) const override { return m_d.MaxStepVoltDip(i); }
    double MaxStepVoltDipRej(qint32 i) const override { return m_d.MaxStepVoltDipRej(i); }
    double MaxStepFreqDip(qint32 i) const override { return m_d.MaxStepFreqDip(i); }
    double MaxStepFreqDipRej(qint32 i) const override { return m_d.MaxStepFreqDipRej(i); }
    double MaxStepVTHD(qint32 i) const override { return m_d.MaxStepVTHD(i); }
    double MaxStepVTHDRej(qint32 i) const override { return m_d.MaxStepVTHDRej(i); }
    double TotalRunningKW() const override { return m_d.TotalRunningKW(); }
    double PeakStartingKVA() const override { return m_d.PeakStartingKVA(); }
    QString DatabaseVersion() const override { return m_d.DatabaseVersion(); }
    // The step arrays pass through StepVector, so the engine may index from its own lower bound
    // while the panel sees the first step at index 0.
    QVector<double> VoltageDips(qint32 i) const override { return StepVector(m_d.VoltageDips(i)); }
    QVector<double> VoltageDipsRej(qint32 i) const override { return StepVector(m_d.VoltageDipsRej(i)); }
    QVector<double> FreqDips(qint32 i) const override { return StepVector(m_d.FreqDips(i)); }
    QVector<double> FreqDipsRej(qint32 i) const override { return StepVector(m_d.FreqDipsRej(i)); }
    bool FreqDipAvail(qint32 i) const override { return m_d.FreqDipAvail(i); }
    bool FreqDipAvailRej(qint32 i) const override { return m_d.FreqDipAvailRej(i); }
    QVector<double> StepVTHD_A(qint32 i) const override { return StepVector(m_d.StepVTHD_A(i)); }
    QVector<double> StepVTHD_A_Rej(qint32 i) const override { return StepVector(m_d.StepVTHD_A_Rej(i)); }
    QVector<double> StepVTHD_B(qint32 i) const override { return StepVector(m_d.StepVTHD_B(i)); }
    QVector<double> StepVTHD_B_Rej(qint32 i) const override { return StepVector(m_d.StepVTHD_B_Rej(i)); }
    QVector<double> StepVTHD_C(qint32 i) const override { return StepVector(m_d.StepVTHD_C(i)); }
    QVector<double> StepVTHD_C_Rej(qint32 i) const override { return StepVector(m_d.StepVTHD_C_Rej(i)); }
    qint32 RejectionReason(qint32 i) const override { return m_d.RejectionReason(i); }
    qint32 NumLeftOutRows() const override { return m_d.NumLeftOutRows(); }
    QString FirstLeftOutReason() const override { return m_d.FirstLeftOutReason(); }

private:
    // Const, so each member forwarded above has to be const in the engine, and the adapter itself
    // cannot alter the results.
    const Designer& m_d;
};
