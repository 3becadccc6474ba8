/*
 * Turns RTF text into the blocks of a QTextDocument in one pass over the string. Braces push and
 * pop a stack of group states, control words change the state on top, and characters gather in
 * runs under it. When a paragraph ends, its runs are measured to decide which tab stop each TAB
 * uses, then written through the cursor. Font names are looked up at that moment, so the font
 * table has to come before the text that uses it. Text without an RTF header goes into the
 * document as plain text.
 */
#include "CRtfReader.h"

#include "mdlAnsiText.h"
#include "mdlUtility.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>
#include <algorithm>
#include <optional>
#include <vector>

namespace {

// Where the characters of a group go: into the paragraph, into the font names, or nowhere.
enum class Destination { Text, FontTable, Skip };

struct CharProps {
    int font = -1; // -1: the document's default font
    // 24 half-points are 12 points, the size in force until a \fs says otherwise.
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
};

struct ParaProps {
    Qt::Alignment alignment = Qt::AlignLeft;
    QList<QTextOption::Tab> tabs;
    // The kind named by \tqr, \tqc or \tqdec waits here for the \tx that gives the position.
    QTextOption::TabType nextTabType = QTextOption::LeftTab;
};

// Copied at "{" and dropped at "}", so formatting set inside a group ends with it.
struct GroupState {
    CharProps chr;
    ParaProps para;
    int unicodeSkip = 1;
    Destination destination = Destination::Text;
};

// A stretch of the paragraph in one character format; it may contain TABs.
struct TextRun {
    QString text;
    CharProps chr;
};

// The text a TAB places, up to the next TAB, measured in the fonts the view lays it out in.
struct Segment {
    QString text;
    double width = 0;
    // A segment can span several runs, so each part keeps the font it is measured in.
    QList<std::pair<QString, QFont>> pieces;

    // Adds up the pieces before the delimiter, each in its own font; without a delimiter the
    // result is the full width.
    double WidthUpTo(QChar delimiter) const {
        double w = 0;
        for (const auto& [text, font] : pieces) {
            const qsizetype at = text.indexOf(delimiter);
            const QFontMetricsF metrics(font);
            if (at < 0) {
                w += metrics.horizontalAdvance(text);
                continue;
            }
            // Qt aligns the middle of the delimiter on the stop.
            return w + metrics.horizontalAdvance(text.left(at)) + metrics.horizontalAdvance(delimiter) / 2;
        }
        return w;
    }
};

// Serves for one parse. It refers to the text and the document without owning them, so both must
// outlive it.
class Parser {
public:
    Parser(const QString& text, QTextDocument& document)
        : m_in(text), m_doc(document), m_cursor(&document), m_decimal(GetDecimalSeparator().at(0)) {}

    void Parse();

private:
    void ControlWord(const QString& word, std::optional<int> param);
    void ControlSymbol(QChar c);
    void Text(QChar c);
    void EndParagraph();
    QList<Segment> Segments() const;
    QList<QTextOption::Tab> ResolveTabs(QList<QTextOption::Tab> stops) const;
    QTextCharFormat Format(const CharProps& chr) const;

    GroupState& State() { return m_stack.back(); }

