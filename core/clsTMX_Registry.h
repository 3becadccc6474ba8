#pragma once

#include <QString>
#include <QVariant>

class CError;

// One settings key at a time: name the root and the path, open (creating the key when asked),
// read and write named text and 32-bit number values, close. One instance is shared by every
// settings user in turn; each sets SubKey and AutoCreate, opens, works and closes.
class clsTMX_Registry {
public:
    // Value kinds (rtType).
    static constexpr qint32 rtText = 1;
    static constexpr qint32 rtNumber = 4;

    // OpenKey results.
    static constexpr qint32 KeyCreated = 1;
    static constexpr qint32 KeyOpened = 2;

    clsTMX_Registry() = default;
    ~clsTMX_Registry(); // closes a key left open
    clsTMX_Registry(const clsTMX_Registry&) = delete;
    clsTMX_Registry& operator=(const clsTMX_Registry&) = delete;

    bool AutoCreate() const { return m_bAutoCreate; }
    void SetAutoCreate(bool bCreateable) { m_bAutoCreate = bCreateable; }

    qint32 RootKey() const { return m_lRootKey; }
    void SetRootKey(qint32 rvNewRoot) { m_lRootKey = rvNewRoot; }

    const QString& SubKey() const { return m_sSubKey; }
    void SetSubKey(const QString& sNewSubKey) { m_sSubKey = sNewSubKey; }

    // A text value reads as QString, a number as qint32. A value the store cannot give (of the
    // other kind, or its key gone) reads as the empty QVariant without an error.
    QVariant Value(const QString& sValueName, qint32 rtType) const;
    // Kind 1 stores vData as text, kind 4 as a 32-bit number (true is -1, halves round to even).
    void SetValue(const QString& sValueName, qint32 rtType, const QVariant& vData);

    void CloseKey();
    // Closes a key still open, then opens SubKey below RootKey: 1 created, 2 existing opened.
    qint32 OpenKey();

    // -1 when no key is open.
    qint32 KeyHandle() const { return m_lKeyHandle; }

    // True for the failure of a write that waited in vain for another copy of the program to let go
    // of the store: the next write would wait as long.
    static bool IsLockHeld(const CError& error);

private:
    qint32 m_lRootKey = static_cast<qint32>(0x80000002u); // HKEY_LOCAL_MACHINE
    QString m_sSubKey;
    qint32 m_lKeyHandle = -1;
    bool m_bAutoCreate = false;
};
