/*
 * Turns the project, the power system and the load profile into one byte array of comma-separated
 * records, and rebuilds them from such bytes. Saving stores the panels, encodes the model in
 * memory and only then touches the disk. Reading tests the format version in the header, resets
 * the model and takes the records in the order in which EncodeProject writes them, so a change on
 * one side needs its match on the other. A refused value costs a warning and the read goes on; a
 * damaged record ends the read, and what came before it is kept.
 */
#include "CProjectFile.h"

#include "AmpelloVersion.h"
#include "CDefaults.h"
#include "CError.h"
#include "CLoadProfile.h"
#include "CLoadStep.h"
#include "CProject.h"
#include "CProjectItemReader.h"
#include "CProjectItemWriter.h"
#include "CPwrSys.h"
#include "IProjectFileViews.h"
#include "mdlFileAccess.h"
#include "mdlFormat.h"
#include "mdlLoadRecords.h"
#include "mdlProjectChanged.h"
#include "mdlResources.h"
#include "mdlSkippable.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <type_traits>
#include <vector>

namespace {

const QString kWriteSource = QStringLiteral("frmMain::WriteProjectFile");
const QString kReadSource = QStringLiteral("frmMain::ReadProjectFile");
const QString kCrLf = QStringLiteral("\r\n");

// Drops the milliseconds, because dates in the file end at whole seconds: 16:04:37.512 becomes
// 16:04:37. An invalid date is returned unchanged.
QDateTime WholeSeconds(const QDateTime& when) {
    if (!when.isValid())
        return when;
    QDateTime t = when;
    t.setTime(QTime(when.time().hour(), when.time().minute(), when.time().second()));
    return t;
}

QString Quoted(const QString& text) {
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    // The limit includes the three dots: 41 characters become 37 plus 3, and a text of exactly 40
    // stays whole. The line breaks are replaced first, so each counts as one character.
    if (shown.size() > 40)
        shown = shown.left(37) + QStringLiteral("...");
    return QLatin1Char('"') + shown + QLatin1Char('"');
}

} // namespace

// The model objects are held by reference and the views by plain pointer, so all of them must
// outlive this object. A new use of m_views needs the same null test as the present ones.
CProjectFile::CProjectFile(CProject& oProject, CPwrSys& oPowerSystem, CLoadProfile& oLoadProfile,
                           IProjectFileViews* pViews)
    : m_project(oProject), m_pwrSys(oPowerSystem), m_profile(oLoadProfile), m_views(pViews),
      m_clock([] { return QDateTime::currentDateTime(); }) {}

QString CProjectFile::ProductVersionText() const {
    return LoadBrandString(BrandText::Product, m_lBrandLabel) + QStringLiteral(" %1.%2.%3")
                                                                    .arg(AMPELLO_VERSION_MAJOR)
                                                                    .arg(AMPELLO_VERSION_MINOR)
                                                                    .arg(AMPELLO_VERSION_REVISION);
}

// ---- Writing ----

