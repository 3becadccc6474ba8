/*
 * Saves each load of a project step as a few short records and rebuilds it from them. WriteLoad
 * writes the line common to all types and hands over to the writer of the type; ReadLoad picks the
 * matching reader once the step number and type have been taken. A reader consumes all its items
 * first and only then, if asked to build, passes them through the load's setters inside Build.
 * Items carry no labels here, so each reader must take them in the order its writer put them.
 */
#include "mdlLoadRecords.h"

#include "CAirCondLoad.h"
#include "CBatChrgLoad.h"
#include "CError.h"
#include "CLightLoad.h"
#include "CMedEquipLoad.h"
#include "CMiscLoad.h"
#include "CMotorPowerTable.h"
#include "CMtrLoad.h"
#include "COfficeLoad.h"
#include "CProjectItemReader.h"
#include "CProjectItemWriter.h"
#include "CUPSLoad.h"
#include "CVFDLoad.h"
#include "mdlConvert.h"

#include <cmath>

namespace {

// Items 3 to 6 of the common line.
struct Common {
    QString name;
    QString description;
    qint32 quantity = 1;
    qint32 phases = 0;
};

// Starts at the name: the step number and load type at the front of the line must already have
// been read.
Common ReadCommon(CProjectItemReader& in, LoadRecord& record) {
    Common c;
    c.name = in.ReadText();
    // Stored at once, so the record can name the load even when it is refused or not built.
    record.name = c.name;
    c.description = in.ReadText();
    c.quantity = in.ReadInteger();
    c.phases = in.ReadInteger();
    in.EndRecord();
    return c;
}

// Called inside Build, so a quantity or phase code that a setter refuses turns into the record's
// refusal.
void ApplyCommon(CLoad& load, const Common& c) {
    load.SetName(c.name);
    load.SetDescription(c.description);
    load.SetQuantity(c.quantity);
    load.SetPhases(c.phases);
}

// Sets the inputs through the load's setters; a refused value leaves the load out.
template <typename Load, typename Apply> void Build(LoadRecord& record, Apply apply) {
    try {
        // The load is filled in aside and moved into the record only after the last setter has
        // accepted its value, so a half-filled load never gets there. Only CError counts as a
        // refusal; other exceptions travel on to the caller.
        auto load = std::make_unique<Load>();
        apply(*load);
        record.load = std::move(load);
    } catch (const CError& e) {
        record.refusal = e.Description();
    }
}

// Reports through the record instead of throwing. The load's items have been read by then, so the
// reader can go on with the next load.
void TableMissing(LoadRecord& record) {
    record.refusal =
        QStringLiteral("the motor power conversion table [Motor Power Conversions] of the genset "
                       "database is not loaded, so its powers cannot be worked out.");
}

const CMotorPowerTable& Table() {
    return CMotorPowerTable::Instance();
}

} // namespace

// The field text names the load within the file. It completes phrases such as "the name of ..."
// that are handed to the writer together with text and real items.
void WriteLoad(CProjectItemWriter& out, const CLoad& load, qint32 lStepNum, const QString& field) {
    out.WriteInteger(lStepNum);
    out.WriteInteger(load.LoadType());
    out.WriteText(load.name(), QStringLiteral("the name of ") + field);
    out.WriteText(load.Description(), QStringLiteral("the description of ") + field);
    out.WriteInteger(load.Quantity());
    out.WriteInteger(load.Phases());
    out.EndRecord();
    // The casts below are unchecked, so LoadType must tell the true class of the object; a wrong
    // code would read one class as another. A new load type needs a case here and one in ReadLoad.
    switch (load.LoadType()) {
    case LoadTypeCode::AirCond:
        WriteAirCondLoad(out, static_cast<const CAirCondLoad&>(load), field);
        break;
    case LoadTypeCode::BatChrg:
        WriteBatChrgLoad(out, static_cast<const CBatChrgLoad&>(load), field);
        break;
    case LoadTypeCode::Light:
        WriteLightLoad(out, static_cast<const CLightLoad&>(load), field);
        break;
    case LoadTypeCode::MedEquip:
        WriteMedEquipLoad(out, static_cast<const CMedEquipLoad&>(load), field);
        break;
    case LoadTypeCode::Misc:
        WriteMiscLoad(out, static_cast<const CMiscLoad&>(load), field);
        break;
    case LoadTypeCode::Mtr:
        WriteMtrLoad(out, static_cast<const CMtrLoad&>(load), field);
        break;
    case LoadTypeCode::Office:
        WriteOfficeLoad(out, static_cast<const COfficeLoad&>(load), field);
        break;
    case LoadTypeCode::UPS:
        WriteUPSLoad(out, static_cast<const CUPSLoad&>(load), field);
        break;
    case LoadTypeCode::VFD:
        WriteVFDLoad(out, static_cast<const CVFDLoad&>(load), field);
        break;
    default:
        break;
    }
}

