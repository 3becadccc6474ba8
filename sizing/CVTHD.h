#pragma once

#include <QtGlobal>
#include <array>
#include <span>

// Voltage total harmonic distortion of the three phases of a generator feeding non-linear loads:
// a regression on the phase's shares of non-linear load by kind, fitted at four harmonic
// impedances and interpolated between them. Powers in kW, impedances per unit, results in
// percent. Phases are numbered 0 (A) to 2 (C).
class CVTHD {
public:
    CVTHD();

    double GenPower() const { return m_dGenPower; }
    void SetGenPower(double dNewPwr);
    double GenImpedance() const { return m_dGenImpedance; }
    void SetGenImpedance(double dNewZ);

    double RectifierPwr12P() const { return m_dRectifierPwr12P; }
    void SetRectifierPwr12P(double dNewPwr);
    double RectifierPwr6P() const { return m_dRectifierPwr6P; }
    void SetRectifierPwr6P(double dNewPwr);
    double PhaseCtrlPwr6P() const { return m_dPhaseCtrlPwr6P; }
    void SetPhaseCtrlPwr6P(double dNewPwr);

    double SinglePhaseRectPwr(qint32 Phase) const;
    void SetSinglePhaseRectPwr(qint32 Phase, double dNewPwr);
    double SinglePhaseElecBallastPwr(qint32 Phase) const;
    void SetSinglePhaseElecBallastPwr(qint32 Phase, double dNewPwr);
    double SinglePhaseMagBallastPwr(qint32 Phase) const;
    void SetSinglePhaseMagBallastPwr(qint32 Phase, double dNewPwr);

    // Of the last VTHD call; 0 before the first.
    double HarmonicImpedance(qint32 Phase) const;

    // Writes the distortion of phases A, B, C to elements 0, 1, 2 (the span must hold them).
    void VTHD(std::span<double> dResultVTHD);

    static constexpr int kBreakpoints = 4;
    static constexpr int kTerms = 15;
    using CoefTable = std::array<std::array<double, kTerms>, kBreakpoints>;

    // The part of the calculation that depends on the non-linear load alone: each phase's total
    // and the regression at the four breakpoints. A sizing run works it out once per step and
    // applies it to every genset.
    struct LoadShares {
        std::array<double, 3> PhaseKW{};
        std::array<std::array<double, kBreakpoints>, 3> R{};
    };
    LoadShares Shares() const;
    // VTHD for the given shares and generator figures, which the caller has checked as their
    // setters would; the harmonic impedances go to dHarmonicImpedance, not to this object.
    static void Distortion(const LoadShares& shares, double dGenPower, double dGenImpedance,
                           std::span<double> dResultVTHD, std::span<double> dHarmonicImpedance);

private:
    double m_dGenPower = 0;
    double m_dGenImpedance = 0;
    double m_dRectifierPwr12P = 0;
    double m_dRectifierPwr6P = 0;
    double m_dPhaseCtrlPwr6P = 0;
    std::array<double, 3> m_aSinglePhaseRectPwr{};
    std::array<double, 3> m_aSinglePhaseElecBallastPwr{};
    std::array<double, 3> m_aSinglePhaseMagBallastPwr{};
    std::array<double, 3> m_aHarmonicImpedance{};
    const CoefTable& HighTwelvePulseCoefs;
    const CoefTable& LowTwelvePulseCoefs;
};