QByteArray CProjectFile::EncodeProject(const QDateTime& dtSaveTime) const {
    CProjectItemWriter out;
    out.WriteInteger(AMPELLO_VERSION_MAJOR);
    out.WriteInteger(AMPELLO_VERSION_MINOR);
    out.WriteInteger(AMPELLO_VERSION_REVISION);
    // The format version has to stay the fourth item: ReadProjectData skips three items and judges
    // the file by the next one alone.
    out.WriteInteger(kFormatVersion);
    out.EndRecord();

    out.WriteDate(WholeSeconds(m_project.Created()));
    out.WriteText(m_project.Customer(), QStringLiteral("the project's customer"));
    out.WriteText(m_project.Description(), QStringLiteral("the project's description"));
    out.WriteDate(dtSaveTime);
    out.WriteText(m_project.ProjName(), QStringLiteral("the project's name"));
    out.WriteText(m_project.UserName(), QStringLiteral("the project's user name"));
    out.EndRecord();

    out.WriteReal(m_pwrSys.Altitude(), QStringLiteral("the altitude"));
    out.WriteReal(m_pwrSys.AmbTemp(), QStringLiteral("the ambient temperature"));
    out.WriteInteger(m_pwrSys.ConnectCode());
    out.WriteInteger(m_pwrSys.Freq());
    out.WriteInteger(m_pwrSys.Fuel());
    out.WriteInteger(m_pwrSys.GensetsInParallel());
    out.EndRecord();
    out.WriteInteger(m_pwrSys.MaxFreqDip());
    out.WriteYesNo(m_pwrSys.MaxFreqDipEnabled());
    out.WriteInteger(m_pwrSys.MaxHarmonics());
    out.WriteYesNo(m_pwrSys.MaxHarmonicsEnabled());
    out.EndRecord();
    out.WriteInteger(m_pwrSys.MaxVoltageDip());
    // ReadPowerSystemRecords discards this item but counts on its place; without it the rise duty
    // would be thrown away and the voltage taken for the rise duty.
    out.WriteInteger(m_pwrSys.Phases());
    out.WriteInteger(m_pwrSys.RiseDutyCode());
    out.WriteInteger(m_pwrSys.Voltage());
    out.EndRecord();

    const qint32 steps = m_profile.NumLoadSteps();
    out.WriteInteger(steps);
    out.EndRecord();
    // All step lines come first and the loads follow in a second pass. With two steps the file
    // holds the count 2, step 1, step 2, the load count of step 1, its loads, the load count of
    // step 2, its loads. ReadSteps makes the same two passes.
    for (qint32 i = 1; i <= steps; ++i) {
        const CLoadStep& step = m_profile.LoadStep(i);
        out.WriteText(step.Description(), QStringLiteral("the description of step %1").arg(i));
        out.WriteInteger(step.MaxVoltageDipOverride());
        out.EndRecord();
    }
    for (qint32 i = 1; i <= steps; ++i) {
        const CLoadStep& step = m_profile.LoadStep(i);
        // This count must equal the number of loads written by the loop below, since ReadSteps
        // finds the next step's count by it.
        out.WriteInteger(step.NumLoads());
        out.EndRecord();
        qint32 n = 0;
        for (const CLoad& load : step.Loads())
            WriteLoad(out, load, i, QStringLiteral("load %1 of step %2").arg(++n).arg(i));
    }
    return out.Bytes();
}

void CProjectFile::WriteProjectFile(const QString& sPath) {
    // What is on screen is what is saved: a refused entry stops the save before anything is written.
    if (m_views) {
        m_views->StoreProject(m_project);
        m_views->StorePowerSystem(m_pwrSys);
    }
    // One clock reading serves both the file and the project, so the two dates agree. Encoding is
    // finished before the target is opened, so an error raised there leaves the disk untouched.
    const QDateTime saveTime = WholeSeconds(m_clock());
    const QByteArray bytes = EncodeProject(saveTime);

    auto openError = [&](qint32 number, const QString& cause) {
        return CError(number, kWriteSource, QStringLiteral("Error opening ") + sPath + kCrLf + cause);
    };
    if (const int err = WriteAccessError(sPath))
        throw openError(FileErrorNumber(err, false), FileErrorText(err));
    const bool existed = QFileInfo::exists(sPath);
    auto writeError = [&](qint32 number, const QString& cause) {
        return CError(number, kWriteSource,
                      QStringLiteral("Error writing ") + sPath + kCrLf + cause + kCrLf +
                          (existed ? QStringLiteral("The project was not saved; the file is as it was.")
                                   : QStringLiteral("The project was not saved.")));
    };
    QSaveFile file(sPath);
    if (!file.open(QIODevice::WriteOnly))
        throw openError(ErrNum::PathFileAccessError, file.errorString());
    // The bytes go straight to the file handle, past QSaveFile's own writing, so QSaveFile has to
    // be told of a failure. After cancelWriting, commit discards the temporary file and leaves the
    // target alone.
    if (const int err = WriteAllAndSync(file.handle(), bytes)) {
        file.cancelWriting();
        file.commit();
        throw writeError(FileErrorNumber(err, false), FileErrorText(err));
    }
    if (!file.commit()) {
        const qint32 number =
            file.error() == QFileDevice::ResourceError ? ErrNum::DiskFull : ErrNum::PathFileAccessError;
        throw writeError(number, file.errorString());
    }

    // Each failure above throws, so after a save that did not succeed the project keeps its old
    // date and its changed flag.
    m_project.SetLastModified(saveTime);
    if (m_views)
        Skippable([&] { m_views->SetModifiedDateTime(saveTime); });
    SetProjectChanged(false);
}