// Saves the size in the unit it was entered in, together with the method that tells the unit: a 3
// ton unit is written as the Tons code and 3. The powers are not written, because ReadAirCondLoad
// works them out again.
void WriteAirCondLoad(CProjectItemWriter& out, const CAirCondLoad& load, const QString& field) {
    const qint32 method = load.DataEntryMethod();
    const QString what = QStringLiteral("the size of ") + field;
    switch (method) {
    case AirCondEntryCode::BTU:
        out.WriteInteger(method);
        out.WriteReal(load.BTU(), what);
        break;
    case AirCondEntryCode::Tons:
        out.WriteInteger(method);
        out.WriteReal(load.Tonnage(), what);
        break;
    case AirCondEntryCode::HP:
        out.WriteInteger(method);
        out.WriteReal(load.HP(), what);
        break;
    default:
        return; // no line: the load has no entry of its own
    }
    out.EndRecord();
}

// All four items share one line, the two measured values first and the two codes after them.
void WriteBatChrgLoad(CProjectItemWriter& out, const CBatChrgLoad& load, const QString& field) {
    out.WriteReal(load.BatteryVoltage(), QStringLiteral("the battery voltage of ") + field);
    out.WriteReal(load.ChargeCurrent(), QStringLiteral("the charge current of ") + field);
    out.WriteInteger(load.ChargerInput());
    out.WriteInteger(load.ChargerType());
    out.EndRecord();
}

void WriteLightLoad(CProjectItemWriter& out, const CLightLoad& load, const QString& field) {
    out.WriteInteger(load.LightType());
    out.WriteInteger(load.Ballast());
    out.WriteReal(load.RunningRealPower(), QStringLiteral("the running power of ") + field);
    out.WriteReal(load.RunningPowerFactor(), QStringLiteral("the running power factor of ") + field);
    out.WriteReal(load.StartingRealPower(), QStringLiteral("the starting power of ") + field);
    out.WriteReal(load.StartingPowerFactor(), QStringLiteral("the starting power factor of ") + field);
    out.EndRecord();
}

// Uses two lines, the four power figures on the first and the two codes on the second.
// ReadMedEquipLoad ends its records at the same places.
void WriteMedEquipLoad(CProjectItemWriter& out, const CMedEquipLoad& load, const QString& field) {
    out.WriteReal(load.ContVA(), QStringLiteral("the continuous kVA of ") + field);
    out.WriteReal(load.PeakVA(), QStringLiteral("the peak kVA of ") + field);
    out.WriteReal(load.ContPowerFactor(), QStringLiteral("the continuous power factor of ") + field);
    out.WriteReal(load.PeakPowerFactor(), QStringLiteral("the peak power factor of ") + field);
    out.EndRecord();
    out.WriteInteger(load.MaxPeakDemandVoltDip());
    out.WriteInteger(load.InputType());
    out.EndRecord();
}

void WriteMiscLoad(CProjectItemWriter& out, const CMiscLoad& load, const QString& field) {
    out.WriteReal(load.RunningRealPower(), QStringLiteral("the running power of ") + field);
    out.WriteReal(load.RunningPowerFactor(), QStringLiteral("the running power factor of ") + field);
    out.EndRecord();
}

