#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

// The settings store that stands in for the system registry: keys named by paths of names
// joined by "\", each holding named values of type text (1) or 32-bit number (4). Every root
// key is one file in the user's settings folder; key and value names are matched without
// regard to case, as the registry does. Every change is written at once, atomically, so a
// crash or a full disk never leaves a half-written file. Each change loads, changes and saves the
// file under a lock beside it, so copies of the program running at once keep each other's values;
// a lock file that names no holder (left empty by a copy killed while taking it) and has not
// changed for 5 s is removed rather than waited on. Values of kinds other than text and number
// read as missing and are kept as they were.
// A file is parsed once and reused until it changes. A file that no longer parses is moved aside
// as "<name>.damaged-<date>-<time>", reported once, and the store starts empty. The functions
// return 0 on success or the system error number the registry would have given.

namespace RegRoot {
inline constexpr qint32 ClassesRoot = static_cast<qint32>(0x80000000u);
inline constexpr qint32 CurrentUser = static_cast<qint32>(0x80000001u);
inline constexpr qint32 LocalMachine = static_cast<qint32>(0x80000002u);
inline constexpr qint32 Users = static_cast<qint32>(0x80000003u);
inline constexpr qint32 CurrentConfig = static_cast<qint32>(0x80000005u);
} // namespace RegRoot

namespace RegType {
inline constexpr qint32 Text = 1;   // REG_SZ
inline constexpr qint32 Number = 4; // REG_DWORD
} // namespace RegType

namespace RegErr {
inline constexpr qint32 Success = 0;
inline constexpr qint32 FileNotFound = 2;       // no such key or value
inline constexpr qint32 AccessDenied = 5;       // the settings file cannot be written
inline constexpr qint32 InvalidHandle = 6;      // the handle is not open
inline constexpr qint32 WriteFault = 29;        // writing the settings file or its lock failed
inline constexpr qint32 LockViolation = 33;     // another copy of the program kept the file locked
inline constexpr qint32 BadPathname = 161;      // a key path with an empty name in it
inline constexpr qint32 BadKey = 1010;          // the root key is not one the store keeps
inline constexpr qint32 KeyDeleted = 1018;      // the open key is gone from the store
inline constexpr qint32 UnsupportedType = 1630; // a value kind other than text or number
} // namespace RegErr

// Result of RegCreateKey.
namespace RegDisposition {
inline constexpr qint32 CreatedNewKey = 1;
inline constexpr qint32 OpenedExistingKey = 2;
} // namespace RegDisposition

// The folder holding the store: AMPELLO_SETTINGS_DIR when set, else the application's
// configuration folder.
QString RegistrySettingsFolder();

// The file of one root key in the folder of the moment; "" for a root the store does not keep.
QString RegistryFileOf(qint32 rootKey);

// Opens an existing key; *handle receives its handle (never -1).
qint32 RegOpenKey(qint32 rootKey, const QString& subKey, qint32* handle);

// Opens the key, creating it and the keys above it when missing.
qint32 RegCreateKey(qint32 rootKey, const QString& subKey, qint32* handle, qint32* disposition);

// Reads one value: *type gets its kind, *data a QString (text) or qint32 (number).
qint32 RegQueryValue(qint32 handle, const QString& valueName, qint32* type, QVariant* data);

// Writes one value: data is converted to QString (text) or qint32 (number) by the caller.
qint32 RegSetValue(qint32 handle, const QString& valueName, qint32 type, const QVariant& data);

qint32 RegCloseKey(qint32 handle);

// What the store found wrong with its files since the last call (a damaged file kept aside), one
// text per file for the engineer; each is also in the diagnostic log.
QStringList TakeRegistryNotices();

// How many times this process has parsed a settings file.
qint64 RegistryParseCount();

// For tests: faults planted in the store's changes of its files, each failing the way the system
// would make it fail. The planter is asked once as each change begins.
enum class RegFault {
    None,
    LockHeld,    // another copy of the program holds the lock through the whole wait
    LockRefused, // the lock file may not be made
    LockCut,     // the lock file's bytes come short, as on a full disk
    SaveRefused, // the settings file may not be written
    SaveCut,     // the file's bytes come short, as on a full disk
};
using RegFaultPlanter = std::function<RegFault()>;
// An empty planter plants nothing.
void SetRegistryFaultPlanter(RegFaultPlanter planter);

// For tests: the present against which the age of a lock file is measured; empty for the system clock.
using RegClock = std::function<QDateTime()>;
void SetRegistryClock(RegClock clock);