// ---- Reading ----

ProjectFileRead CProjectFile::ReadProjectFile(const QString& sPath) {
    // Every check in this method comes before ReadProjectData, so a file that fails one leaves the
    // open project as it is.
    if (const int err = ReadAccessError(sPath)) {
        const qint32 number = FileErrorNumber(err, true);
        throw CError(number, kReadSource,
                     number == ErrNum::FileNotFound ? QStringLiteral("File not found") : FileErrorText(err));
    }
    // A pipe or a device would hold the window up, and no project file comes near this size.
    const QFileInfo info(sPath);
    if (!info.isFile())
        throw CError(ErrNum::PathFileAccessError, kReadSource, QStringLiteral("Not a regular file"));
    // The limit is 64 * 1024 * 1024 = 67,108,864 bytes, and a file of exactly that size passes.
    // The test has to precede readAll, which takes the whole file into memory.
    if (info.size() > kLargestProjectFile)
        throw CError(ErrNum::PathFileAccessError, kReadSource,
                     QStringLiteral("The file is too large to be a project file"));
    QFile file(sPath);
    if (!file.open(QIODevice::ReadOnly))
        throw CError(ErrNum::PathFileAccessError, kReadSource, file.errorString());
    const QByteArray bytes = file.readAll();
    // readAll returns what it got even when the device fails midway. Without this test, half a
    // file would be taken for one that was cut short.
    if (file.error() != QFileDevice::NoError)
        throw CError(ErrNum::DeviceIOError, kReadSource, file.errorString());
    file.close();
    return ReadProjectData(bytes);
}

// Adds no line number, since the errors raised by the reader already begin with one. With 20 kept
// warnings, the 21st only moves the counter.
void CProjectFile::Warn(const QString& text) {
    if (m_warnings.size() < kKeptWarnings)
        m_warnings.append(text);
    else
        ++m_warningsNotKept;
}

template <typename Text> void CProjectFile::Note(int line, Text text) {
    // A damaged file may hold millions of problems: those past the kept ones are only counted.
    if (m_warnings.size() >= kKeptWarnings) {
        ++m_warningsNotKept;
        return;
    }
    Warn(QStringLiteral("Line %1: %2").arg(line).arg(text()));
}

void CProjectFile::NoteEndInsideLastLine(const CProjectItemReader& in, const QString& what) {
    // EndRecord sets this state when the bytes run out right after an item and nothing more was
    // announced. A count of 12 at the very end may have been 125 before a cut, which is why it is
    // doubted.
    if (!in.EndsInsideLastLine())
        return;
    // A cut that ends on a line end cannot be seen; one that ends inside the last item can, and
    // what was read is kept, since the value may well be whole.
    Note(in.ItemLine(), [&] {
        return QStringLiteral("the file ends in the middle of this line, after %1, with no line end; %2 "
                              "may have been cut short.")
            .arg(in.LastItemShown(), what);
    });
}

