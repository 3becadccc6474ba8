/*
 * Keeps one key of the settings store open at a time and reads and writes its values through the
 * handle that OpenKey obtains. Value, SetValue and CloseKey all work on that handle; -1 means no
 * key is open, and then the first two raise error 1006 while CloseKey does nothing. Values are
 * converted to the requested kind before they are written. Status codes from the store become
 * CError objects whose source names the failing member.
 */
#include "clsTMX_Registry.h"

#include "CError.h"
#include "mdlFormat.h"
#include "mdlRegistry.h"

namespace {

const QString kClass = QStringLiteral("clsTMX_Registry");

QString GetSource() {
    return QStringLiteral("Value <property get> --- ") + kClass;
}
QString LetSource() {
    return QStringLiteral("Value <property let> --- ") + kClass;
}
QString OpenSource() {
    return QStringLiteral("OpenKey <funct> --- ") + kClass;
}
QString CloseSource() {
    return QStringLiteral("CloseKey <sub> --- ") + kClass;
}

// The number is 1009 for every status without a case of its own, so the code at the end of the
// description is all that tells such failures apart. IsLockHeld depends on this wording.
CError UnknownError(qint32 systemError, const QString& source) {
    return CError(ObjectError(1009), source,
                  QStringLiteral("Unknown Error No. ") + FormatGeneral(systemError));
}

// The error that leaves a member carries that member's source.
[[noreturn]] void Resource(const CError& error, const QString& source) {
    throw CError(error.Number(), source, error.Description());
}

// Numbers pass through a double and FormatGeneral, so the text keeps at most 15 significant digits
// and uses the locale's decimal separator: 0.5 is stored as "0,5" where that is a comma.
QString ToText(const QVariant& vData) {
    switch (vData.typeId()) {
    case QMetaType::UnknownType:
        return QString();
    case QMetaType::Bool:
        return vData.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QString:
        return vData.toString();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return FormatGeneral(vData.toDouble());
    default:
        throw CError::TypeMismatch(LetSource());
    }
}

// Text is parsed in the user's locale, then rounded like any real: 2.5 gives 2 and 3.5 gives 4. An
// unsigned 3000000000 is beyond the 32-bit range and raises error 6.
qint32 ToNumber(const QVariant& vData) {
    switch (vData.typeId()) {
    case QMetaType::UnknownType:
        return 0;
    case QMetaType::Bool:
        return vData.toBool() ? -1 : 0;
    case QMetaType::QString:
        return RoundToLong(ParseNumber(vData.toString(), LetSource()), LetSource());
    case QMetaType::Int:
        return vData.toInt();
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return RoundToLong(vData.toDouble(), LetSource());
    default:
        throw CError::TypeMismatch(LetSource());
    }
}

} // namespace

clsTMX_Registry::~clsTMX_Registry() {
    if (m_lKeyHandle != -1)
        RegCloseKey(m_lKeyHandle);
}

QVariant clsTMX_Registry::Value(const QString& sValueName, qint32 rtType) const {
    if (m_lKeyHandle == -1)
        throw CError(ObjectError(1006), GetSource(), QStringLiteral("No key opened."));
    if (rtType != rtText && rtType != rtNumber)
        throw CError(ObjectError(1007), GetSource(), QStringLiteral("Unimplemented registry type."));
    qint32 storedType = 0;
    QVariant data;
    const qint32 error = RegQueryValue(m_lKeyHandle, sValueName, &storedType, &data);
    if (error == RegErr::FileNotFound)
        throw CError(ObjectError(1003), GetSource(), QStringLiteral("Failure during value read."));
    // Only a missing value raises an error; any other failure, or a value of the other kind, reads
    // as empty.
    if (error != RegErr::Success || storedType != rtType)
        return QVariant();
    return data;
}

void clsTMX_Registry::SetValue(const QString& sValueName, qint32 rtType, const QVariant& vData) {
    if (m_lKeyHandle == -1)
        throw CError(ObjectError(1006), LetSource(), QStringLiteral("No key opened"));
    QVariant data;
    try {
        if (rtType == rtText)
            data = ToText(vData);
        else if (rtType == rtNumber)
            data = ToNumber(vData);
        else
            throw CError(ObjectError(1007), LetSource(), QStringLiteral("Unimplemented registry type"));
    } catch (const CError& e) {
        Resource(e, LetSource());
    }
    if (const qint32 error = RegSetValue(m_lKeyHandle, sValueName, rtType, data))
        throw UnknownError(error, LetSource());
}

// The source is left out of the comparison because it differs with the member that raised the
// error.
bool clsTMX_Registry::IsLockHeld(const CError& error) {
    const CError held = UnknownError(RegErr::LockViolation, QString());
    return error.Number() == held.Number() && error.Description() == held.Description();
}

void clsTMX_Registry::CloseKey() {
    if (m_lKeyHandle == -1)
        return;
    // A failed close keeps the handle, so the key still counts as open and CloseKey can be called
    // again.
    if (const qint32 error = RegCloseKey(m_lKeyHandle))
        throw UnknownError(error, CloseSource());
    m_lKeyHandle = -1;
}

qint32 clsTMX_Registry::OpenKey() {
    // A handle left open by an earlier user would otherwise be lost for the rest of the run.
    if (m_lKeyHandle != -1) {
        RegCloseKey(m_lKeyHandle);
        // Reset before the attempt, so a failed open leaves no stale handle behind.
        m_lKeyHandle = -1;
    }
    qint32 handle = -1;
    // Opening without AutoCreate reports no result of its own, so this preset 2 is what the caller
    // gets.
    qint32 result = KeyOpened;
    qint32 error = RegErr::Success;
    if (m_bAutoCreate)
        error = RegCreateKey(m_lRootKey, m_sSubKey, &handle, &result);
    else
        error = RegOpenKey(m_lRootKey, m_sSubKey, &handle);
    switch (error) {
    case RegErr::Success:
        m_lKeyHandle = handle;
        return result;
    case RegErr::FileNotFound:
        throw CError(ObjectError(1004), OpenSource(), QStringLiteral("Key does not exist"));
    case RegErr::BadKey:
        throw CError(ObjectError(1000), OpenSource(), QStringLiteral("Cann't open parent key."));
    default:
        throw UnknownError(error, OpenSource());
    }
}