// Writes the motor settings, then the size as it was entered, then the starting figures. Running
// powers are on file only when they were the entry itself; for the other methods ReadMtrLoad
// derives them from the size.
void WriteMtrLoad(CProjectItemWriter& out, const CMtrLoad& load, const QString& field) {
    const qint32 method = load.DataEntryMethod();
    out.WriteInteger(method);
    out.WriteText(load.CodeLetter(), QStringLiteral("the code letter of ") + field);
    out.WriteInteger(load.StartingMethod());
    out.WriteYesNo(load.StartsLoaded());
    out.WriteYesNo(load.FirePump());
    out.EndRecord();
    const QString size = QStringLiteral("the size of ") + field;
    switch (method) {
    case MotorEntryMethod::Horsepower:
        out.WriteReal(load.HP(), size);
        out.EndRecord();
        break;
    case MotorEntryMethod::RunningKW:
        out.WriteReal(load.RunningRealPower(), size);
        out.EndRecord();
        break;
    // The only method with two items on the size line, so the reader has to know the method before
    // it reads that line.
    case MotorEntryMethod::Current:
        out.WriteReal(load.RunningAmps(), size);
        out.WriteReal(load.StartingAmps(), size);
        out.EndRecord();
        break;
    default:
        break; // no middle line
    }
    // Written for every entry method, so starting figures come back as saved and are not derived.
    out.WriteReal(load.StartingAppPower(), QStringLiteral("the starting kVA of ") + field);
    out.WriteReal(load.StartingPF(), QStringLiteral("the starting power factor of ") + field);
    out.WriteInteger(load.SolidStateCurrentLimit());
    out.EndRecord();
}

// The field text goes unused because all four items are integers, which are written without a
// description.
void WriteOfficeLoad(CProjectItemWriter& out, const COfficeLoad& load, const QString&) {
    out.WriteInteger(load.NumPCs());
    out.WriteInteger(load.NumPrinters());
    out.WriteInteger(load.NumFaxes());
    out.WriteInteger(load.NumCopiers());
    out.EndRecord();
}

// Input type is written before family, although ReadUPSLoad sets them the other way round. The
// order here is the order on file.
void WriteUPSLoad(CProjectItemWriter& out, const CUPSLoad& load, const QString& field) {
    out.WriteInteger(load.InputType());
    out.WriteInteger(load.Family());
    out.WriteReal(load.OutputRating(), QStringLiteral("the output rating of ") + field);
    out.WriteInteger(load.Loading());
    out.WriteInteger(load.Charging());
    out.WriteYesNo(load.InputFilterInstalled());
    out.EndRecord();
}

// The rating is the only real number on this line; efficiency and the kVA limit are written as
// integers.
void WriteVFDLoad(CProjectItemWriter& out, const CVFDLoad& load, const QString& field) {
    out.WriteInteger(load.InputType());
    out.WriteReal(load.MtrRating(), QStringLiteral("the motor rating of ") + field);
    out.WriteInteger(load.Efficiency());
    out.WriteInteger(load.KVALimit());
    out.WriteYesNo(load.InputFilterInstalled());
    out.EndRecord();
}

// With bBuild false the items are still read and the entry methods still checked, but the record
// receives only the name. The system voltage matters to motors alone.
void ReadLoad(CProjectItemReader& in, qint32 lLoadType, double dSystemVoltage, LoadRecord& record,
              bool bBuild) {
    switch (lLoadType) {
    case LoadTypeCode::AirCond:
        return ReadAirCondLoad(in, record, bBuild);
    case LoadTypeCode::BatChrg:
        return ReadBatChrgLoad(in, record, bBuild);
    case LoadTypeCode::Light:
        return ReadLightLoad(in, record, bBuild);
    case LoadTypeCode::MedEquip:
        return ReadMedEquipLoad(in, record, bBuild);
    case LoadTypeCode::Misc:
        return ReadMiscLoad(in, record, bBuild);
    case LoadTypeCode::Mtr:
        return ReadMtrLoad(in, dSystemVoltage, record, bBuild);
    case LoadTypeCode::Office:
        return ReadOfficeLoad(in, record, bBuild);
    case LoadTypeCode::UPS:
        return ReadUPSLoad(in, record, bBuild);
    case LoadTypeCode::VFD:
        return ReadVFDLoad(in, record, bBuild);
    default:
        // An unknown type cannot be skipped, since nothing here tells how many items belong to it.
        in.Fail(QStringLiteral("a load of the unknown type %1 (types are 0 to 8).").arg(lLoadType));
    }
}

