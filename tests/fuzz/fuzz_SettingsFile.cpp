// Feeds arbitrary bytes to the settings store as the file of a root key, then reads a key and
// writes a value back, as start-up and shut-down do.
#include "mdlRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>

namespace {

const QString kOptions = QStringLiteral("Software\\Corvane\\Ampello\\8.0.0\\Options");

QTemporaryDir& Folder() {
    static QTemporaryDir dir;
    return dir;
}

void Clear() {
    QDir dir(Folder().path());
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden))
        dir.remove(name);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qputenv("AMPELLO_SETTINGS_DIR", Folder().path().toUtf8());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Clear();
    {
        QFile file(RegistryFileOf(RegRoot::LocalMachine));
        if (!file.open(QIODevice::WriteOnly))
            return 0;
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    qint32 handle = 0;
    if (RegOpenKey(RegRoot::LocalMachine, kOptions, &handle) == RegErr::Success) {
        for (const char* name : {"ProjectPath", "IsMetric", "MaxLoading", "MinLoading", ""}) {
            qint32 type = 0;
            QVariant value;
            RegQueryValue(handle, QString::fromLatin1(name), &type, &value);
        }
        RegCloseKey(handle);
    }
    qint32 disposition = 0;
    if (RegCreateKey(RegRoot::LocalMachine, kOptions, &handle, &disposition) == RegErr::Success) {
        RegSetValue(handle, QStringLiteral("MaxLoading"), RegType::Number, 80);
        RegCloseKey(handle);
    }
    Clear();
    return 0;
}
