#pragma once

#include "CAirCondLoad.h"
#include "CDefaults.h"
#include "CLoadProfile.h"
#include "CLoadStep.h"
#include "CMiscLoad.h"
#include "CMotorPowerTable.h"
#include "CMtrLoad.h"
#include "CProject.h"
#include "CPwrSys.h"
#include "IProjectFileViews.h"
#include "IProjectView.h"
#include "IPwrSysView.h"

#include <QByteArray>
#include <QDateTime>
#include <QStringList>
#include <functional>
#include <memory>

// A motor power conversion table of five sizes. 50 hp runs at 38 kW and 45 kVA.
inline CMotorPowerTable::Rows SmallMotorTable() {
    // The columns are parallel: index 3 is the 50 hp motor in each, with 38.0 kW, 45.0 kVA and a
    // factor of 0.35. A new size needs an entry at the same index in all four.
    CMotorPowerTable::Rows rows;
    rows.HP = {1, 5, 10, 50, 100};
    rows.RunningKW = {0.9, 4.2, 8.0, 38.0, 75.0};
    rows.RunningKVA = {1.1, 5.2, 9.6, 45.0, 88.0};
    rows.SPF = {0.6, 0.5, 0.45, 0.35, 0.3};
    return rows;
}

// The table in force while the fixture lives.
class MotorTableInForce {
public:
    // Replaces the rows of the single shared table, so two of these alive at once would not be
    // independent: the first to end clears the table for both.
    explicit MotorTableInForce(const CMotorPowerTable::Rows& rows = SmallMotorTable()) {
        CMotorPowerTable::Instance().SetRows(rows);
    }
    ~MotorTableInForce() { CMotorPowerTable::Instance().Clear(); }
    // A copy would clear the table at its own end while the original still counted on it.
    MotorTableInForce(const MotorTableInForce&) = delete;
    MotorTableInForce& operator=(const MotorTableInForce&) = delete;
};

// One project, power system and load profile, as the application holds them; the power system
// starts from the factory defaults.
struct ProjectModel {
    // Declared before pwrSys, which is given its address: members are built in this order and
    // destroyed in reverse, so the defaults exist for the power system's whole life.
    CDefaults defaults;
    CProject project{nullptr};
    CPwrSys pwrSys{&defaults};
    CLoadProfile profile;
};

// The example project: step 1 "Emergency" (lights and a fire pump), step 2 with an air conditioner.
inline void FillExampleProject(ProjectModel& m) {
    m.project.SetCreated(QDateTime(QDate(2002, 11, 22), QTime(16, 4, 37)));
    m.project.SetCustomer(QStringLiteral("ACME, Inc."));
    // The line break and the comma inside the text exercise quoting: the file must carry both
    // within one quoted field.
    m.project.SetDescription(QStringLiteral("Two lines,\r\nsecond"));
    m.project.SetProjName(QStringLiteral("Plant A"));
    m.project.SetUserName(QStringLiteral("jsmith"));
    m.pwrSys.SetConnectCode(1);

    m.profile.AddLoadStep(QStringLiteral("Emergency"), 20, 0);
    // The second step has no name, which the file shows as an empty quoted string before its 35.
    m.profile.AddLoadStep(QString(), 35, 0);

    // Each load is filled in first and then moved into its step, so the local pointer is empty
    // after AddLoad.
    auto lights = std::make_unique<CMiscLoad>();
    lights->SetName(QStringLiteral("Lights"));
    lights->SetQuantity(2);
    lights->SetRunningRealPower(5000);
    lights->SetRunningPowerFactor(0.95);
    m.profile.LoadStep(1).AddLoad(std::move(lights));

    auto pump = std::make_unique<CMtrLoad>();
    pump->SetName(QStringLiteral("Fire pump"));
    pump->SetDataEntryMethod(MotorEntryMethod::Horsepower);
    pump->SetHP(50);
    // In watts and volt-amperes, equal to the 38 kW and 45 kVA of the 50 hp row in
    // SmallMotorTable. The file holds only the 50 for the motor's size, so a reader has to get the
    // running powers back from the table.
    pump->SetRunningRealPower(38000);
    pump->SetRunningAppPower(45000);
    pump->SetCodeLetter(QStringLiteral("G"));
    pump->SetStartingMethod(StartingMethodCode::AcrossTheLine);
    pump->SetStartsLoaded(true);
    pump->SetFirePump(true);
    pump->SetStartingAppPower(315000);
    pump->SetStartingPF(0.35);
    pump->SetSolidStateCurrentLimit(300);
    m.profile.LoadStep(1).AddLoad(std::move(pump));

    auto rtu = std::make_unique<CAirCondLoad>();
    rtu->SetName(QStringLiteral("RTU-1"));
    rtu->SetDataEntryMethod(AirCondEntryCode::BTU);
    rtu->SetBTU(60000);
    // The compressor powers do not appear in the file either; for this load it keeps the BTU
    // figure, 60000.
    SetCompressorPowers(*rtu, 9.6);
    m.profile.LoadStep(2).AddLoad(std::move(rtu));
}