void ReadAirCondLoad(CProjectItemReader& in, LoadRecord& record, bool bBuild) {
    const Common c = ReadCommon(in, record);
    const qint32 method = in.ReadInteger();
    // An unknown method is reported through the reader and not as a refusal of this one load. The
    // check runs whether or not the load is to be built.
    if (method < AirCondEntryCode::BTU || method > AirCondEntryCode::HP)
        in.Fail(QStringLiteral("an air conditioner entered by the unknown method %1 (methods are 0 to 2).")
                    .arg(method));
    const double size = in.ReadReal();
    in.EndRecord();
    // Leaving is allowed only now that both lines are consumed; an earlier return would leave the
    // reader in the middle of this load.
    if (!bBuild)
        return;
    // Asked only when a load is to be built, so a pass that merely reads the file works without
    // the table.
    if (!Table().IsUsable())
        return TableMissing(record);
    // Whatever the entry unit, the size is also brought to horsepower for the compressor powers:
    // 36000 BTU times 0.00016 is 5.76 hp, and 3 tons are 6 hp. The load keeps the figure as
    // entered in its own unit.
    Build<CAirCondLoad>(record, [&](CAirCondLoad& load) {
        ApplyCommon(load, c);
        load.SetDataEntryMethod(method);
        double hp = 0;
        switch (method) {
        case AirCondEntryCode::BTU:
            load.SetBTU(size);
            hp = BTUToHP(size);
            break;
        case AirCondEntryCode::Tons:
            load.SetTonnage(size);
            hp = TonsToHP(size);
            break;
        // The range check above leaves horsepower as the method for this branch, and no conversion
        // is needed.
        default:
            load.SetHP(size);
            hp = size;
            break;
        }
        SetCompressorPowers(load, hp);
    });
}

// The codes and figures are not checked here. The setters judge them, and the first one refused
// ends up as the record's refusal while reading goes on.
void ReadBatChrgLoad(CProjectItemReader& in, LoadRecord& record, bool bBuild) {
    const Common c = ReadCommon(in, record);
    const double volts = in.ReadReal();
    const double amps = in.ReadReal();
    const qint32 input = in.ReadInteger();
    const qint32 type = in.ReadInteger();
    in.EndRecord();
    if (!bBuild)
        return;
    Build<CBatChrgLoad>(record, [&](CBatChrgLoad& load) {
        ApplyCommon(load, c);
        load.SetBatteryVoltage(volts);
        load.SetChargeCurrent(amps);
        load.SetChargerInput(input);
        load.SetChargerType(type);
    });
}

void ReadLightLoad(CProjectItemReader& in, LoadRecord& record, bool bBuild) {
    const Common c = ReadCommon(in, record);
    const qint32 lightType = in.ReadInteger();
    const qint32 ballast = in.ReadInteger();
    const double running = in.ReadReal();
    const double runningPF = in.ReadReal();
    const double starting = in.ReadReal();
    const double startingPF = in.ReadReal();
    in.EndRecord();
    if (!bBuild)
        return;
    // Type and ballast go in before the powers, so the saved figures are set after them.
    Build<CLightLoad>(record, [&](CLightLoad& load) {
        ApplyCommon(load, c);
        load.SetLightType(lightType);
        load.SetBallast(ballast);
        load.SetRunningRealPower(running);
        load.SetRunningPowerFactor(runningPF);
        load.SetStartingRealPower(starting);
        load.SetStartingPowerFactor(startingPF);
    });
}

