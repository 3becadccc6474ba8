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

// A load read back: the load, or no load and the reason it was left out (a value its setters
// refused, a table lookup that cannot be made).
struct LoadRecord {
    std::unique_ptr<CLoad> load;
    QString name;
    QString refusal;
};

// Reads the rest of a load's record once its step number and a load type 0 to 8 have been read.
// Every item is read before any is set, so a refused value leaves the file in step; damage
// (and an entry method outside its codes, after which the file is out of step) raises from
// the item reader. dSystemVoltage: the power system's line-to-line volts, for motors entered by
// current.
LoadRecord ReadLoad(CProjectItemReader& in, qint32 lLoadType, double dSystemVoltage);

LoadRecord ReadAirCondLoad(CProjectItemReader& in);
LoadRecord ReadBatChrgLoad(CProjectItemReader& in);
LoadRecord ReadLightLoad(CProjectItemReader& in);
LoadRecord ReadMedEquipLoad(CProjectItemReader& in);
LoadRecord ReadMiscLoad(CProjectItemReader& in);
LoadRecord ReadMtrLoad(CProjectItemReader& in, double dSystemVoltage);
LoadRecord ReadOfficeLoad(CProjectItemReader& in);
LoadRecord ReadUPSLoad(CProjectItemReader& in);
LoadRecord ReadVFDLoad(CProjectItemReader& in);
