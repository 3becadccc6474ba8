#pragma once

#include <QString>
#include <QVector>

// Typical motor data by size, read once from the genset database's "Motor Power Conversions"
// table: four parallel lists ordered by ascending horsepower. Every conversion between
// horsepower, running kW, running kVA and starting power factor is a linear interpolation in
// them, extrapolating beyond both ends. The values are kW and kVA as stored; callers multiply
// by 1000 before they set a load's W and VA.
class CMotorPowerTable {
public:
    // The program-wide table, filled by LoadMotorPowerConversions at start-up.
    static CMotorPowerTable& Instance();

    // Replaces the lists with the rows of the table in the database the connection string names.
    // A row with a missing or non-numeric value is left out whole. Returns false, keeping the
    // reason in LoadFailure, when the database or table cannot be read, a row was left out,
    // fewer than two rows remain (too few to interpolate in), or the kW or kVA column falls
    // somewhere as the horsepower rises.
    bool Load(const QString& sDBConnectStr);
    void Clear();
    // Replaces the lists with rows already in ascending horsepower (tests, and readers of other stores).
    struct Rows {
        QVector<double> HP;
        QVector<double> RunningKW;
        QVector<double> RunningKVA;
        QVector<double> SPF;
    };
    void SetRows(const Rows& rows);

    const QVector<double>& MotorHP() const { return m_hp; }
    const QVector<double>& MotorRunningKW() const { return m_runningKW; }
    const QVector<double>& MotorRunningKVA() const { return m_runningKVA; }
    const QVector<double>& MotorSPF() const { return m_spf; }
    int Count() const { return static_cast<int>(m_hp.size()); }
    // At least two rows: lookups can be made.
    bool IsUsable() const { return Count() >= 2; }
    // What went wrong in the last Load; "" after a clean one.
    const QString& LoadFailure() const { return m_loadFailure; }

    // The lookups. On a table of fewer than two rows, or by a column that does not ascend, each
    // fails with error 0x80040000 + 3.
    double RunningKWFromHP(double hp) const;
    double RunningKVAFromRunningKW(double kW) const;
    double RunningKWFromRunningKVA(double kVA) const;
    double SPFFromHP(double hp) const;
    double HPFromRunningKW(double kW) const;
    double HPFromRunningKVA(double kVA) const;
    double RunningKVAFromHP(double hp) const;

private:
    double Lookup(double x, const QVector<double>& X, const QVector<double>& Y, const char* member) const;
    void NoteOrder();

    QVector<double> m_hp;
    QVector<double> m_runningKW;
    QVector<double> m_runningKVA;
    QVector<double> m_spf;
    QString m_loadFailure;
    bool m_hpAscends = true;
    bool m_kWAscends = true;
    bool m_kVAAscends = true;
};
