/*
 * Builds the bytes of a project file in memory, one item at a time. Texts and reals are checked
 * before anything is appended, so a refused value leaves the bytes as they were. Separate then
 * puts the comma, and the item follows in the form of its kind: quoted, bare or between hashes.
 * The comma depends on a flag shared by the write methods, so EndRecord must be called between
 * records.
 */
#include "CProjectItemWriter.h"

#include "CError.h"
#include "mdlAnsiText.h"
#include "mdlFormat.h"

#include <cmath>
#include <cstdlib>

namespace {

const QString kSource = QStringLiteral("frmMain::WriteProjectFile");

// Every line break of a text becomes CR LF, the line break the model and the legacy files hold.
QString WithCrLf(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r')) {
            out += QStringLiteral("\r\n");
            // An LF right after a CR belongs to the same break and is skipped, so CR LF does not
            // turn into two breaks.
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('\n')) {
            out += QStringLiteral("\r\n");
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

QDateTime CProjectItemWriter::ZeroDate() {
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

void CProjectItemWriter::Separate() {
    if (m_recordStarted)
        m_bytes += ',';
    m_recordStarted = true;
}

void CProjectItemWriter::WriteText(const QString& text, const QString& field) {
    const qsizetype bad = FirstNonAnsiChar(text);
    if (bad >= 0) {
        const QChar c = text.at(bad);
        // A character outside the 16-bit range takes two QChars; both go into the message, since
        // half a pair cannot be displayed.
        const QString shown = c.isSurrogate() && bad + 1 < text.size() ? text.mid(bad, 2) : QString(c);
        throw CError(ErrNum::InvalidArgument, kSource,
                     QStringLiteral("The character \"%1\" in %2 cannot be stored in a project file. "
                                    "Change it and save again; nothing was written.")
                         .arg(shown, field));
    }
    Separate();
    QString escaped = WithCrLf(text);
    // The reader ends a text at a single double quote, so inner ones are doubled before the outer
    // pair is added: a "b" is stored as "a ""b""".
    escaped.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    m_bytes += '"';
    m_bytes += ToAnsiText(escaped);
    m_bytes += '"';
}

void CProjectItemWriter::WriteInteger(qint32 value) {
    Separate();
    m_bytes += QByteArray::number(value);
}

void CProjectItemWriter::WriteReal(double value, const QString& field) {
    // NaN and the infinities become an empty text, which the test below refuses.
    const QByteArray text = std::isfinite(value) ? FormatPlainInvariant(value).toLatin1() : QByteArray();
    // Rounded to 15 digits, a number next to the largest double would read back as infinite.
    if (text.isEmpty() || !std::isfinite(std::strtod(text.constData(), nullptr)))
        throw CError(ErrNum::InvalidArgument, kSource,
                     QStringLiteral("%1 is not a number (%2) and cannot be stored in a project file; nothing "
                                    "was written.")
                         .arg(field, QString::number(value)));
    Separate();
    m_bytes += text;
}

void CProjectItemWriter::WriteDate(const QDateTime& when) {
    Separate();
    // An invalid date is stored as the zero date, which is midnight and so comes out as
    // #1899-12-30#.
    const QDateTime at = when.isValid() ? when : ZeroDate();
    const QTime time = at.time();
    // Milliseconds are not looked at: 00:00:00.500 counts as midnight too.
    const bool midnight = time.hour() == 0 && time.minute() == 0 && time.second() == 0;
    const QString text = midnight ? at.toString(QStringLiteral("yyyy-MM-dd"))
                                  : at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    m_bytes += '#';
    m_bytes += text.toLatin1();
    m_bytes += '#';
}

void CProjectItemWriter::WriteYesNo(bool value) {
    Separate();
    m_bytes += value ? "#TRUE#" : "#FALSE#";
}

void CProjectItemWriter::EndRecord() {
    m_bytes += "\r\n";
    // The next item then starts its record without a comma.
    m_recordStarted = false;
}
