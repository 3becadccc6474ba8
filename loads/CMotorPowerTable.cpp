/*
 * Fills four parallel lists of motor data, from the database or from a caller's rows, and converts
 * between their columns by interpolation. Load reads and sorts the rows, records which columns
 * ascend, and gathers every problem into one message. The public conversions all pass through
 * Lookup, which throws if the table is too short or the column searched by does not ascend. The
 * lists must therefore be filled before the first conversion.
 */
#include "CMotorPowerTable.h"

#include "CDbConnection.h"
#include "CError.h"
#include "mdlUtility.h"

#include <QStringList>
#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Keeps a motor's four values together, so that sorting by horsepower cannot pair one motor's kW
// with another's kVA.
struct MotorRow {
    double hp;
    double runningKW;
    double runningKVA;
    double spf;
};

const QString kLoadSource = QStringLiteral("LoadMotorPowerConversions");

// A list that interpolation runs along must not fall back anywhere; equal neighbours only make
// the same point twice.
bool Ascends(const QVector<double>& values) {
    // Starting at 1 lets empty and one-element lists pass. 1, 2, 2, 5 ascends; 1, 3, 2 does not.
    for (qsizetype i = 1; i < values.size(); ++i) {
        if (values[i] < values[i - 1])
            return false;
    }
    return true;
}

} // namespace

// The table is built on the first call, and later calls return the same object, so whatever one
// caller loads or clears is seen by all.
CMotorPowerTable& CMotorPowerTable::Instance() {
    static CMotorPowerTable table;
    return table;
}

void CMotorPowerTable::Clear() {
    m_hp.clear();
    m_runningKW.clear();
    m_runningKVA.clear();
    m_spf.clear();
    m_loadFailure.clear();
    m_hpAscends = m_kWAscends = m_kVAAscends = true;
}

// The rows are taken in the order given, without sorting. If their horsepower falls anywhere,
// NoteOrder records it and lookups by horsepower throw. Clearing first also drops the failure text
// of an earlier Load.
void CMotorPowerTable::SetRows(const Rows& rows) {
    Clear();
    m_hp = rows.HP;
    m_runningKW = rows.RunningKW;
    m_runningKVA = rows.RunningKVA;
    m_spf = rows.SPF;
    NoteOrder();
}

void CMotorPowerTable::NoteOrder() {
    m_hpAscends = Ascends(m_hp);
    m_kWAscends = Ascends(m_runningKW);
    m_kVAAscends = Ascends(m_runningKVA);
}

// False does not always mean an empty table: if one row of ten is unreadable, the other nine are
// kept and can serve lookups while LoadFailure reports the loss.
bool CMotorPowerTable::Load(const QString& sDBConnectStr) {
    Clear();
    std::vector<MotorRow> rows;
    int dropped = 0;
    try {
        CDbConnection db;
        db.Open(sDBConnectStr);
        // rowid keeps the table's own order among rows of equal horsepower.
        const CDbRows result =
            db.Select(QStringLiteral("Select * from [Motor Power Conversions] ORDER BY rowid"));
        for (const QSqlRecord& row : result) {
            // The inner try limits a bad value to its own row. All four values are read before the
            // push, so a half-read row is never added.
            try {
                rows.push_back({RequiredDouble(row, QStringLiteral("HP"), kLoadSource),
                                RequiredDouble(row, QStringLiteral("RunningKW"), kLoadSource),
                                RequiredDouble(row, QStringLiteral("RunningKVA"), kLoadSource),
                                RequiredDouble(row, QStringLiteral("SPF"), kLoadSource)});
            } catch (const CError&) {
                ++dropped;
            }
        }
    } catch (const CError& e) {
        // The member lists were cleared at the start and are filled only after the read, so a
        // failure here leaves them empty, with no rows from an earlier load.
        m_loadFailure =
            QStringLiteral("The motor power conversion table could not be read: %1").arg(e.Description());
        return false;
    }

    // A stable sort is needed to keep the rowid order among equal horsepowers; a plain sort could
    // swap them.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const MotorRow& a, const MotorRow& b) { return a.hp < b.hp; });
    for (const MotorRow& r : rows) {
        m_hp.append(r.hp);
        m_runningKW.append(r.runningKW);
        m_runningKVA.append(r.runningKVA);
        m_spf.append(r.spf);
    }
    // Must follow the copying and precede the checks below, which read these flags. Horsepower
    // needs no message there, having just been sorted.
    NoteOrder();

    QStringList problems;
    if (dropped > 0)
        problems << QStringLiteral(
                        "%1 row(s) of the motor power conversion table could not be read and were left out.")
                        .arg(dropped);
    if (!IsUsable())
        problems << QStringLiteral(
                        "The motor power conversion table holds %1 usable row(s); at least 2 are needed.")
                        .arg(Count());
    // Sorted by horsepower, the kW and kVA columns must rise with it, or every lookup made by them
    // would interpolate between the wrong rows.
    for (const auto& [column, ascends] :
         {std::pair{"RunningKW", m_kWAscends}, {"RunningKVA", m_kVAAscends}}) {
        if (!ascends)
            problems << QStringLiteral("The %1 column of the motor power conversion table does not ascend "
                                       "with horsepower; lookups by it cannot be made.")
                            .arg(QLatin1String(column));
    }
    // With no problems the joined text is empty, and that is what signals success.
    m_loadFailure = problems.join(QLatin1Char(' '));
    return m_loadFailure.isEmpty();
}

