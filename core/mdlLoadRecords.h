#pragma once

#include <QString>
#include <memory>

class CAirCondLoad;
class CBatChrgLoad;
class CLightLoad;
class CLoad;
class CMedEquipLoad;
class CMiscLoad;
class CMtrLoad;
class COfficeLoad;
class CProjectItemReader;
class CProjectItemWriter;
class CUPSLoad;
class CVFDLoad;

// The load records of a project file: a common line (step number, load type, name, description,
// quantity, phases) and the lines of the load's kind. The file holds only inputs; the derived
// powers of air-conditioning and motor loads are worked out again from the motor power
// conversion table when they are read.

// Writes the common line and the kind's lines. field names the load in messages.
void WriteLoad(CProjectItemWriter& out, const CLoad& load, qint32 lStepNum, const QString& field);

void WriteAirCondLoad(CProjectItemWriter& out, const CAirCondLoad& load, const QString& field);
void WriteBatChrgLoad(CProjectItemWriter& out, const CBatChrgLoad& load, const QString& field);
void WriteLightLoad(CProjectItemWriter& out, const CLightLoad& load, const QString& field);
void WriteMedEquipLoad(CProjectItemWriter& out, const CMedEquipLoad& load, const QString& field);
void WriteMiscLoad(CProjectItemWriter& out, const CMiscLoad& load, const QString& field);
void WriteMtrLoad(CProjectItemWriter& out, const CMtrLoad& load, const QString& field);
void WriteOfficeLoad(CProjectItemWriter& out, const COfficeLoad& load, const QString& field);
void WriteUPSLoad(CProjectItemWriter& out, const CUPSLoad& load, const QString& field);
void WriteVFDLoad(CProjectItemWriter& out, const CVFDLoad& load, const QString& field);

// A load read back: its name, then the load, or no load and the reason it was left out (a value
// its setters refused, a table lookup that cannot be made).
struct LoadRecord {
    std::unique_ptr<CLoad> load;
    QString name;
    QString refusal;
};

// Reads the rest of a load's record once its step number and load type have been read, into
// record: the name as soon as it is read, so that damage further on can name the load, then the
// load. Every item is read before any is set, so a refused value leaves the file in step; damage
// (a load type outside 0 to 8, an entry method outside its codes, after which the file is out of
// step) raises from the item reader. bBuild false reads and checks the items only, for a load
// that is left out anyway. dSystemVoltage: the power system's line-to-line volts, for motors
// entered by current.
void ReadLoad(CProjectItemReader& in, qint32 lLoadType, double dSystemVoltage, LoadRecord& record,
              bool bBuild = true);

void ReadAirCondLoad(CProjectItemReader& in, LoadRecord& record, bool bBuild = true);
void ReadBatChrgLoad(CProjectItemReader& in, LoadRecord& record, bool bBuild = true);
void ReadLightLoad(CProjectItemReader& in, LoadRecord& record, bool bBuild = true);
void ReadMedEquipLoad(CProjectItemReader& in, LoadRecord& record, bool bBuild = true);
void ReadMiscLoad(CProjectItemReader& in, LoadRecord& record, bool bBuild = true);
void ReadMtrLoad(CProjectItemReader& in, double dSystemVoltage, LoadRecord& record, bool bBuild = true);
void ReadOfficeLoad(CProjectItemReader& in, LoadRecord& record, bool bBuild = true);
void ReadUPSLoad(CProjectItemReader& in, LoadRecord& record, bool bBuild = true);
void ReadVFDLoad(CProjectItemReader& in, LoadRecord& record, bool bBuild = true);
