#include "mdlRegistry.h"

#include "CRegistryFile.h"
#include "mdlLog.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>
#include <QThread>
#include <functional>
#include <map>
#include <optional>
#include <sys/stat.h>

namespace {

using StoredKey = CRegistryFile::Key;

struct OpenKeyEntry {
    QString file;
    QString foldedPath;
};

std::map<qint32, OpenKeyEntry>& OpenKeys() {
    static std::map<qint32, OpenKeyEntry> keys;
    return keys;
}

qint32 NextHandle() {
    static qint32 next = 0x100;
    return next++;
}

QString Fold(const QString& name) {
    return CRegistryFile::Fold(name);
}

// How long a write waits for another copy of the program to finish its own.
constexpr int kLockWaitMs = 10000;
// How often a waiting write tries the lock again.
constexpr int kLockRetryMs = 50;
// A copy of the program killed between making its lock file and writing its process id into it
// leaves a lock file that names no one; QLockFile would honour it for 30 s. Taking a lock, the file
// is made and named within a moment, so one that has not changed for this long is abandoned.
constexpr qint64 kAbandonedLockMs = 5000;

RegFaultPlanter& FaultPlanter() {
    static RegFaultPlanter planter;
    return planter;
}

RegClock& Clock() {
    static RegClock clock;
    return clock;
}

RegFault PlantedFault() {
    return FaultPlanter() ? FaultPlanter()() : RegFault::None;
}

qint64 NowMs() {
    return Clock() ? Clock()().toMSecsSinceEpoch() : QDateTime::currentMSecsSinceEpoch();
}

// What a file looked like when it was last read: a file replaced or rewritten differs in one of these.
struct FileStamp {
    bool exists = false;
    qint64 size = 0;
    qint64 mtimeNs = 0;
    qint64 ctimeNs = 0;
    quint64 inode = 0;
    bool operator==(const FileStamp&) const = default;
};

FileStamp StampOf(const QString& fileName) {
    FileStamp stamp;
    struct stat st {};
    if (::stat(QFile::encodeName(fileName).constData(), &st) != 0)
        return stamp;
    stamp.exists = true;
    stamp.size = st.st_size;
    stamp.mtimeNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    stamp.ctimeNs = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    stamp.inode = st.st_ino;
    return stamp;
}

// One settings file as last read or written by this process. Reading a large file again at every
// value would make start-up crawl, so it is parsed once and reused until the file changes.
struct CachedFile {
    bool valid = false;
    FileStamp stamp;
    QByteArray bytes;
    CRegistryFile content;
};

std::map<QString, CachedFile>& Cache() {
    static std::map<QString, CachedFile> files;
    return files;
}

qint64& ParseCount() {
    static qint64 count = 0;
    return count;
}

QStringList& Notices() {
    static QStringList notices;
    return notices;
}

// Only a living holder is a lock violation; a lock file that cannot be written for any other
// reason (a full disk) fails as the settings file's own write would.
qint32 LockError(QLockFile::LockError error) {
    switch (error) {
    case QLockFile::LockFailedError:
        return RegErr::LockViolation;
    case QLockFile::PermissionError:
        return RegErr::AccessDenied;
    default:
        return RegErr::WriteFault;
    }
}

// A lock file that names no holder (empty, or not in QLockFile's form) and has not changed for 5 s.
bool IsAbandonedLock(const QString& lockName) {
    struct stat st {};
    if (::stat(QFile::encodeName(lockName).constData(), &st) != 0)
        return false;
    const qint64 changedMs = qint64(st.st_ctim.tv_sec) * 1000 + st.st_ctim.tv_nsec / 1000000;
    if (NowMs() - changedMs < kAbandonedLockMs)
        return false;
    qint64 pid = 0;
    QString host;
    QString app;
    return !QLockFile(lockName).getLockInfo(&pid, &host, &app);
}

void RemoveAbandonedLock(const QString& lockName) {
    if (!IsAbandonedLock(lockName))
        return;
    // The guard QLockFile takes to remove a stale lock: two copies of the program must not both
    // remove it, the later one then removing a lock just taken by a third.
    QLockFile guard(lockName + QStringLiteral(".rmlock"));
    if (guard.tryLock(0) && IsAbandonedLock(lockName))
        QFile::remove(lockName);
}

// Waits for the lock. An abandoned lock file is removed before every try, so that a write waiting
// on one goes ahead as soon as it counts as abandoned. A planted fault fails before any wait.
qint32 TakeLock(QLockFile& lock, const QString& lockName, RegFault fault) {
    if (fault == RegFault::LockHeld)
        return LockError(QLockFile::LockFailedError);
    if (fault == RegFault::LockRefused)
        return LockError(QLockFile::PermissionError);
    if (fault == RegFault::LockCut)
        return LockError(QLockFile::UnknownError);
    QDeadlineTimer deadline(kLockWaitMs);
    for (;;) {
        RemoveAbandonedLock(lockName);
        if (lock.tryLock(0))
            return RegErr::Success;
        if (lock.error() != QLockFile::LockFailedError || deadline.hasExpired())
            return LockError(lock.error());
        QThread::msleep(static_cast<unsigned long>(qMin<qint64>(kLockRetryMs, deadline.remainingTime())));
    }
}

// The bytes of the file; a missing file has none. False when it exists but cannot be read.
bool ReadBytes(const QString& fileName, QByteArray* bytes) {
    bytes->clear();
    QFile file(fileName);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly))
        return false;
    *bytes = file.readAll();
    return file.error() == QFileDevice::NoError;
}

