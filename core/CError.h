#pragma once

#include <QString>
#include <exception>
#include <string>

// The one error type of the program: a 32-bit number, the "Class::Member" source and a description.
// A rejected setter raises it before it touches the stored value.
class CError : public std::exception {
public:
    CError(qint32 number, QString source, QString description);

    qint32 Number() const { return m_number; }
    const QString& Source() const { return m_source; }
    const QString& Description() const { return m_description; }

    const char* what() const noexcept override { return m_what.c_str(); }

    // The platform's own errors, numbered as the legacy runtime numbered them.
    static CError InvalidArgument(const QString& source);     // 5
    static CError Overflow(const QString& source);            // 6
    static CError SubscriptOutOfRange(const QString& source); // 9
    static CError DivisionByZero(const QString& source);      // 11
    static CError TypeMismatch(const QString& source);        // 13

private:
    qint32 m_number;
    QString m_source;
    QString m_description;
    std::string m_what;
};

// Base of the interface-error range; the program's own non-field errors are this plus n.
inline constexpr qint32 kObjectError = static_cast<qint32>(0x80040000u);

constexpr qint32 ObjectError(qint32 n) {
    return kObjectError + n;
}

// True when the number lies in 0x80040000 .. 0x8004FFFF.
bool IsObjectError(qint32 number);

// The number as the dialogs write it: less 0x80040000 where it lies in that range.
qint32 DisplayErrorNumber(qint32 number);

// The error text of every window: "Error #", the number (less 0x80040000 where it lies in that
// range), a line break and the text, by default the error's description.
QString ErrorDialogText(qint32 number, const QString& text);
QString ErrorDialogText(const CError& error);

// The same with the number unchanged, where a dialog shows it so.
QString ErrorDialogTextRaw(qint32 number, const QString& text);
QString ErrorDialogTextRaw(const CError& error);

// "ERROR: ", the number unchanged, a line break, the description: the main window's commands.
QString CommandErrorText(const CError& error);

// Platform error numbers that callers test for.
namespace ErrNum {
inline constexpr qint32 InvalidArgument = 5;
inline constexpr qint32 Overflow = 6;
inline constexpr qint32 SubscriptOutOfRange = 9;
inline constexpr qint32 DivisionByZero = 11;
inline constexpr qint32 TypeMismatch = 13;
inline constexpr qint32 FileNotFound = 53;
inline constexpr qint32 DeviceIOError = 57;
inline constexpr qint32 DiskFull = 61;
inline constexpr qint32 InputPastEndOfFile = 62;
inline constexpr qint32 PermissionDenied = 70;
inline constexpr qint32 PathFileAccessError = 75;
inline constexpr qint32 PathNotFound = 76;
inline constexpr qint32 ResourceNotFound = 326;
} // namespace ErrNum