void CProjectFile::ResetForRead() {
    // The file replaces the open project whole: nothing of it shows through where the file is
    // damaged or a value is refused.
    m_project.SetProjName(QString());
    m_project.SetCustomer(QString());
    m_project.SetDescription(QString());
    m_project.SetUserName(QString());
    m_project.SetCreated(QDateTime());
    m_project.SetLastModified(QDateTime());

    // These values stay in place when SetChecked has a value refused, and its warning names them.
    // ReadPowerSystemRecords builds its own factory object, which must therefore be made the same
    // way.
    const CDefaults factoryDefaults;
    const CPwrSys factory(&factoryDefaults);
    m_pwrSys.SetAltitude(factory.Altitude());
    m_pwrSys.SetAmbTemp(factory.AmbTemp());
    m_pwrSys.SetConnectCode(factory.ConnectCode());
    m_pwrSys.SetFreq(factory.Freq());
    m_pwrSys.SetFuel(factory.Fuel());
    m_pwrSys.SetGensetsInParallel(factory.GensetsInParallel());
    m_pwrSys.SetMaxFreqDip(factory.MaxFreqDip());
    m_pwrSys.SetMaxFreqDipEnabled(factory.MaxFreqDipEnabled());
    m_pwrSys.SetMaxHarmonics(factory.MaxHarmonics());
    m_pwrSys.SetMaxHarmonicsEnabled(factory.MaxHarmonicsEnabled());
    m_pwrSys.SetMaxVoltageDip(factory.MaxVoltageDip());
    m_pwrSys.SetRiseDutyCode(factory.RiseDutyCode());
    m_pwrSys.SetVoltage(factory.Voltage());

    m_profile.DeleteAllLoadSteps();
    if (m_views)
        Skippable([&] { m_views->ClearAllLoads(); });
}

// SetField names the next item for error messages, so each call has to stand directly before its
// read. EndRecord clears the name.
void CProjectFile::ReadProjectRecord(CProjectItemReader& in) {
    // Each field is set once it has been read whole, so a record cut short keeps those before
    // the cut; the rest stay as the reset left them.
    in.SetField("the project's creation date");
    m_project.SetCreated(in.ReadDate());
    in.SetField("the project's customer");
    m_project.SetCustomer(in.ReadText());
    in.SetField("the project's description");
    m_project.SetDescription(in.ReadText());
    in.SetField("the project's last-saved date");
    m_project.SetLastModified(in.ReadDate());
    in.SetField("the project's name");
    m_project.SetProjName(in.ReadText());
    in.SetField("the project's user name");
    m_project.SetUserName(in.ReadText());
    in.EndRecord();
}

template <typename Setter, typename Value>
void CProjectFile::SetChecked(int line, const char* what, Setter setter, Value value,
                              const QString& factory) {
    // Only this one field is affected: the setter's CError ends here and the read goes on. The
    // factory value is named but not set again, so this relies on ResetForRead having set it and
    // on the setter throwing before it changes the field.
    try {
        setter(value);
    } catch (const CError& e) {
        QString shown;
        if constexpr (std::is_floating_point_v<Value>)
            shown = FormatPlainInvariant(value);
        else
            shown = QString::number(value);
        Note(line, [&] {
            return QStringLiteral("the %1 %2 was refused (%3); the factory value %4 is used instead.")
                .arg(QLatin1String(what), shown, e.Description(), factory);
        });
    }
}