void ReadMedEquipLoad(CProjectItemReader& in, LoadRecord& record, bool bBuild) {
    const Common c = ReadCommon(in, record);
    const double contVA = in.ReadReal();
    const double peakVA = in.ReadReal();
    const double contPF = in.ReadReal();
    const double peakPF = in.ReadReal();
    in.EndRecord();
    const qint32 dip = in.ReadInteger();
    const qint32 inputType = in.ReadInteger();
    // Both lines must be finished before the bBuild test, or the second would be taken for the
    // start of the next load.
    in.EndRecord();
    // Set in the order the medical load takes them.
    if (!bBuild)
        return;
    // This order differs from the file's: voltage dip first, then the power factors, then the kVA
    // figures, peak before continuous each time. Holding the items in locals is what makes the two
    // orders independent.
    Build<CMedEquipLoad>(record, [&](CMedEquipLoad& load) {
        ApplyCommon(load, c);
        load.SetMaxPeakDemandVoltDip(dip);
        load.SetPeakPowerFactor(peakPF);
        load.SetContPowerFactor(contPF);
        load.SetPeakVA(peakVA);
        load.SetContVA(contVA);
        load.SetInputType(inputType);
    });
}

void ReadMiscLoad(CProjectItemReader& in, LoadRecord& record, bool bBuild) {
    const Common c = ReadCommon(in, record);
    const double running = in.ReadReal();
    const double pf = in.ReadReal();
    in.EndRecord();
    if (!bBuild)
        return;
    Build<CMiscLoad>(record, [&](CMiscLoad& load) {
        ApplyCommon(load, c);
        load.SetRunningRealPower(running);
        load.SetRunningPowerFactor(pf);
    });
}

// Reads three lines and rebuilds the running powers from the entered size with the motor power
// table. The table works in kW and kVA while the load takes W and VA, hence the factors of 1000.
void ReadMtrLoad(CProjectItemReader& in, double dSystemVoltage, LoadRecord& record, bool bBuild) {
    const Common c = ReadCommon(in, record);
    const qint32 method = in.ReadInteger();
    const QString codeLetter = in.ReadText();
    const qint32 startingMethod = in.ReadInteger();
    const bool startsLoaded = in.ReadYesNo();
    const bool firePump = in.ReadYesNo();
    // Checked before the size line is read, because the method decides whether that line has one
    // item or two.
    if (method < MotorEntryMethod::Horsepower || method > MotorEntryMethod::Current)
        in.Fail(QStringLiteral("a motor entered by the unknown method %1 (methods are 0 to 2).").arg(method));
    in.EndRecord();
    const double size = in.ReadReal();
    // The second item exists only for an entry by current; reading it for another method would
    // take an item that was not written.
    const double startingAmps = method == MotorEntryMethod::Current ? in.ReadReal() : 0.0;
    in.EndRecord();
    const double startingVA = in.ReadReal();
    const double startingPF = in.ReadReal();
    const qint32 limit = in.ReadInteger();
    in.EndRecord();
    if (!bBuild)
        return;
    if (!Table().IsUsable())
        return TableMissing(record);
    Build<CMtrLoad>(record, [&](CMtrLoad& load) {
        double runningW = 0;
        double runningVA = 0;
        switch (method) {
        case MotorEntryMethod::Horsepower: {
            load.SetHP(size);
            // The table is used twice in a row: horsepower gives running kW, and that kW gives
            // running kVA.
            const double kW = Table().RunningKWFromHP(size);
            runningW = kW * 1000.0;
            runningVA = Table().RunningKVAFromRunningKW(kW) * 1000.0;
            break;
        }
        case MotorEntryMethod::RunningKW:
            // The entry is already in watts and is kept as it is. Only the lookup needs kW, so
            // 7500 is looked up as 7.5.
            runningW = size;
            runningVA = Table().RunningKVAFromRunningKW(size / 1000.0) * 1000.0;
            break;
        default: {
            load.SetRunningAmps(size);
            load.SetStartingAmps(startingAmps);
            // Phases come from the items read, because ApplyCommon has not yet run on the load.
            // The factor stands under the root: 480 V and 100 A give about 83.1 kVA for three
            // phases and 48 kVA otherwise.
            const double k = c.phases == LoadPhaseCode::ThreePhase ? 3.0 : 1.0;
            const double kVA = dSystemVoltage * size * std::sqrt(k) / 1000.0;
            // Here the table runs the other way, from kVA to kW, since current and voltage give
            // apparent power first.
            runningW = Table().RunningKWFromRunningKVA(kVA) * 1000.0;
            runningVA = kVA * 1000.0;
            break;
        }
        }
        ApplyCommon(load, c);
        load.SetDataEntryMethod(method);
        load.SetCodeLetter(codeLetter);
        load.SetStartingMethod(startingMethod);
        load.SetStartsLoaded(startsLoaded);
        load.SetFirePump(firePump);
        // Running powers are the derived ones, while the starting figures after them are taken
        // straight from the file.
        load.SetRunningRealPower(runningW);
        load.SetRunningAppPower(runningVA);
        load.SetStartingAppPower(startingVA);
        load.SetStartingPF(startingPF);
        load.SetSolidStateCurrentLimit(limit);
    });
}