inline QDateTime ExampleSaveTime() {
    return QDateTime(QDate(2002, 11, 22), QTime(16, 10, 5));
}

// The example project's file, byte for byte.
inline QByteArray ExampleProjectFile() {
    // Values stand as FillExampleProject sets them, with the power system's factory defaults in
    // between: altitude 152.4, temperature 21.1111111111 and 480 volts. The pump's starting
    // figures 315000, 0.35 and 300 share one line.
    QByteArray text = "8,0,0,1\n"
                      "#2002-11-22 16:04:37#,\"ACME, Inc.\",\"Two lines,\nsecond\",#2002-11-22 16:10:05#,"
                      "\"Plant A\",\"jsmith\"\n"
                      "152.4,21.1111111111,1,60,1,1\n"
                      "20,#FALSE#,15,#FALSE#\n"
                      "20,3,3,480\n"
                      "2\n"
                      "\"Emergency\",20\n"
                      "\"\",35\n"
                      "2\n"
                      "1,4,\"Lights\",\"\",2,0\n"
                      "5000,0.95\n"
                      "1,5,\"Fire pump\",\"\",1,0\n"
                      "0,\"G\",1,#TRUE#,#TRUE#\n"
                      "50\n"
                      "315000,0.35,300\n"
                      "1\n"
                      "2,0,\"RTU-1\",\"\",1,0\n"
                      "0,60000\n";
    // Done once over the whole text, so the break inside the quoted description becomes CR LF as
    // well. Writing CR LF in the literal above would double the CR.
    text.replace("\n", "\r\n");
    return text;
}

// Drops what it is shown except the project name, which a test can read back.
class NullProjectView : public IProjectView {
public:
    void SetCreatedDateTime(const QDateTime&) override {}
    void SetModifiedDateTime(const QDateTime&) override {}
    void SetProjectName(const QString& text) override { name = text; }
    void SetCustomerName(const QString&) override {}
    void SetDescription(const QString&) override {}
    void SetUserName(const QString&) override {}
    QString name;
};

// Keeps only the altitude; the -1 it starts with tells a test that no altitude was ever shown.
class NullPwrSysView : public IPwrSysView {
public:
    void SetMetricUnits(bool) override {}
    void SetAltitude(double d) override { altitude = d; }
    void SetAmbTemp(double) override {}
    void SetConnectionCode(qint32) override {}
    void SetRiseDuty(qint32) override {}
    void SetVoltage(qint32) override {}
    void SetFreq(qint32) override {}
    void SetFuel(qint32) override {}
    void SetGensetsInParallel(qint32) override {}
    void SetMaxVoltageDip(qint32) override {}
    void SetMaxFreqDip(qint32) override {}
    void SetMaxHarmonics(qint32) override {}
    void SetMaxFreqDipEnabled(bool) override {}
    void SetMaxHarmonicsEnabled(bool) override {}
    double altitude = -1;
};

// Stands in for the main window's panels: records what the writer and reader ask of them.
class RecordingViews : public IProjectFileViews {
public:
    struct Message {
        QString text;
        QString title;
    };

    // The call is logged before the optional hook runs, so the log shows the order of requests
    // even when the hook raises an error. A test sets the hook to act as a panel storing its edits
    // into the model.
    void StoreProject(CProject& p) override {
        calls << QStringLiteral("StoreProject");
        if (storeProject)
            storeProject(p);
    }
    void StorePowerSystem(CPwrSys& ps) override {
        calls << QStringLiteral("StorePowerSystem");
        if (storePowerSystem)
            storePowerSystem(ps);
    }
    IProjectView& ProjectView() override { return projectView; }
    IPwrSysView& PwrSysView() override { return pwrSysView; }
    // Fixed at metric, so results do not depend on a user option.
    bool IsMetric() const override { return true; }
    void SetPwrSysProjectName(const QString& s) override { calls << QStringLiteral("PwrSysName ") + s; }
    void SetModifiedDateTime(const QDateTime& when) override { modified = when; }
    void ClearAllLoads() override { calls << QStringLiteral("ClearAllLoads"); }
    // Number and id are logged in one string, such as "Step 1 7" for step 1 with id 7, so a test
    // can compare the whole call list at once.
    void DisplayNewStep(qint32 n, qint32 id) override {
        calls << QStringLiteral("Step %1 %2").arg(n).arg(id);
    }
    void DisplayNewLoad(qint32 n, qint32 id) override {
        calls << QStringLiteral("Load %1 %2").arg(n).arg(id);
    }
    void ShowFileMessage(const QString& text, const QString& title) override {
        messages.append({text, title});
    }

    std::function<void(CProject&)> storeProject;
    std::function<void(CPwrSys&)> storePowerSystem;
    NullProjectView projectView;
    NullPwrSysView pwrSysView;
    QStringList calls;
    QList<Message> messages;
    QDateTime modified;
};