void CProjectFile::ReadPowerSystemRecords(CProjectItemReader& in) {
    const CDefaults factoryDefaults;
    const CPwrSys factory(&factoryDefaults);
    CPwrSys& ps = m_pwrSys;

    // Taken before the first read, because EndRecord moves on to the next line and a warning made
    // after it would name the wrong one.
    int line = in.Line();
    const double altitude = in.ReadReal();
    const double ambTemp = in.ReadReal();
    const qint32 connectCode = in.ReadInteger();
    const qint32 freq = in.ReadInteger();
    const qint32 fuel = in.ReadInteger();
    const qint32 parallel = in.ReadInteger();
    // A record is read to its end before any of its fields is set, so a line damaged at its fifth
    // item changes nothing, although four items were good. Records already finished keep their
    // effect.
    in.EndRecord();
    SetChecked(
        line, "altitude", [&](double v) { ps.SetAltitude(v); }, altitude,
        FormatPlainInvariant(factory.Altitude()) + QStringLiteral(" m"));
    SetChecked(
        line, "ambient temperature", [&](double v) { ps.SetAmbTemp(v); }, ambTemp,
        FormatPlainInvariant(factory.AmbTemp()) + QStringLiteral(" C"));
    ps.SetConnectCode(connectCode);
    SetChecked(
        line, "frequency", [&](qint32 v) { ps.SetFreq(v); }, freq, QString::number(factory.Freq()));
    ps.SetFuel(fuel);
    SetChecked(
        line, "number of parallel gensets", [&](qint32 v) { ps.SetGensetsInParallel(v); }, parallel,
        QString::number(factory.GensetsInParallel()));

    line = in.Line();
    const qint32 maxFreqDip = in.ReadInteger();
    const bool freqDipEnabled = in.ReadYesNo();
    const qint32 maxHarmonics = in.ReadInteger();
    const bool harmonicsEnabled = in.ReadYesNo();
    in.EndRecord();
    SetChecked(
        line, "maximum frequency dip", [&](qint32 v) { ps.SetMaxFreqDip(v); }, maxFreqDip,
        QString::number(factory.MaxFreqDip()));
    ps.SetMaxFreqDipEnabled(freqDipEnabled);
    SetChecked(
        line, "maximum harmonics", [&](qint32 v) { ps.SetMaxHarmonics(v); }, maxHarmonics,
        QString::number(factory.MaxHarmonics()));
    ps.SetMaxHarmonicsEnabled(harmonicsEnabled);

    line = in.Line();
    const qint32 maxVoltageDip = in.ReadInteger();
    in.ReadInteger(); // the phase count follows the connection when the panel next stores
    const qint32 riseDuty = in.ReadInteger();
    const qint32 voltage = in.ReadInteger();
    in.EndRecord();
    SetChecked(
        line, "maximum voltage dip", [&](qint32 v) { ps.SetMaxVoltageDip(v); }, maxVoltageDip,
        QString::number(factory.MaxVoltageDip()));
    ps.SetRiseDutyCode(riseDuty);
    ps.SetVoltage(voltage);
}

void CProjectFile::ReadSteps(CProjectItemReader& in) {
    const qint32 steps = in.ReadInteger();
    if (steps < 0)
        in.Fail(QStringLiteral("the number of load steps is %1.").arg(steps));
    // Must come before EndRecord, which asks it when the bytes run out: with steps to come that is
    // an error, while with 0 steps this may be the last line and lack its line end. It stays true
    // through the first loop, since load counts follow the last step line.
    in.SetMoreAnnounced(steps > 0);
    in.EndRecord();
    NoteEndInsideLastLine(in, QStringLiteral("the number of load steps"));

    // The profile position of each step of the file; 0 for a step the profile refused.
    std::vector<qint32> positions;
    // The vector grows with the lines that were really read, so a huge count in a damaged file
    // reserves no memory ahead; the read fails where the lines run out.
    for (qint32 i = 1; i <= steps; ++i) {
        const int line = in.Line();
        const QString description = in.ReadText();
        const qint32 override = in.ReadInteger();
        in.EndRecord();
        try {
            const qint32 id = m_profile.AddLoadStep(description, override, 0);
            // A new step goes to the end, so the new count is its position. If the second of three
            // steps is refused, positions holds 1, 0, 2 and the loads of step 3 go to profile step
            // 2.
            const qint32 position = m_profile.NumLoadSteps();
            positions.push_back(position);
            if (m_views)
                Skippable([&] { m_views->DisplayNewStep(position, id); });
        } catch (const CError& e) {
            positions.push_back(0);
            Note(line, [&] {
                return QStringLiteral("step %1 %2 was left out (%3), and its loads with it.")
                    .arg(i)
                    .arg(Quoted(description), e.Description());
            });
        }
    }

    for (qint32 i = 1; i <= steps; ++i) {
        const qint32 loads = in.ReadInteger();
        if (loads < 0)
            in.Fail(QStringLiteral("step %1 holds %2 loads.").arg(i).arg(loads));
        // Only a last step with 0 loads may end the file here. Step 2 of 3 with 0 loads must still
        // be followed by the count of step 3.
        in.SetMoreAnnounced(loads > 0 || i < steps);
        in.EndRecord();
        NoteEndInsideLastLine(in, QStringLiteral("the number of loads of step %1").arg(i));
        ReadLoadsOfStep(in, i, loads, positions[static_cast<size_t>(i - 1)], i == steps);
    }
}

