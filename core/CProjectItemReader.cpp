/*
 * Walks once, forwards, through the bytes of a project file held in memory and hands out its items
 * one at a time, each checked against the type the caller asks for. The typed reads all go through
 * NextItem, which finds the item and notes whether its line ended after it. The caller must close
 * each record with EndRecord, which consumes the line end. m_recordOpen and m_recordEnded link
 * these calls and tell a line with too few items from one with too many. Errors carry a line
 * number, and the position is not put back after one.
 */
#include "CProjectItemReader.h"

#include "CError.h"
#include "CProjectItemWriter.h"
#include "mdlAnsiText.h"
#include "mdlFormat.h"

#include <QRegularExpression>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

namespace {

const QString kSource = QStringLiteral("CProjectItemReader");

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

bool IsLineEnd(char c) {
    return c == '\r' || c == '\n';
}

// The bytes without a copy, for the code-page conversion.
QByteArray Bytes(QByteArrayView raw) {
    return QByteArray::fromRawData(raw.data(), raw.size());
}

QString Shortened(QString text) {
    if (text.size() > 40)
        text = text.left(37) + QStringLiteral("...");
    return text;
}

// A whole number written as digits with an optional sign, at most 12 characters.
bool ParseInteger(QByteArrayView raw, qint32* value) {
    const char* p = raw.data();
    const qsizetype n = raw.size();
    qsizetype i = 0;
    bool negative = false;
    if (n > 0 && (p[0] == '+' || p[0] == '-')) {
        negative = p[0] == '-';
        ++i;
    }
    // Twelve characters hold at most 999,999,999,999, so the sum below cannot overflow 64 bits and
    // the range test can wait until the sign is applied.
    if (i == n || n > 12)
        return false;
    qint64 v = 0;
    for (; i < n; ++i) {
        if (p[i] < '0' || p[i] > '9')
            return false;
        v = v * 10 + (p[i] - '0');
    }
    if (negative)
        v = -v;
    // Tested after the sign, because the negative side reaches one further: -2147483648 passes and
    // 2147483648 does not.
    if (v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max())
        return false;
    *value = static_cast<qint32>(v);
    return true;
}

// An optional sign, digits with or without a digit before the point, an optional fraction, an
// optional exponent.
bool IsRealText(QByteArrayView raw) {
    // digits counts both sides of the point, so "5." and ".5" pass and "." fails. An exponent
    // needs a digit of its own: "-1.5E+3" passes, "1e+" fails.
    const char* p = raw.data();
    const qsizetype n = raw.size();
    qsizetype i = 0;
    if (i < n && (p[i] == '+' || p[i] == '-'))
        ++i;
    qsizetype digits = 0;
    while (i < n && p[i] >= '0' && p[i] <= '9') {
        ++i;
        ++digits;
    }
    if (i < n && p[i] == '.') {
        ++i;
        while (i < n && p[i] >= '0' && p[i] <= '9') {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return false;
    if (i < n && (p[i] == 'e' || p[i] == 'E')) {
        ++i;
        if (i < n && (p[i] == '+' || p[i] == '-'))
            ++i;
        const qsizetype start = i;
        while (i < n && p[i] >= '0' && p[i] <= '9')
            ++i;
        if (i == start)
            return false;
    }
    return i == n;
}

bool ParseReal(QByteArrayView raw, double* value) {
    // Keeps out "inf" and "nan", which from_chars would accept, and an empty item, which has no
    // first character to look at below.
    if (!IsRealText(raw))
        return false;
    // The common short forms are converted straight from the bytes; both conversions round
    // correctly, so they agree. Anything out of range or unusually long goes the general way.
    const char* first = raw.data();
    const char* last = first + raw.size();
    // from_chars takes a minus sign but no plus sign.
    if (*first == '+')
        ++first;
    if (last - first <= 30) {
        double v = 0;
        const auto [end, ec] = std::from_chars(first, last, v);
        if (ec == std::errc() && end == last && std::isfinite(v)) {
            *value = v;
            return true;
        }
    }
    return TryParseInvariant(QString::fromLatin1(raw.data(), raw.size()), value);
}

} // namespace

// m_data and m_size are taken from m_bytes after the move. Members are initialised in the order of
// their declaration, so m_bytes has to be declared before both.
CProjectItemReader::CProjectItemReader(QByteArray bytes)
    : m_bytes(std::move(bytes)), m_data(m_bytes.constData()), m_size(m_bytes.size()) {}

void CProjectItemReader::Raise(qint32 number, const QString& what) const {
    const QString where = m_field ? QStringLiteral("Line %1 (%2)").arg(m_itemLine).arg(QLatin1String(m_field))
                                  : QStringLiteral("Line %1").arg(m_itemLine);
    throw CError(number, kSource, where + QStringLiteral(": ") + what);
}

void CProjectItemReader::Fail(const QString& what) const {
    Raise(ErrNum::TypeMismatch, what);
}

void CProjectItemReader::SkipBlanks() {
    while (m_pos < m_size && IsBlank(m_data[m_pos]))
        ++m_pos;
}

bool CProjectItemReader::AtLineEnd() const {
    return m_pos < m_size && IsLineEnd(m_data[m_pos]);
}

// The reader must stand on a line end, since the first byte is read without a bounds check.
void CProjectItemReader::ConsumeLineEnd() {
    // CR LF, and a lone CR or LF from a file that passed through another system.
    if (m_data[m_pos] == '\r' && m_pos + 1 < m_size && m_data[m_pos + 1] == '\n')
        ++m_pos;
    ++m_pos;
    ++m_line;
}

QString CProjectItemReader::ReadQuoted() {
    ++m_pos; // the opening double quote
    const qsizetype start = m_pos;
    // Most texts hold neither a doubled double quote nor a line break: taken as they stand.
    const char* p = m_data + start;
    const char* const end = m_data + m_size;
    // This scan moves only p. If it stops at a line break, a doubled quote or the end of the file,
    // m_pos is still at the start of the text and the loop below begins there again.
    while (p < end && *p != '"' && *p != '\r' && *p != '\n')
        ++p;
    if (p < end && *p == '"' && !(p + 1 < end && p[1] == '"')) {
        m_pos = p + 1 - m_data;
        return FromAnsiText(Bytes(QByteArrayView(m_data + start, p - m_data - start)));
    }
    QByteArray raw;
    for (;;) {
        if (m_pos >= m_size)
            Raise(ErrNum::InputPastEndOfFile,
                  QStringLiteral("a text begins here and the file ends before its closing double quote."));
        const char c = m_data[m_pos];
        if (c == '"') {
            // A doubled quote stands for one: 5"" pipe in the file becomes 5" pipe.
            if (m_pos + 1 < m_size && m_data[m_pos + 1] == '"') {
                raw += '"';
                m_pos += 2;
                continue;
            }
            ++m_pos;
            break;
        }
        // Each form of line end becomes CR LF in the text. ConsumeLineEnd also counts the line, so
        // the items after a text of several lines keep their right line numbers.
        if (IsLineEnd(c)) {
            ConsumeLineEnd();
            raw += "\r\n";
            continue;
        }
        raw += c;
        ++m_pos;
    }
    return FromAnsiText(raw);
}

// Both flags are true only between the last item of a line and EndRecord, so asking for another
// item there is an error. EndRecord clears both, which lets the next record begin.
CProjectItemReader::Item CProjectItemReader::NextItem(const char* expected) {
    if (m_recordOpen && m_recordEnded)
        Fail(QStringLiteral("the line ends before %1 was read; it should hold more items.")
                 .arg(QLatin1String(expected)));
    SkipBlanks();
    m_itemLine = m_line;
    m_itemStart = m_pos;
    if (m_pos >= m_size)
        Raise(ErrNum::InputPastEndOfFile,
              QStringLiteral("the file ends where %1 should be.").arg(QLatin1String(expected)));
    m_recordOpen = true;
    Item item{Kind::Bare, {}};
    const char first = m_data[m_pos];
    if (first == '"') {
        item.kind = Kind::Text;
        // The text is kept apart from item.raw, because a text with doubled quotes or changed line
        // ends matches no single stretch of the file's bytes.
        m_text = ReadQuoted();
    } else if (first == '#') {
        item.kind = Kind::Hash;
        qsizetype close = m_pos + 1;
        while (close < m_size && m_data[close] != '#' && !IsLineEnd(m_data[close]))
            ++close;
        if (close >= m_size || m_data[close] != '#')
            Fail(QStringLiteral("an item begins with \"#\" and has no closing \"#\" on its line."));
        item.raw = QByteArrayView(m_data + m_pos + 1, close - m_pos - 1);
        m_pos = close + 1;
    } else {
        // Compared in place, without helpers: a file may hold tens of millions of items, and
        // the unoptimised builds read it too.
        const char* const start = m_data + m_pos;
        const char* const fileEnd = m_data + m_size;
        const char* p = start;
        while (p < fileEnd && *p != ',' && *p != '\r' && *p != '\n')
            ++p;
        // Set before the trailing blanks are cut, so the reader stands on the separator. For "12
        // ,7" raw becomes "12" and the next item begins at the 7.
        m_pos = p - m_data;
        while (p > start && IsBlank(p[-1]))
            --p;
        item.raw = QByteArrayView(start, p - start);
        // A comma promises another item: after "1," at the end of a line the next call returns an
        // empty bare item, which the typed reads refuse.
        if (m_pos < m_size && m_data[m_pos] == ',') {
            ++m_pos;
            m_recordEnded = false;
        } else {
            m_recordEnded = true;
        }
        return item;
    }
    EndItem();
    return item;
}

// Serves the quoted and the hash items, after which only blanks may stand before the separator: in
// "ab"c the c raises an error.
void CProjectItemReader::EndItem() {
    SkipBlanks();
    if (m_pos >= m_size || AtLineEnd()) {
        m_recordEnded = true;
        return;
    }
    if (m_data[m_pos] == ',') {
        ++m_pos;
        m_recordEnded = false;
        return;
    }
    Fail(QStringLiteral("unexpected characters follow an item (a double quote inside a text?)."));
}

QString CProjectItemReader::Shown(const Item& item) const {
    if (item.kind == Kind::Bare && item.raw.isEmpty())
        return QStringLiteral("an empty item");
    return Shortened(item.kind == Kind::Text ? QLatin1Char('"') + m_text + QLatin1Char('"')
                     : item.kind == Kind::Hash
                         ? QLatin1Char('#') + FromAnsiText(Bytes(item.raw)) + QLatin1Char('#')
                         : FromAnsiText(Bytes(item.raw)));
}

QString CProjectItemReader::ReadText() {
    const Item item = NextItem("a text");
    if (item.kind != Kind::Text)
        Fail(QStringLiteral("a text in double quotes was expected, not %1.").arg(Shown(item)));
    return std::exchange(m_text, QString());
}

qint32 CProjectItemReader::ReadInteger() {
    const Item item = NextItem("a whole number");
    qint32 value = 0;
    if (item.kind != Kind::Bare || !ParseInteger(item.raw, &value))
        Fail(QStringLiteral("a whole number was expected, not %1.").arg(Shown(item)));
    return value;
}

double CProjectItemReader::ReadReal() {
    const Item item = NextItem("a number");
    double value = 0;
    if (item.kind != Kind::Bare || !ParseReal(item.raw, &value))
        Fail(QStringLiteral("a number was expected, not %1.").arg(Shown(item)));
    return value;
}

// A damaged date raises an error, so an invalid result has one meaning: the file holds the date
// that stands for none.
QDateTime CProjectItemReader::ReadDate() {
    const Item item = NextItem("a date");
    static const QRegularExpression pattern(
        QStringLiteral("^([0-9]{4})-([0-9]{2})-([0-9]{2})( ([0-9]{2}):([0-9]{2}):([0-9]{2}))?$"));
    const QRegularExpressionMatch m =
        item.kind == Kind::Hash ? pattern.match(QString::fromLatin1(item.raw.data(), item.raw.size()))
                                : QRegularExpressionMatch();
    QDateTime when;
    if (m.hasMatch()) {
        // The pattern checks only the number of digits: #2002-02-30# matches it and is refused by
        // isValid. A date without a time gets midnight.
        const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        const QTime time = m.capturedLength(4) > 0
                               ? QTime(m.captured(5).toInt(), m.captured(6).toInt(), m.captured(7).toInt())
                               : QTime(0, 0);
        if (date.isValid() && time.isValid()) {
            when = QDateTime(date, time);
            // A wall-clock time that the local zone skips at a clock change is kept as written.
            if (!when.isValid())
                when = QDateTime(date, time, Qt::UTC);
        }
    }
    if (!when.isValid())
        Fail(QStringLiteral("a date such as #2002-11-22 16:04:37# was expected, not %1.").arg(Shown(item)));
    // The date the legacy files hold for one that was never set.
    if (when == CProjectItemWriter::ZeroDate())
        return QDateTime();
    return when;
}

bool CProjectItemReader::ReadYesNo() {
    const Item item = NextItem("#TRUE# or #FALSE#");
    if (item.kind == Kind::Hash && item.raw == "TRUE")
        return true;
    if (item.kind == Kind::Hash && item.raw == "FALSE")
        return false;
    Fail(QStringLiteral("#TRUE# or #FALSE# was expected, not %1.").arg(Shown(item)));
}

void CProjectItemReader::SkipItem() {
    NextItem("an item");
}

void CProjectItemReader::EndRecord() {
    // Cleared first, so that the errors below do not blame the field read last.
    m_field = nullptr;
    // The flag is false after a comma, so a line that ends with one is refused here too.
    if (!m_recordEnded)
        Fail(QStringLiteral("the line holds more items than it should."));
    SkipBlanks();
    if (AtLineEnd()) {
        ConsumeLineEnd();
    } else if (m_moreAnnounced) {
        Raise(ErrNum::InputPastEndOfFile,
              QStringLiteral("the file ends in the middle of this line, after %1, where more is to come; "
                             "the item may have been cut short.")
                  .arg(LastItemShown()));
    } else {
        m_endsInsideLastLine = true;
    }
    m_recordOpen = false;
    m_recordEnded = false;
}

QString CProjectItemReader::LastItemShown() const {
    // Takes everything from the start of the last item to the end of the bytes, so the result is
    // right only when the file ends with that item.
    return Shortened(
        FromAnsiText(Bytes(QByteArrayView(m_data + m_itemStart, m_size - m_itemStart)).trimmed()));
}

void CProjectItemReader::JoinNextLine() {
    // m_recordOpen stays true, so the record goes on over the line end. At the end of the bytes
    // nothing is changed, and the next NextItem raises because the record has ended.
    if (m_recordEnded && AtLineEnd()) {
        ConsumeLineEnd();
        m_recordEnded = false;
    }
}

bool CProjectItemReader::AtEnd() {
    // The blank lines are consumed for good, so the line number a caller asks for afterwards is
    // that of the first line with something on it.
    for (;;) {
        SkipBlanks();
        if (m_pos >= m_size)
            return true;
        if (!AtLineEnd())
            return false;
        ConsumeLineEnd();
    }
}