// A file that no longer parses is moved aside under a name that says so, and the store starts
// empty; writing over it would lose every value it still holds. Runs under the file's lock.
bool KeepDamagedAside(const QString& fileName) {
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = fileName + QStringLiteral(".damaged-") + stamp;
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = fileName + QStringLiteral(".damaged-") + stamp + QLatin1Char('-') + QString::number(n);
    if (!QFile::rename(fileName, aside))
        return false;
    const QString text = QStringLiteral("The settings file \"%1\" was damaged; it has been kept as \"%2\" "
                                        "and the settings start empty.")
                             .arg(QDir::toNativeSeparators(fileName), QDir::toNativeSeparators(aside));
    Notices().append(text);
    LogMessageQuietly(QStringLiteral("Settings store\r\n") + text);
    return true;
}

// Brings the cached form of a file up to date with the file. Under the lock the bytes are
// always read again, as another copy of the program may have written the file a moment ago;
// they are parsed only when they differ from those last seen.
qint32 Refresh(const QString& fileName, CachedFile& cached, bool locked) {
    const FileStamp stamp = StampOf(fileName);
    QByteArray bytes;
    if (!ReadBytes(fileName, &bytes)) {
        cached = CachedFile();
        return RegErr::AccessDenied;
    }
    if (cached.valid && bytes == cached.bytes) {
        cached.stamp = stamp;
        return RegErr::Success;
    }
    ++ParseCount();
    std::optional<CRegistryFile> parsed = CRegistryFile::Parse(bytes);
    if (parsed) {
        cached.content = std::move(*parsed);
        cached.bytes = bytes;
        cached.stamp = stamp;
        cached.valid = true;
        return RegErr::Success;
    }
    if (!locked) {
        const QString lockName = fileName + QStringLiteral(".lock");
        QLockFile lock(lockName);
        if (const qint32 error = TakeLock(lock, lockName, RegFault::None)) {
            cached = CachedFile();
            return error;
        }
        return Refresh(fileName, cached, true);
    }
    cached = CachedFile();
    if (!KeepDamagedAside(fileName))
        return RegErr::AccessDenied;
    cached.stamp = StampOf(fileName);
    cached.valid = true;
    return RegErr::Success;
}

// The store of a file as it stands; a missing, unreadable or damaged file reads as empty.
const CRegistryFile& Current(const QString& fileName) {
    CachedFile& cached = Cache()[fileName];
    if (!cached.valid || cached.stamp != StampOf(fileName))
        Refresh(fileName, cached, false);
    return cached.content;
}