    const QString& m_in;
    QTextDocument& m_doc;
    QTextCursor m_cursor;
    QChar m_decimal;
    // The bottom state is never popped, so State() has an entry even outside the outermost braces.
    std::vector<GroupState> m_stack{GroupState{}};
    // Set by \* and used up by the control word that follows it.
    bool m_ignorableNext = false;
    int m_skipChars = 0;
    int m_defaultFont = 0;
    QHash<int, QString> m_fonts;
    int m_tableFont = 0;
    QString m_tableName;
    QList<TextRun> m_runs;
    // A cleared document still has one empty block. The first paragraph takes it over; inserting a
    // block instead would leave a blank line at the top.
    bool m_firstBlock = true;
};

// Groups opened by these words hold data or page furniture, not body text, so their contents are
// dropped.
const QStringList& SkippedDestinations() {
    static const QStringList words{"info",     "colortbl", "stylesheet", "pict",      "object",
                                   "header",   "footer",   "headerl",    "headerr",   "footerl",
                                   "footerr",  "footnote", "fldinst",    "listtable", "listoverridetable",
                                   "generator"};
    return words;
}

void Parser::Parse() {
    const qsizetype n = m_in.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = m_in[i];
        if (c == u'{') {
            m_stack.push_back(State());
            ++i;
        } else if (c == u'}') {
            // A "}" without a partner ends the parse; what was read before it is kept.
            if (m_stack.size() <= 1)
                break;
            m_stack.pop_back();
            m_ignorableNext = false;
            ++i;
        } else if (c == u'\\') {
            ++i;
            if (i >= n)
                break;
            // The ASCII test is needed because isLetter() also accepts accented letters, which
            // cannot be part of a control word.
            if (m_in[i].isLetter() && m_in[i].unicode() < 0x80) {
                const qsizetype start = i;
                while (i < n && m_in[i].isLetter() && m_in[i].unicode() < 0x80)
                    ++i;
                const QString word = m_in.mid(start, i - start);
                std::optional<int> param;
                const qsizetype numStart = i;
                if (i < n && m_in[i] == u'-')
                    ++i;
                while (i < n && m_in[i].isDigit())
                    ++i;
                // A "-" without digits is no parameter: in "\tab-x" the index goes back and the
                // hyphen becomes text.
                if (i > numStart && !(i == numStart + 1 && m_in[numStart] == u'-'))
                    param = m_in.mid(numStart, i - numStart).toInt();
                else
                    i = numStart;
                // One space after a control word belongs to it; a second one is text.
                if (i < n && m_in[i] == u' ')
                    ++i;
                ControlWord(word, param);
            } else if (m_in[i] == u'\'') {
                // Two hex digits name a Windows-1252 byte: \'e9 is 233, an e with acute accent.
                // Bad digits yield no character, and the index moves past them either way.
                bool ok = false;
                const int byte = m_in.mid(i + 1, 2).toInt(&ok, 16);
                i += 3;
                if (ok)
                    Text(QChar(FromCodePage1252(static_cast<unsigned char>(byte))));
            } else {
                ControlSymbol(m_in[i]);
                ++i;
            }
        } else {
            // Line breaks in the source carry no meaning in RTF; \par ends a paragraph.
            if (c != u'\r' && c != u'\n')
                Text(c);
            ++i;
        }
    }
    // The last paragraph may lack its \par. With no text pending, no extra empty block is made.
    if (!m_runs.isEmpty())
        EndParagraph();
}

void Parser::ControlSymbol(QChar c) {
    if (c == u'\\' || c == u'{' || c == u'}')
        Text(c);
    else if (c == u'*')
        m_ignorableNext = true;
    // Other symbols (optional hyphen and the like) have no form here.
}