namespace {

// The loads that came after their step had handed out all its load identities.
struct LoadsPastTheLimit {
    int line = 0;
    QString firstName;
    QString reason;
    qint64 count = 0;
};

} // namespace

void CProjectFile::ReadLoadsOfStep(CProjectItemReader& in, qint32 lStep, qint32 lLoads, qint32 lPosition,
                                   bool bLastStep) {
    // One warning stands for the whole run, so a single overfull step does not use up the kept
    // warnings. If load 5 of 9 is the first to meet the limit, loads 5 to 9 are counted and the
    // text speaks of 5 loads.
    LoadsPastTheLimit past;
    auto notePast = [&] {
        if (past.count == 1)
            Note(past.line, [&] {
                return QStringLiteral("load %1 of step %2 was left out: %3")
                    .arg(Quoted(past.firstName))
                    .arg(lStep)
                    .arg(past.reason);
            });
        else if (past.count > 1)
            Note(past.line, [&] {
                return QStringLiteral("%1 loads of step %2 were left out, from %3 on: %4")
                    .arg(past.count)
                    .arg(lStep)
                    .arg(Quoted(past.firstName), past.reason);
            });
    };

    try {
        for (qint32 j = 1; j <= lLoads; ++j) {
            // False only for the last load of the last step, the one load record that may end the
            // file without a line end.
            in.SetMoreAnnounced(j < lLoads || !bLastStep);
            const int line = in.Line();
            // A load that is left out anyway (its step was, or the step is full) is read and
            // checked, not built.
            const bool build = lPosition != 0 && past.count == 0;
            LoadRecord record;
            auto named = [&] { return record.name.isEmpty() ? QString::number(j) : Quoted(record.name); };
            try {
                in.ReadInteger(); // the step number written; the load goes to the step it follows
                const qint32 loadType = in.ReadInteger();
                // The voltage is the one just read from the file, so the power-system records have
                // to be handled before the loads.
                ReadLoad(in, loadType, m_pwrSys.Voltage(), record, build);
            } catch (const CError& e) {
                // An error inside a record gives no place to go on from, so it ends the whole read
                // and only gains the load's name here. A load that was read but refused comes back
                // in record.refusal and costs just that load.
                throw CError(e.Number(), e.Source(),
                             e.Description() +
                                 QStringLiteral(" Load %1 of step %2 was left out.").arg(named()).arg(lStep));
            }
            // Tested first: a file may hold millions of loads, and only the last can meet the end.
            if (in.EndsInsideLastLine())
                NoteEndInsideLastLine(
                    in, QStringLiteral("the last item of load %1 of step %2").arg(named()).arg(lStep));
            if (lPosition == 0)
                continue;
            // Has to come before the test of record.load: past the limit no load is built, and
            // each remaining one would otherwise get a warning of its own.
            if (past.count > 0) {
                ++past.count;
                continue;
            }
            if (!record.load) {
                Note(line, [&] {
                    return QStringLiteral("load %1 of step %2 was left out: %3")
                        .arg(Quoted(record.name))
                        .arg(lStep)
                        .arg(record.refusal);
                });
                continue;
            }
            try {
                const qint32 id = m_profile.LoadStep(lPosition).AddLoad(std::move(record.load));
                if (m_views)
                    Skippable([&] { m_views->DisplayNewLoad(lPosition, id); });
            } catch (const CError& e) {
                // The step has handed out all its identities: the loads after this one are
                // only counted.
                if (e.Number() == ObjectError(3))
                    past = {line, record.name, e.Description(), 1};
                else
                    Note(line, [&] {
                        return QStringLiteral("load %1 of step %2 was left out: %3")
                            .arg(Quoted(record.name))
                            .arg(lStep)
                            .arg(e.Description());
                    });
            }
        }
    } catch (const CError&) {
        // The rethrown error becomes the last warning of the read, so the loads counted so far are
        // noted before it. Without this call they would go unreported.
        notePast();
        throw;
    }
    notePast();
}