qint32 SaveBytes(const QString& fileName, const QByteArray& bytes, RegFault fault) {
    QSaveFile file(fileName);
    QFileDevice::FileError openError = QFileDevice::PermissionsError;
    if (fault != RegFault::SaveRefused)
        openError = file.open(QIODevice::WriteOnly) ? QFileDevice::NoError : file.error();
    if (openError != QFileDevice::NoError)
        return openError == QFileDevice::PermissionsError ? RegErr::AccessDenied : RegErr::WriteFault;
    const QByteArray written = fault == RegFault::SaveCut ? bytes.left(bytes.size() / 2) : bytes;
    if (file.write(written) != bytes.size() || !file.commit())
        return RegErr::WriteFault;
    return RegErr::Success;
}

// Load, change and save under the file's lock, so that two copies of the program writing at
// once keep each other's values. change returns an error to leave the file untouched, and
// clears *changed when there is nothing to write.
qint32 Modify(const QString& fileName, const std::function<qint32(CRegistryFile&, bool*)>& change) {
    const RegFault fault = PlantedFault();
    if (!QDir().mkpath(QFileInfo(fileName).absolutePath()))
        return RegErr::AccessDenied;
    const QString lockName = fileName + QStringLiteral(".lock");
    QLockFile lock(lockName);
    if (const qint32 error = TakeLock(lock, lockName, fault))
        return error;
    CachedFile& cached = Cache()[fileName];
    if (const qint32 error = Refresh(fileName, cached, true))
        return error;
    bool changed = true;
    if (const qint32 error = change(cached.content, &changed))
        return error;
    if (!changed)
        return RegErr::Success;
    const QByteArray bytes = cached.content.Serialize();
    if (const qint32 error = SaveBytes(fileName, bytes, fault)) {
        cached = CachedFile(); // the change is in memory only: read the file again next time
        return error;
    }
    cached.bytes = bytes;
    cached.stamp = StampOf(fileName);
    return RegErr::Success;
}

QString RootFileName(qint32 rootKey) {
    switch (rootKey) {
    case RegRoot::ClassesRoot:
        return QStringLiteral("HKEY_CLASSES_ROOT.json");
    case RegRoot::CurrentUser:
        return QStringLiteral("HKEY_CURRENT_USER.json");
    case RegRoot::LocalMachine:
        return QStringLiteral("HKEY_LOCAL_MACHINE.json");
    case RegRoot::Users:
        return QStringLiteral("HKEY_USERS.json");
    case RegRoot::CurrentConfig:
        return QStringLiteral("HKEY_CURRENT_CONFIG.json");
    default:
        return QString();
    }
}

// The file and case-folded path of a key, or the error that rules the request out.
qint32 Locate(qint32 rootKey, const QString& subKey, QString* file, QStringList* names) {
    *file = RegistryFileOf(rootKey);
    if (file->isEmpty())
        return RegErr::BadKey;
    if (!CRegistryFile::SplitPath(subKey, names))
        return RegErr::BadPathname;
    return RegErr::Success;
}

qint32 Open(const QString& file, const QString& foldedPath, qint32* handle) {
    const qint32 h = NextHandle();
    OpenKeys()[h] = OpenKeyEntry{file, foldedPath};
    *handle = h;
    return RegErr::Success;
}

// The stored key of a path; the root always exists.
StoredKey* KeyIn(CRegistryFile& content, const QString& foldedPath) {
    if (foldedPath.isEmpty())
        return &content.keys[QString()];
    const auto key = content.keys.find(foldedPath);
    return key == content.keys.end() ? nullptr : &key.value();
}

} // namespace

QString RegistrySettingsFolder() {
    const QString overridden = qEnvironmentVariable("AMPELLO_SETTINGS_DIR");
    if (!overridden.isEmpty())
        return overridden;
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
}

QString RegistryFileOf(qint32 rootKey) {
    const QString name = RootFileName(rootKey);
    if (name.isEmpty())
        return QString();
    return QDir(RegistrySettingsFolder()).filePath(name);
}

