#include "CProjectItemReader.h"

#include "CError.h"
#include "CProjectItemWriter.h"
#include "mdlAnsiText.h"
#include "mdlFormat.h"

#include <QRegularExpression>
#include <limits>

namespace {

const QString kSource = QStringLiteral("CProjectItemReader");

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

bool IsLineEnd(char c) {
    return c == '\r' || c == '\n';
}

} // namespace

CProjectItemReader::CProjectItemReader(QByteArray bytes) : m_bytes(std::move(bytes)) {}

void CProjectItemReader::Fail(const QString& what) const {
    throw CError(ErrNum::TypeMismatch, kSource, QStringLiteral("Line %1: %2").arg(m_itemLine).arg(what));
}

void CProjectItemReader::SkipBlanks() {
    while (m_pos < m_bytes.size() && IsBlank(m_bytes.at(m_pos)))
        ++m_pos;
}

bool CProjectItemReader::AtLineEnd() const {
    return m_pos < m_bytes.size() && IsLineEnd(m_bytes.at(m_pos));
}

void CProjectItemReader::ConsumeLineEnd() {
    // CR LF, and a lone CR or LF from a file that passed through another system.
    if (m_bytes.at(m_pos) == '\r' && m_pos + 1 < m_bytes.size() && m_bytes.at(m_pos + 1) == '\n')
        ++m_pos;
    ++m_pos;
    ++m_line;
}

CProjectItemReader::Item CProjectItemReader::NextItem(const char* expected) {
    if (m_recordOpen && m_recordEnded)
        Fail(QStringLiteral("the line ends before %1 was read; it should hold more items.")
                 .arg(QLatin1String(expected)));
    SkipBlanks();
    m_itemLine = m_line;
    if (m_pos >= m_bytes.size())
        throw CError(ErrNum::InputPastEndOfFile, kSource,
                     QStringLiteral("Line %1: the file ends where %2 should be.")
                         .arg(m_line)
                         .arg(QLatin1String(expected)));
    m_recordOpen = true;
    Item item{Kind::Bare, {}, {}};
    const char first = m_bytes.at(m_pos);
    if (first == '"') {
        item.kind = Kind::Text;
        ++m_pos;
        QByteArray raw;
        for (;;) {
            if (m_pos >= m_bytes.size())
                throw CError(
                    ErrNum::InputPastEndOfFile, kSource,
                    QStringLiteral("Line %1: a text begins here and the file ends before its closing "
                                   "double quote.")
                        .arg(m_itemLine));
            const char c = m_bytes.at(m_pos);
            if (c == '"') {
                if (m_pos + 1 < m_bytes.size() && m_bytes.at(m_pos + 1) == '"') {
                    raw += '"';
                    m_pos += 2;
                    continue;
                }
                ++m_pos;
                break;
            }
            if (IsLineEnd(c)) {
                ConsumeLineEnd();
                raw += "\r\n";
                continue;
            }
            raw += c;
            ++m_pos;
        }
        item.text = FromAnsiText(raw);
    } else if (first == '#') {
        item.kind = Kind::Hash;
        const qsizetype close = m_bytes.indexOf('#', m_pos + 1);
        const qsizetype lineEnd = [&] {
            qsizetype p = m_pos + 1;
            while (p < m_bytes.size() && !IsLineEnd(m_bytes.at(p)))
                ++p;
            return p;
        }();
        if (close < 0 || close > lineEnd)
            Fail(QStringLiteral("an item begins with \"#\" and has no closing \"#\" on its line."));
        item.raw = m_bytes.mid(m_pos + 1, close - m_pos - 1);
        m_pos = close + 1;
    } else {
        const qsizetype start = m_pos;
        while (m_pos < m_bytes.size() && m_bytes.at(m_pos) != ',' && !IsLineEnd(m_bytes.at(m_pos)))
            ++m_pos;
        item.raw = m_bytes.mid(start, m_pos - start);
        while (!item.raw.isEmpty() && IsBlank(item.raw.back()))
            item.raw.chop(1);
        // Delimiters are left for EndItem.
        SkipBlanks();
        if (m_pos < m_bytes.size() && m_bytes.at(m_pos) == ',') {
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

void CProjectItemReader::EndItem() {
    SkipBlanks();
    if (m_pos >= m_bytes.size() || AtLineEnd()) {
        m_recordEnded = true;
        return;
    }
    if (m_bytes.at(m_pos) == ',') {
        ++m_pos;
        m_recordEnded = false;
        return;
    }
    Fail(QStringLiteral("unexpected characters follow an item (a double quote inside a text?)."));
}

QString CProjectItemReader::Shown(const Item& item) const {
    if (item.kind == Kind::Bare && item.raw.isEmpty())
        return QStringLiteral("an empty item");
    QString text = item.kind == Kind::Text   ? QLatin1Char('"') + item.text + QLatin1Char('"')
                   : item.kind == Kind::Hash ? QLatin1Char('#') + FromAnsiText(item.raw) + QLatin1Char('#')
                                             : FromAnsiText(item.raw);
    if (text.size() > 40)
        text = text.left(37) + QStringLiteral("...");
    return text;
}

QString CProjectItemReader::ReadText() {
    const Item item = NextItem("a text");
    if (item.kind != Kind::Text)
        Fail(QStringLiteral("a text in double quotes was expected, not %1.").arg(Shown(item)));
    return item.text;
}

qint32 CProjectItemReader::ReadInteger() {
    const Item item = NextItem("a whole number");
    static const QRegularExpression pattern(QStringLiteral("^[+-]?[0-9]+$"));
    const QString text = FromAnsiText(item.raw);
    bool ok = false;
    const qlonglong value = item.kind == Kind::Bare && pattern.match(text).hasMatch() && text.size() <= 12
                                ? text.toLongLong(&ok)
                                : 0;
    if (!ok || value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        Fail(QStringLiteral("a whole number was expected, not %1.").arg(Shown(item)));
    return static_cast<qint32>(value);
}

double CProjectItemReader::ReadReal() {
    const Item item = NextItem("a number");
    static const QRegularExpression pattern(
        QStringLiteral("^[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)([eE][+-]?[0-9]+)?$"));
    const QString text = FromAnsiText(item.raw);
    double value = 0;
    if (item.kind != Kind::Bare || !pattern.match(text).hasMatch() || !TryParseInvariant(text, &value))
        Fail(QStringLiteral("a number was expected, not %1.").arg(Shown(item)));
    return value;
}

QDateTime CProjectItemReader::ReadDate() {
    const Item item = NextItem("a date");
    static const QRegularExpression pattern(
        QStringLiteral("^([0-9]{4})-([0-9]{2})-([0-9]{2})( ([0-9]{2}):([0-9]{2}):([0-9]{2}))?$"));
    const QRegularExpressionMatch m =
        item.kind == Kind::Hash ? pattern.match(QString::fromLatin1(item.raw)) : QRegularExpressionMatch();
    QDateTime when;
    if (m.hasMatch()) {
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
    if (!m_recordEnded)
        Fail(QStringLiteral("the line holds more items than it should."));
    SkipBlanks();
    if (AtLineEnd())
        ConsumeLineEnd();
    m_recordOpen = false;
    m_recordEnded = false;
}

bool CProjectItemReader::AtEnd() {
    for (;;) {
        SkipBlanks();
        if (m_pos >= m_bytes.size())
            return true;
        if (!AtLineEnd())
            return false;
        ConsumeLineEnd();
    }
}