ProjectFileRead CProjectFile::ReadProjectData(const QByteArray& bytes) {
    m_warnings.clear();
    m_warningsNotKept = 0;
    CProjectItemReader in(bytes);

    // Only the fourth item is tested; a file that does not even hold four items is another kind.
    // The header is read as a stream of items, so one split over lines is still this program's.
    bool compatible = false;
    // With the header 8,0,0,1 three items are skipped and the 1 is accepted. JoinNextLine lets the
    // four numbers stand on separate lines too. A CError here leaves compatible false, so a file
    // cut inside its header is refused, not reported as damaged.
    try {
        for (int item = 1; item <= 3; ++item) {
            in.SkipItem();
            in.JoinNextLine();
        }
        compatible = IsCompatibleVersion(in.ReadInteger());
    } catch (const CError&) {
    }
    if (!compatible) {
        if (m_views) {
            const QString product = ProductVersionText();
            Skippable([&] {
                m_views->ShowFileMessage(
                    QStringLiteral("This project file is not compatible with ") + product, product);
            });
        }
        return ProjectFileRead::Refused;
    }

    ResetForRead();
    bool stopped = false;
    auto damaged = [&](const CError& e) {
        Warn(e.Description() + QStringLiteral(" Reading stopped there."));
        stopped = true;
    };
    // Runs one part of the read unless an earlier one failed. After damage the reader stands
    // somewhere inside a record, so later parts must not read on from there. The display calls
    // between the sections still run and show what was read, with the reset values for the rest.
    auto section = [&](auto read) {
        if (stopped)
            return;
        try {
            read();
        } catch (const CError& e) {
            damaged(e);
        }
    };

    // Closes the header line; a further item after the format version counts as damage. The model
    // has been reset by now, so this ends in a warning and not in a refusal.
    section([&] { in.EndRecord(); });
    section([&] { ReadProjectRecord(in); });
    if (m_views)
        Skippable([&] { m_project.Display(m_views->ProjectView()); });
    section([&] { ReadPowerSystemRecords(in); });
    if (m_views) {
        Skippable([&] { m_views->SetPwrSysProjectName(m_project.ProjName()); });
        Skippable([&] { m_pwrSys.Display(m_views->PwrSysView(), m_views->IsMetric()); });
    }
    section([&] { ReadSteps(in); });
    // Not run after damage, so an unread rest is not reported a second time. Blank lines at the
    // end are allowed, because AtEnd passes over them.
    section([&] {
        if (!in.AtEnd())
            Note(in.Line(), [] {
                return QStringLiteral("the file goes on after the last load its counts announce; the "
                                      "rest was not read.");
            });
    });

    // Testing the kept warnings is enough, since the counter moves only once that list is full.
    if (m_warnings.isEmpty())
        return ProjectFileRead::Loaded;

    SetProjectChanged(true);
    if (m_views) {
        // A copy, so the extra line does not get into Warnings(). With 23 problems the message
        // lists 20 and then "... and 3 more."
        QStringList shown = m_warnings;
        if (m_warningsNotKept > 0)
            shown.append(QStringLiteral("... and %1 more.").arg(m_warningsNotKept));
        const QString text =
            QStringLiteral(
                "Some of this project file could not be read as it was written. What could be read "
                "has been loaded, and the project is marked as changed.\n\n") +
            shown.join(QLatin1Char('\n'));
        Skippable([&] { m_views->ShowFileMessage(text, ProductVersionText()); });
    }
    return ProjectFileRead::LoadedWithWarnings;
}
