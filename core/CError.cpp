/*
 * Builds the program's one exception object and turns error numbers into message text. The window
 * dialogs show object errors less their base, while the raw and command forms print the number as
 * stored. The CError overloads unpack number and description and pass them to the number-and-text
 * forms, so each layout is written once.
 */
#include "CError.h"

CError::CError(qint32 number, QString source, QString description)
    : m_number(number), m_source(std::move(source)), m_description(std::move(description)) {
    // Reads the members, because the parameters were moved from above. Both texts go in through
    // one arg call, so a "%3" inside the source is not taken as a placeholder.
    m_what = QStringLiteral("%1 (%2): %3").arg(m_number).arg(m_source, m_description).toStdString();
}

CError CError::InvalidArgument(const QString& source) {
    return CError(ErrNum::InvalidArgument, source, QStringLiteral("Invalid procedure call or argument"));
}

CError CError::Overflow(const QString& source) {
    return CError(ErrNum::Overflow, source, QStringLiteral("Overflow"));
}

CError CError::SubscriptOutOfRange(const QString& source) {
    return CError(ErrNum::SubscriptOutOfRange, source, QStringLiteral("Subscript out of range"));
}

CError CError::DivisionByZero(const QString& source) {
    return CError(ErrNum::DivisionByZero, source, QStringLiteral("Division by zero"));
}

CError CError::TypeMismatch(const QString& source) {
    return CError(ErrNum::TypeMismatch, source, QStringLiteral("Type mismatch"));
}

bool IsObjectError(qint32 number) {
    // Widened to 64 bits because kObjectError is negative, and subtracting it from a large
    // positive number would overflow 32 bits.
    const qint64 offset = static_cast<qint64>(number) - kObjectError;
    return offset >= 0 && offset <= 0xFFFF;
}

qint32 DisplayErrorNumber(qint32 number) {
    return IsObjectError(number) ? number - kObjectError : number;
}

QString ErrorDialogText(qint32 number, const QString& text) {
    return ErrorDialogTextRaw(DisplayErrorNumber(number), text);
}

QString ErrorDialogText(const CError& error) {
    return ErrorDialogText(error.Number(), error.Description());
}

QString ErrorDialogTextRaw(qint32 number, const QString& text) {
    return QStringLiteral("Error #%1\n%2").arg(number).arg(text);
}

QString ErrorDialogTextRaw(const CError& error) {
    return ErrorDialogTextRaw(error.Number(), error.Description());
}

QString CommandErrorText(const CError& error) {
    return QStringLiteral("ERROR: %1\n%2").arg(error.Number()).arg(error.Description());
}
