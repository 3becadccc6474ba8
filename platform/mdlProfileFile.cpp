#include "mdlProfileFile.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSaveFile>

namespace {

const QByteArray kLineEnd = QByteArrayLiteral("\r\n");
const QByteArray kUtf8Mark = QByteArrayLiteral("\xEF\xBB\xBF");

QByteArray OneLine(QByteArray text) {
    text.replace('\r', ' ');
    text.replace('\n', ' ');
    return text;
}

// Blanks and tabs at both ends go; other white space is part of the text.
QByteArray TrimBlanks(const QByteArray& text) {
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && (text[from] == ' ' || text[from] == '\t'))
        ++from;
    while (to > from && (text[to - 1] == ' ' || text[to - 1] == '\t'))
        --to;
    return text.mid(from, to - from);
}

bool SameName(const QByteArray& a, const QByteArray& b) {
    return TrimBlanks(a).compare(TrimBlanks(b), Qt::CaseInsensitive) == 0;
}

struct Line {
    QByteArray text; // without its line end
    QByteArray end;  // "\r\n", "\n" or "" (the last line of a file without a final line end)
};

QList<Line> SplitLines(const QByteArray& content) {
    QList<Line> lines;
    qsizetype at = 0;
    while (at < content.size()) {
        const qsizetype lf = content.indexOf('\n', at);
        if (lf < 0) {
            lines.append({content.mid(at), QByteArray()});
            break;
        }
        const bool crlf = lf > at && content[lf - 1] == '\r';
        lines.append({content.mid(at, lf - at - (crlf ? 1 : 0)), crlf ? kLineEnd : QByteArrayLiteral("\n")});
        at = lf + 1;
    }
    return lines;
}

// The name of a section header line "[name]", or nothing.
bool SectionName(const QByteArray& line, QByteArray* name) {
    const QByteArray t = TrimBlanks(line);
    if (!t.startsWith('['))
        return false;
    const qsizetype close = t.indexOf(']');
    *name = close < 0 ? t.mid(1) : t.mid(1, close - 1);
    return true;
}

// The key of an entry line "key=value"; comments (";") and lines without "=" have none.
bool EntryKey(const QByteArray& line, QByteArray* key) {
    const QByteArray t = TrimBlanks(line);
    if (t.startsWith(';'))
        return false;
    const qsizetype eq = t.indexOf('=');
    if (eq < 0)
        return false;
    *key = t.left(eq);
    return true;
}

QByteArray Join(const QList<Line>& lines) {
    QByteArray out;
    for (const Line& line : lines)
        out += line.text + line.end;
    return out;
}

} // namespace

bool WriteProfileString(const QByteArray& sSection, const QByteArray& sKey, const QByteArray& sValue,
                        const QString& sFileName) {
    const QByteArray section = OneLine(sSection);
    const QByteArray key = OneLine(sKey);
    const QByteArray entry = key + '=' + OneLine(sValue);

    QByteArray content;
    const QFileInfo info(sFileName);
    if (info.exists()) {
        // A read-only file stays as it is, although its folder would let us replace it.
        if (!info.isWritable())
            return false;
        QFile file(sFileName);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        content = file.readAll();
    }
    // An editor may have put a byte-order mark before the first line; read past it, or the
    // first section header is not seen and is added a second time, and keep it.
    const bool marked = content.startsWith(kUtf8Mark);
    if (marked)
        content.remove(0, kUtf8Mark.size());
    QList<Line> lines = SplitLines(content);

    qsizetype header = -1;
    QByteArray name;
    for (qsizetype i = 0; i < lines.size() && header < 0; ++i) {
        if (SectionName(lines[i].text, &name) && SameName(name, section))
            header = i;
    }

    if (header < 0) {
        if (!lines.isEmpty() && lines.last().end.isEmpty())
            lines.last().end = kLineEnd;
        lines.append({'[' + section + ']', kLineEnd});
        lines.append({entry, kLineEnd});
    } else {
        qsizetype lastEntry = header; // the header, or the section's last non-blank line
        bool replaced = false;
        for (qsizetype i = header + 1; i < lines.size(); ++i) {
            if (SectionName(lines[i].text, &name))
                break;
            QByteArray existing;
            if (EntryKey(lines[i].text, &existing) && SameName(existing, key)) {
                lines[i].text = entry;
                replaced = true;
                break;
            }
            if (!TrimBlanks(lines[i].text).isEmpty())
                lastEntry = i;
        }
        if (!replaced) {
            if (lines[lastEntry].end.isEmpty())
                lines[lastEntry].end = kLineEnd;
            lines.insert(lastEntry + 1, {entry, kLineEnd});
        }
    }

    QSaveFile out(sFileName);
    // A folder that does not let us make the new file beside the old one: write in place.
    out.setDirectWriteFallback(true);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = (marked ? kUtf8Mark : QByteArray()) + Join(lines);
    if (out.write(bytes) != bytes.size())
        return false;
    return out.commit();
}