void ReadOfficeLoad(CProjectItemReader& in, LoadRecord& record, bool bBuild) {
    const Common c = ReadCommon(in, record);
    const qint32 pcs = in.ReadInteger();
    const qint32 printers = in.ReadInteger();
    const qint32 faxes = in.ReadInteger();
    const qint32 copiers = in.ReadInteger();
    in.EndRecord();
    if (!bBuild)
        return;
    // The counts reach the load unchecked, so any limit on them is the setters' to apply.
    Build<COfficeLoad>(record, [&](COfficeLoad& load) {
        ApplyCommon(load, c);
        load.SetNumPCs(pcs);
        load.SetNumPrinters(printers);
        load.SetNumFaxes(faxes);
        load.SetNumCopiers(copiers);
    });
}

void ReadUPSLoad(CProjectItemReader& in, LoadRecord& record, bool bBuild) {
    const Common c = ReadCommon(in, record);
    const qint32 inputType = in.ReadInteger();
    const qint32 family = in.ReadInteger();
    const double rating = in.ReadReal();
    const qint32 loading = in.ReadInteger();
    const qint32 charging = in.ReadInteger();
    const bool filter = in.ReadYesNo();
    in.EndRecord();
    // Set in the order the UPS load takes them.
    if (!bBuild)
        return;
    // Family is set before input type, the reverse of the file. Keep this order when adding an
    // item, and add the item to WriteUPSLoad at the same place as in the reads above.
    Build<CUPSLoad>(record, [&](CUPSLoad& load) {
        ApplyCommon(load, c);
        load.SetFamily(family);
        load.SetInputType(inputType);
        load.SetOutputRating(rating);
        load.SetLoading(loading);
        load.SetCharging(charging);
        load.SetInputFilterInstalled(filter);
    });
}

void ReadVFDLoad(CProjectItemReader& in, LoadRecord& record, bool bBuild) {
    const Common c = ReadCommon(in, record);
    const qint32 inputType = in.ReadInteger();
    const double rating = in.ReadReal();
    const qint32 efficiency = in.ReadInteger();
    const qint32 limit = in.ReadInteger();
    const bool filter = in.ReadYesNo();
    in.EndRecord();
    if (!bBuild)
        return;
    // The setters follow the file's order here. If one refuses its value, those after it do not
    // run and the record keeps that setter's message.
    Build<CVFDLoad>(record, [&](CVFDLoad& load) {
        ApplyCommon(load, c);
        load.SetInputType(inputType);
        load.SetMtrRating(rating);
        load.SetEfficiency(efficiency);
        load.SetKVALimit(limit);
        load.SetInputFilterInstalled(filter);
    });
}
