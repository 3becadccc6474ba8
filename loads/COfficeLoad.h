#pragma once

#include "CLoad.h"

// A group of office machines at fixed watts each and a power factor of 0.8, all drawn through
// single-phase rectifiers; phase code 0 spreads it evenly over the three phases.
class COfficeLoad : public CLoad {
public:
    COfficeLoad() = default;

    qint32 LoadType() const override { return LoadTypeCode::Office; }
    // "Evenly Distributed, Office Equipment" or "1 phase, Office Equipment".
    QString Summary() const override;

    // Machine counts, 0 or more; a negative count is error 28.
    qint32 NumPCs() const { return m_numPCs; }
    void SetNumPCs(qint32 value);
    qint32 NumPrinters() const { return m_numPrinters; }
    void SetNumPrinters(qint32 value);
    qint32 NumFaxes() const { return m_numFaxes; }
    void SetNumFaxes(qint32 value);
    qint32 NumCopiers() const { return m_numCopiers; }
    void SetNumCopiers(qint32 value);

    double RunningRealPower() const override;
    double RunningAppPower() const override;
    double RunningImgPower() const override;
    // Office machines start at their running demand.
    double StartingRealPower() const override { return RunningRealPower(); }
    double StartingAppPower() const override { return RunningAppPower(); }
    double StartingImgPower() const override { return RunningImgPower(); }

    // The whole running real power on LoadPhase, a third of it when spread evenly; 0 for
    // LoadPhase 0.
    double SinglePhaseRectPower(qint32 LoadPhase) const override;

    QString ClassName() const override { return QStringLiteral("COfficeLoad"); }

protected:
    QStringList KindProps() const override;
    bool SpreadsEvenly() const override { return true; }

private:
    qint32 m_numPCs = 0;
    qint32 m_numPrinters = 0;
    qint32 m_numFaxes = 0;
    qint32 m_numCopiers = 0;
};