// Destination words are handled first, then words inside skipped or font table groups, so
// formatting words act on body text alone. Unknown words fall through without effect.
void Parser::ControlWord(const QString& word, std::optional<int> param) {
    GroupState& s = State();
    const bool ignorable = m_ignorableNext;
    m_ignorableNext = false;
    if (word == u"fonttbl") {
        s.destination = Destination::FontTable;
        return;
    }
    if (ignorable || SkippedDestinations().contains(word)) {
        s.destination = Destination::Skip;
        return;
    }
    if (s.destination == Destination::Skip)
        return;
    // A table entry such as "\f1\fswiss Arial;" needs just its number here; the name arrives
    // through Text().
    if (s.destination == Destination::FontTable) {
        if (word == u"f") {
            m_tableFont = param.value_or(0);
            m_tableName.clear();
        }
        return;
    }
    // A switch without a number means on: \b gives 1, \b0 gives 0.
    const int p = param.value_or(1);
    if (word == u"par") {
        EndParagraph();
    } else if (word == u"tab") {
        Text(QChar(u'\t'));
    } else if (word == u"pard") {
        s.para = ParaProps{};
    } else if (word == u"plain") {
        s.chr = CharProps{};
    } else if (word == u"ql") {
        s.para.alignment = Qt::AlignLeft;
    } else if (word == u"qc") {
        s.para.alignment = Qt::AlignHCenter;
    } else if (word == u"qr") {
        s.para.alignment = Qt::AlignRight;
    } else if (word == u"qj") {
        s.para.alignment = Qt::AlignJustify;
    } else if (word == u"tqr") {
        s.para.nextTabType = QTextOption::RightTab;
    } else if (word == u"tqc") {
        s.para.nextTabType = QTextOption::CenterTab;
    } else if (word == u"tqdec") {
        s.para.nextTabType = QTextOption::DelimiterTab;
    } else if (word == u"tx") {
        // Twips become pixels, so \tx2160 is a stop at 144. The kind applies to this one stop, and
        // the next is a left stop again unless told otherwise.
        QTextOption::Tab tab(param.value_or(0) / CRtfReader::kTwipsPerPixel, s.para.nextTabType,
                             s.para.nextTabType == QTextOption::DelimiterTab ? m_decimal : QChar());
        s.para.tabs.append(tab);
        s.para.nextTabType = QTextOption::LeftTab;
    } else if (word == u"deftab") {
        if (param && *param > 0) {
            QTextOption option = m_doc.defaultTextOption();
            option.setTabStopDistance(*param / CRtfReader::kTwipsPerPixel);
            m_doc.setDefaultTextOption(option);
        }
    } else if (word == u"deff") {
        m_defaultFont = param.value_or(0);
    } else if (word == u"f") {
        s.chr.font = param.value_or(0);
    } else if (word == u"fs") {
        if (param && *param > 0)
            s.chr.halfPoints = *param;
    } else if (word == u"b") {
        s.chr.bold = p != 0;
    } else if (word == u"i") {
        s.chr.italic = p != 0;
    } else if (word == u"uc") {
        s.unicodeSkip = std::max(0, param.value_or(1));
    } else if (word == u"u") {
        if (param) {
            const int unit = *param < 0 ? *param + 65536 : *param;
            Text(QChar(static_cast<char16_t>(unit)));
            // Set after the call, or Text() would swallow the character itself instead of the
            // substitute behind it.
            m_skipChars = s.unicodeSkip;
        }
    }
}

// Takes literal, escaped and \'hh characters alike, so each counts as one when substitutes are
// skipped.
void Parser::Text(QChar c) {
    if (m_skipChars > 0) {
        --m_skipChars;
        return;
    }
    GroupState& s = State();
    if (s.destination == Destination::Skip)
        return;
    if (s.destination == Destination::FontTable) {
        if (c == u';') {
            m_fonts.insert(m_tableFont, m_tableName.trimmed());
            m_tableName.clear();
        } else {
            m_tableName += c;
        }
        return;
    }
    // A run begins when a character arrives in a new format, so format changes with no text
    // between them leave no empty runs.
    if (m_runs.isEmpty() || m_runs.back().chr.font != s.chr.font ||
        m_runs.back().chr.halfPoints != s.chr.halfPoints || m_runs.back().chr.bold != s.chr.bold ||
        m_runs.back().chr.italic != s.chr.italic)
        m_runs.append({QString(), s.chr});
    m_runs.back().text += c;
}

