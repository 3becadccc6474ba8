#pragma once

#include <QList>
#include <QString>

class CProject;
class CPwrSys;
class CReports;

// One entry of the spec export file.
struct SpecEntry {
    QString section;
    QString key;
    QString value;
    bool operator==(const SpecEntry&) const = default;
};

// The eight entries, in the order of the file: the project name and the power system as they are
// now, the fuel, model and alternator of the last genset report the builder made ("<none>" where
// a text is empty).
QList<SpecEntry> SpecExportEntries(const CProject& project, const CPwrSys& pwrSys, const CReports& reports);

// Writes the eight entries into the profile file sExportFileName, keeping whatever else it holds.
// Characters the ANSI code page cannot hold are written as "?". A write the system refuses raises
// error 75 with the source given; the entries before it are then in the file.
void ExportSpecFile(const QString& sExportFileName, const CProject& project, const CPwrSys& pwrSys,
                    const CReports& reports, const QString& source);
