// libFuzzer target: any bytes through the project-file reader, on a fresh model without panels.
// The reader only reads; nothing here touches the disk.

#include "CDefaults.h"
#include "CError.h"
#include "CLoadProfile.h"
#include "CMotorPowerTable.h"
#include "CProject.h"
#include "CProjectFile.h"
#include "CPwrSys.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// A small motor table, so that motor and air-conditioning records are worked out too.
void LoadMotorTableOnce() {
    static const bool loaded = [] {
        CMotorPowerTable::Rows rows;
        rows.HP = {1, 5, 10, 50, 100};
        rows.RunningKW = {0.9, 4.2, 8.0, 38.0, 75.0};
        rows.RunningKVA = {1.1, 5.2, 9.6, 45.0, 88.0};
        rows.SPF = {0.6, 0.5, 0.45, 0.35, 0.3};
        CMotorPowerTable::Instance().SetRows(rows);
        return true;
    }();
    (void)loaded;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LoadMotorTableOnce();
    const CDefaults defaults;
    CProject project(&defaults);
    CPwrSys pwrSys(&defaults);
    CLoadProfile profile;
    CProjectFile file(project, pwrSys, profile, nullptr);
    try {
        file.ReadProjectData(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    } catch (const CError&) {
        // The reader reports damage itself; an error that escapes it would reach Open over a
        // half-read model.
        std::abort();
    }
    return 0;
}