QTextCharFormat Parser::Format(const CharProps& chr) const {
    QTextCharFormat format;
    // A font number missing from the table gives an empty name; no family is then set and the
    // document's default font shows.
    const QString face = m_fonts.value(chr.font < 0 ? m_defaultFont : chr.font);
    if (!face.isEmpty())
        format.setFontFamilies({face});
    format.setFontPointSize(chr.halfPoints / 2.0);
    format.setFontWeight(chr.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(chr.italic);
    return format;
}

// Splits the paragraph at its TABs: segment 0 is the text before the first one, segment k the text
// after the k-th. Two TABs in a row leave an empty segment between them, which keeps the count
// right.
QList<Segment> Parser::Segments() const {
    QList<Segment> segments{Segment{}};
    for (const TextRun& r : m_runs) {
        // Resolving against the default font fills in what the format leaves unset, so widths are
        // measured in the font that is displayed.
        const QFont font = Format(r.chr).font().resolve(m_doc.defaultFont());
        const QFontMetricsF metrics(font);
        const QStringList parts = r.text.split(QLatin1Char('\t'));
        for (qsizetype k = 0; k < parts.size(); ++k) {
            // The first part of a run continues the segment already open: runs "a" and "b TAB c"
            // give the segments "ab" and "c".
            if (k > 0)
                segments.append(Segment{});
            Segment& seg = segments.back();
            if (parts[k].isEmpty())
                continue;
            seg.text += parts[k];
            seg.width += metrics.horizontalAdvance(parts[k]);
            seg.pieces.append({parts[k], font});
        }
    }
    return segments;
}

// Where each TAB of the line lands, as the block's tab stops: the first stop it has not passed,
// as Qt has it, unless the text it would place there would start before the end of what comes
// before (a right or decimal stop without room); then the next stop. Past the last one Qt's own
// default stops serve. A segment without a decimal point ends at a decimal stop, as word
// processors place it; Qt would look for the point further on in the line.
QList<QTextOption::Tab> Parser::ResolveTabs(QList<QTextOption::Tab> stops) const {
    std::stable_sort(stops.begin(), stops.end(),
                     [](const auto& a, const auto& b) { return a.position < b.position; });
    const QList<Segment> segments = Segments();
    if (segments.size() < 2)
        return stops;

    QList<QTextOption::Tab> landed;
    qsizetype next = 0;
    // x is the right end of the text placed so far. With x at 50, a right stop at 100 and a
    // segment 70 wide, the start would be 30, so the stop is left out; a left stop at 144 then
    // takes the segment, and x becomes 214.
    double x = segments[0].width;
    for (qsizetype k = 1; k < segments.size() && next < stops.size(); ++k) {
        const Segment& seg = segments[k];
        while (next < stops.size()) {
            QTextOption::Tab tab = stops[next++];
            if (tab.position <= x)
                continue;
            if (tab.type == QTextOption::DelimiterTab && !seg.text.contains(tab.delimiter))
                tab = QTextOption::Tab(tab.position, QTextOption::RightTab);
            double start = tab.position;
            if (tab.type == QTextOption::RightTab)
                start -= seg.width;
            else if (tab.type == QTextOption::CenterTab)
                start -= seg.width / 2;
            else if (tab.type == QTextOption::DelimiterTab)
                start -= seg.WidthUpTo(tab.delimiter);
            if (start < x)
                continue;
            landed.append(tab);
            x = start + seg.width;
            break;
        }
    }
    // Stops no TAB reached are kept as they were.
    for (; next < stops.size(); ++next)
        landed.append(stops[next]);
    return landed;
}

// Paragraph settings are read here, at the end, so the ones in force at \par govern the whole
// paragraph. They stay in the state for the next one until \pard or the end of the group.
void Parser::EndParagraph() {
    const GroupState& s = State();
    const QList<QTextOption::Tab> tabs = ResolveTabs(s.para.tabs);

    QTextBlockFormat block;
    block.setAlignment(s.para.alignment);
    block.setTabPositions(tabs);
    // An empty paragraph has no runs, so the format in force at its end gives the line its height.
    const QTextCharFormat markFormat = Format(s.chr);
    if (m_firstBlock) {
        m_cursor.setBlockFormat(block);
        m_cursor.setBlockCharFormat(markFormat);
        m_firstBlock = false;
    } else {
        m_cursor.insertBlock(block, markFormat);
    }
    for (const TextRun& r : m_runs)
        m_cursor.insertText(r.text, Format(r.chr));
    m_runs.clear();
}

} // namespace

bool CRtfReader::IsRtf(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    return text.mid(i, 5) == QLatin1String("{\\rtf");
}

void CRtfReader::Read(const QString& text, QTextDocument& document) {
    document.clear();
    QTextOption option = document.defaultTextOption();
    // 720 twips are 48 pixels. This is set on every read, so a \deftab from an earlier report does
    // not linger, and before parsing, so that one in this text wins.
    option.setTabStopDistance(kRtfDefaultTab / kTwipsPerPixel);
    document.setDefaultTextOption(option);
    if (!IsRtf(text)) {
        document.setPlainText(text);
        return;
    }
    Parser(text, document).Parse();
}
