/*
 * Gathers the spec entries from the project, the power system and the report builder as Unicode
 * text, then writes them one by one into a profile file. Conversion to ANSI happens only at the
 * write, so the entry list itself loses no characters.
 */
#include "mdlSpecExport.h"

#include "CError.h"
#include "CProject.h"
#include "CPwrSys.h"
#include "CReports.h"
#include "mdlAnsiText.h"
#include "mdlFormat.h"
#include "mdlProfileFile.h"

#include <cmath>

namespace {

QString OrNone(const QString& text) {
    return text.isEmpty() ? QStringLiteral("<none>") : text;
}

// Code 1 divides by the square root of three, any other code by two: 480 with code 1 gives
// "277/480", 240 with code 2 gives "120/240".
QString VoltageText(qint32 voltage, qint32 connectCode) {
    const double lineToLine = voltage;
    const double lineToNeutral = connectCode == 1 ? lineToLine / std::sqrt(3.0) : lineToLine / 2;
    return FormatFixed(lineToNeutral, 0) + QLatin1Char('/') + FormatFixed(lineToLine, 0);
}

// The code is an index, so 1 gives "105". The range test has to match the length of the table, or
// a code would read past its end.
QString RiseText(qint32 riseDutyCode) {
    static const char* const kRise[] = {"80", "105", "125", "130", "150"};
    return riseDutyCode >= 0 && riseDutyCode <= 4 ? QString::fromLatin1(kRise[riseDutyCode])
                                                  : QStringLiteral("Unknown");
}

// One byte per character; what the code page cannot hold becomes "?".
QByteArray ToAnsi(const QString& text) {
    // Walks code points, not UTF-16 units, so a surrogate pair becomes one "?" instead of two. The
    // 0xFFFF test keeps the cast from cutting a larger value down to some other character.
    QByteArray out;
    out.reserve(text.size());
    for (const char32_t c : text.toUcs4()) {
        if (c < 0x80)
            out += static_cast<char>(c);
        else if (const int byte = c <= 0xFFFF ? ToCodePage1252(static_cast<char16_t>(c)) : -1; byte >= 0)
            out += static_cast<char>(byte);
        else
            out += '?';
    }
    return out;
}

} // namespace

QList<SpecEntry> SpecExportEntries(const CProject& project, const CPwrSys& pwrSys, const CReports& reports) {
    // Codes 1 and 2 both export phase "3", though VoltageText uses the root-three ratio for code 1
    // alone.
    const qint32 connectCode = pwrSys.ConnectCode();
    // The phase count follows the connection, not the power system's phases.
    const bool threePhase = connectCode == 1 || connectCode == 2;
    return {
        {QStringLiteral("Project"), QStringLiteral("projectname"), OrNone(project.ProjName())},
        {QStringLiteral("Fuel"), QStringLiteral("fuel"), OrNone(reports.FuelType())},
        {QStringLiteral("Model No"), QStringLiteral("model"), OrNone(reports.ModelNum())},
        {QStringLiteral("Alternator"), QStringLiteral("alternator"), OrNone(reports.AlternatorNum())},
        {QStringLiteral("Voltage"), QStringLiteral("voltage"), VoltageText(pwrSys.Voltage(), connectCode)},
        {QStringLiteral("Frequency"), QStringLiteral("frequency"), FormatFixed(pwrSys.Freq(), 0)},
        {QStringLiteral("Phase"), QStringLiteral("phase"),
         threePhase ? QStringLiteral("3") : QStringLiteral("1")},
        {QStringLiteral("Rise"), QStringLiteral("rise"), RiseText(pwrSys.RiseDutyCode())},
    };
}

void ExportSpecFile(const QString& sExportFileName, const CProject& project, const CPwrSys& pwrSys,
                    const CReports& reports, const QString& source) {
    for (const SpecEntry& entry : SpecExportEntries(project, pwrSys, reports)) {
        if (!WriteProfileString(ToAnsi(entry.section), ToAnsi(entry.key), ToAnsi(entry.value),
                                sExportFileName))
            throw CError(75, source, QStringLiteral("Path/File access error"));
    }
}