qint32 RegOpenKey(qint32 rootKey, const QString& subKey, qint32* handle) {
    QString file;
    QStringList names;
    if (const qint32 error = Locate(rootKey, subKey, &file, &names))
        return error;
    const QString folded = Fold(names.join(QLatin1Char('\\')));
    if (!folded.isEmpty() && !Current(file).keys.contains(folded))
        return RegErr::FileNotFound;
    return Open(file, folded, handle);
}

qint32 RegCreateKey(qint32 rootKey, const QString& subKey, qint32* handle, qint32* disposition) {
    QString file;
    QStringList names;
    if (const qint32 error = Locate(rootKey, subKey, &file, &names))
        return error;
    const QString folded = Fold(names.join(QLatin1Char('\\')));
    if (folded.isEmpty() || Current(file).keys.contains(folded)) {
        *disposition = RegDisposition::OpenedExistingKey;
        return Open(file, folded, handle);
    }
    qint32 result = RegDisposition::CreatedNewKey;
    const qint32 error = Modify(file, [&](CRegistryFile& content, bool* changed) {
        // Another copy of the program may have made it meanwhile.
        if (content.keys.contains(folded)) {
            result = RegDisposition::OpenedExistingKey;
            *changed = false;
            return RegErr::Success;
        }
        // The keys above it come into being with it, as in the registry.
        for (qsizetype n = 1; n <= names.size(); ++n) {
            const QString path = names.mid(0, n).join(QLatin1Char('\\'));
            StoredKey& key = content.keys[Fold(path)];
            if (key.path.isEmpty())
                key.path = path;
        }
        return RegErr::Success;
    });
    if (error)
        return error;
    *disposition = result;
    return Open(file, folded, handle);
}

qint32 RegQueryValue(qint32 handle, const QString& valueName, qint32* type, QVariant* data) {
    const auto it = OpenKeys().find(handle);
    if (it == OpenKeys().end())
        return RegErr::InvalidHandle;
    const CRegistryFile& content = Current(it->second.file);
    const QString& path = it->second.foldedPath;
    const auto key = content.keys.find(path);
    if (key == content.keys.end())
        return path.isEmpty() ? RegErr::FileNotFound : RegErr::KeyDeleted;
    const auto value = key->values.find(Fold(valueName));
    if (value == key->values.end() || !value->Readable())
        return RegErr::FileNotFound;
    *type = value->type;
    *data = value->data;
    return RegErr::Success;
}

qint32 RegSetValue(qint32 handle, const QString& valueName, qint32 type, const QVariant& data) {
    if (type != RegType::Text && type != RegType::Number)
        return RegErr::UnsupportedType;
    const auto it = OpenKeys().find(handle);
    if (it == OpenKeys().end())
        return RegErr::InvalidHandle;
    const QString path = it->second.foldedPath;
    return Modify(it->second.file, [&](CRegistryFile& content, bool*) {
        StoredKey* key = KeyIn(content, path);
        if (!key)
            return RegErr::KeyDeleted;
        const QString folded = Fold(valueName);
        if (!key->values.contains(folded))
            key->order.append(folded);
        CRegistryFile::Value& value = key->values[folded];
        value.name = valueName;
        value.other = QJsonObject(); // a value of another kind under this name is replaced
        value.type = type;
        value.data = type == RegType::Number ? QVariant(data.toInt()) : QVariant(data.toString());
        return RegErr::Success;
    });
}

qint32 RegCloseKey(qint32 handle) {
    return OpenKeys().erase(handle) == 1 ? RegErr::Success : RegErr::InvalidHandle;
}

QStringList TakeRegistryNotices() {
    QStringList notices;
    notices.swap(Notices());
    return notices;
}

qint64 RegistryParseCount() {
    return ParseCount();
}

void SetRegistryFaultPlanter(RegFaultPlanter planter) {
    FaultPlanter() = std::move(planter);
}

void SetRegistryClock(RegClock clock) {
    Clock() = std::move(clock);
}