// The column searched by is recognised by its address, not its contents, so X must be one of this
// object's own lists; a copy with equal values would be refused. Only X has to ascend, since Y is
// merely read at the position found. The member text names the calling conversion in the error.
double CMotorPowerTable::Lookup(double x, const QVector<double>& X, const QVector<double>& Y,
                                const char* member) const {
    if (!IsUsable())
        throw CError(ObjectError(3), QStringLiteral("CMotorPowerTable::") + QLatin1String(member),
                     QStringLiteral("The motor power conversion table is not loaded."));
    // A result read between the wrong rows would look like any other.
    if (!((&X == &m_hp && m_hpAscends) || (&X == &m_runningKW && m_kWAscends) ||
          (&X == &m_runningKVA && m_kVAAscends)))
        throw CError(
            ObjectError(3), QStringLiteral("CMotorPowerTable::") + QLatin1String(member),
            QStringLiteral("The motor power conversion table does not ascend in the column looked up by."));
    // If 10 HP is stored with 8 kW and 20 HP with 16 kW, 15 HP gives 12 kW.
    return InterpolateXY(x, X, Y);
}

double CMotorPowerTable::RunningKWFromHP(double hp) const {
    return Lookup(hp, m_hp, m_runningKW, "RunningKWFromHP");
}

double CMotorPowerTable::RunningKVAFromRunningKW(double kW) const {
    return Lookup(kW, m_runningKW, m_runningKVA, "RunningKVAFromRunningKW");
}

double CMotorPowerTable::RunningKWFromRunningKVA(double kVA) const {
    return Lookup(kVA, m_runningKVA, m_runningKW, "RunningKWFromRunningKVA");
}

// Starting power factor is only ever a result, never searched by, so its order is not tracked.
double CMotorPowerTable::SPFFromHP(double hp) const {
    return Lookup(hp, m_hp, m_spf, "SPFFromHP");
}

// The reverse of RunningKWFromHP, using the same two lists swapped. It depends on the kW column
// ascending, so it can throw while the forward conversion still works.
double CMotorPowerTable::HPFromRunningKW(double kW) const {
    return Lookup(kW, m_runningKW, m_hp, "HPFromRunningKW");
}

double CMotorPowerTable::HPFromRunningKVA(double kVA) const {
    return Lookup(kVA, m_runningKVA, m_hp, "HPFromRunningKVA");
}

double CMotorPowerTable::RunningKVAFromHP(double hp) const {
    return Lookup(hp, m_hp, m_runningKVA, "RunningKVAFromHP");
}
