/*
 * Collects a document through successive calls and renders it as RTF bytes. After RcgNewDoc a
 * caller opens the section, begins its text and then mixes settings with RcgInsertText; RcgGetData
 * and RcgHandleToStr hand over the result, and RcgEndDoc frees it. Settings are merely remembered
 * until WriteCharacter or EndParagraph turns them into control words. The header is put together
 * last, because the font table lists the faces the body used.
 */
#include "CRtfWriter.h"

#include "CError.h"
#include "mdlAnsiText.h"

namespace {

QString Source(const char* member) {
    return QStringLiteral("CRtfWriter::") + QLatin1String(member);
}

QByteArray Number(qint64 n) {
    return QByteArray::number(n);
}

// The family helps a reader choose a substitute for a missing face; \fnil states none.
QByteArray FamilyOf(const QString& face) {
    if (face == QLatin1String("Arial"))
        return "\\fswiss";
    if (face == QLatin1String("Times New Roman"))
        return "\\froman";
    return "\\fnil";
}

// A font name for the font table: escaped like text; ";" ends a name there, so it is dropped.
QByteArray FontName(const QString& face) {
    QByteArray out;
    for (const QChar ch : face) {
        const char16_t c = ch.unicode();
        if (c == u';' || c < 0x20 || c == 0x7F)
            continue;
        if (c == u'\\' || c == u'{' || c == u'}') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (const int b = ToCodePage1252(c); b >= 0) {
            out += "\\'" + QByteArray::number(b, 16).rightJustified(2, '0');
        } else {
            out += "\\u" + Number(static_cast<qint16>(c)) + '?';
        }
    }
    return out;
}

} // namespace

// An unknown or already ended handle raises an error that names the calling member. The reference
// holds until RcgEndDoc erases the document.
CRtfWriter::Document& CRtfWriter::Find(qint32 doc, const char* member) {
    const auto it = m_docs.find(doc);
    if (it == m_docs.end())
        throw CError::InvalidArgument(Source(member));
    return it->second;
}

// Documents and rendered data draw their handles from one counter, so the two kinds do not share a
// number.
qint32 CRtfWriter::RcgNewDoc() {
    const qint32 handle = m_nextHandle++;
    m_docs.emplace(handle, Document{});
    return handle;
}

void CRtfWriter::RcgSetFlags(qint32 doc, qint32, qint32) {
    // The document options this generator could switch are all fixed; only the handle matters.
    Find(doc, "RcgSetFlags");
}

void CRtfWriter::RcgInitSect(qint32 doc) {
    Document& d = Find(doc, "RcgInitSect");
    if (!d.sectionOpen) {
        d.sectionOpen = true;
        d.body += "\\sectd\r\n";
    }
}

void CRtfWriter::RcgBeginSectText(qint32 doc) {
    Document& d = Find(doc, "RcgBeginSectText");
    if (!d.sectionOpen)
        throw CError::InvalidArgument(Source("RcgBeginSectText"));
    d.textBegun = true;
}

// Takes hold at the next paragraph; one already begun has its alignment in the body.
void CRtfWriter::RcgParaFlags(qint32 doc, qint32 flags) {
    Find(doc, "RcgParaFlags").paraFlags = flags;
}

// An empty face, 0 points or a style missing from the mask leaves that setting as it was; negative
// points raise an error.
void CRtfWriter::RcgTextFont(qint32 doc, const QString& face, qint32 points, qint32 mask, bool on) {
    Document& d = Find(doc, "RcgTextFont");
    if (points < 0)
        throw CError::InvalidArgument(Source("RcgTextFont"));
    if (!face.isEmpty())
        d.pending.face = face;
    if (points > 0)
        d.pending.points = points;
    if (mask & kStyleBold)
        d.pending.bold = on;
    if (mask & kStyleItalic)
        d.pending.italic = on;
}

void CRtfWriter::RcgInsertText(qint32 doc, const QString& text) {
    Document& d = Find(doc, "RcgInsertText");
    if (!d.textBegun)
        throw CError::InvalidArgument(Source("RcgInsertText"));
    for (const QChar ch : text)
        WriteCharacter(d, ch.unicode());
}

// Drops the tab stops but not the paragraph flags.
void CRtfWriter::RcgResetParaProp(qint32 doc) {
    Find(doc, "RcgResetParaProp").tabs.clear();
}

// The position goes unchanged into \tx, so it is in twips.
void CRtfWriter::RcgParaTabStop(qint32 doc, qint32 kind, qint32 position, qint32) {
    Document& d = Find(doc, "RcgParaTabStop");
    if (kind < kTabLeft || kind > kTabDecimal || position < 0)
        throw CError::InvalidArgument(Source("RcgParaTabStop"));
    d.tabs.append({kind, position});
}

// Renders a snapshot: text inserted later shows up after another call, which reuses the same data
// handle. The length is in bytes and may be left out with null.
qint32 CRtfWriter::RcgGetData(qint32 doc, qint32* length) {
    Document& d = Find(doc, "RcgGetData");
    d.data = Render(d);
    if (d.dataHandle == 0) {
        d.dataHandle = m_nextHandle++;
        m_dataOwners.emplace(d.dataHandle, doc);
    }
    if (length)
        *length = static_cast<qint32>(d.data.size());
    return d.dataHandle;
}

// Grows the buffer with spaces to the asked length but does not shrink it. With length 10 and 6
// bytes of data, the first 6 bytes are overwritten and the rest stay.
void CRtfWriter::RcgHandleToStr(QByteArray& buffer, qint32 length, qint32 dataHandle) {
    const auto owner = m_dataOwners.find(dataHandle);
    if (owner == m_dataOwners.end() || length < 0)
        throw CError::InvalidArgument(Source("RcgHandleToStr"));
    const QByteArray& data = m_docs.at(owner->second).data;
    if (buffer.size() < length)
        buffer.append(QByteArray(length - buffer.size(), ' '));
    const qsizetype n = std::min<qsizetype>(length, data.size());
    std::copy(data.begin(), data.begin() + n, buffer.begin());
}

void CRtfWriter::RcgEndDoc(qint32 doc) {
    const Document& d = Find(doc, "RcgEndDoc");
    // The data handle goes first, since d refers into the entry erased below.
    if (d.dataHandle != 0)
        m_dataOwners.erase(d.dataHandle);
    m_docs.erase(doc);
}

// A control word runs on into letters or digits after it, so the next plain character has to put a
// space in between.
void CRtfWriter::Control(Document& d, const QByteArray& word) {
    d.body += word;
    d.needDelimiter = true;
}

// Written with the first character or the paragraph mark, so settings made before that still
// count. \pard clears the reader's tab stops, hence the full list each time.
void CRtfWriter::BeginParagraphIfNeeded(Document& d) {
    if (d.inParagraph)
        return;
    d.inParagraph = true;
    Control(d, "\\pard");
    Control(d, (d.paraFlags & kParaTitle) ? "\\qc" : "\\ql");
    for (const TabStop& t : d.tabs) {
        if (t.kind == kTabRight)
            Control(d, "\\tqr");
        else if (t.kind == kTabCentre)
            Control(d, "\\tqc");
        else if (t.kind == kTabDecimal)
            Control(d, "\\tqdec");
        Control(d, "\\tx" + Number(t.position));
    }
}

// The position in d.fonts is the number used in \f and in the font table, so entries must keep
// their order.
qint32 CRtfWriter::FontIndex(Document& d, const QString& face) {
    qsizetype i = d.fonts.indexOf(face);
    if (i < 0) {
        d.fonts.append(face);
        i = d.fonts.size() - 1;
    }
    return static_cast<qint32>(i);
}

// Writes just what differs from the last written state, which carries over from paragraph to
// paragraph: from Arial 10 to bold Arial 10 is "\b" alone. \fs counts half-points, so 10 points
// become \fs20.
void CRtfWriter::WriteCharState(Document& d) {
    const CharState& p = d.pending;
    const std::optional<CharState>& w = d.written;
    if (w && *w == p)
        return;
    if (!w || w->face != p.face)
        Control(d, "\\f" + Number(FontIndex(d, p.face)));
    if (!w || w->points != p.points)
        Control(d, "\\fs" + Number(2 * static_cast<qint64>(p.points)));
    if (!w || w->bold != p.bold)
        Control(d, p.bold ? "\\b" : "\\b0");
    if (!w || w->italic != p.italic)
        Control(d, p.italic ? "\\i" : "\\i0");
    d.written = p;
}

void CRtfWriter::EndParagraph(Document& d) {
    BeginParagraphIfNeeded(d);
    // The paragraph mark takes the current settings, so blank lines keep the height of their text.
    WriteCharState(d);
    d.body += "\\par\r\n";
    d.needDelimiter = false;
    d.inParagraph = false;
}

// CR, LF and the pair CR LF each end one paragraph. afterCR lives in the document, so a pair split
// over two RcgInsertText calls still counts once.
void CRtfWriter::WriteCharacter(Document& d, char16_t c) {
    if (c == u'\r') {
        EndParagraph(d);
        d.afterCR = true;
        return;
    }
    const bool pairedLF = d.afterCR && c == u'\n';
    d.afterCR = false;
    if (c == u'\n') {
        if (!pairedLF)
            EndParagraph(d);
        return;
    }
    if ((c < 0x20 && c != u'\t') || c == 0x7F)
        return; // no visible form
    BeginParagraphIfNeeded(d);
    WriteCharState(d);
    if (c == u'\t') {
        Control(d, "\\tab");
        return;
    }
    if (c == u'\\' || c == u'{' || c == u'}') {
        d.body += '\\';
        d.body += static_cast<char>(c);
        d.needDelimiter = false;
        return;
    }
    if (c < 0x80) {
        // The space ends the control word and is not shown, so a real space after it is written as
        // a second one.
        if (d.needDelimiter)
            d.body += ' ';
        d.body += static_cast<char>(c);
        d.needDelimiter = false;
        return;
    }
    if (const int b = ToCodePage1252(c); b >= 0)
        d.body += "\\'" + QByteArray::number(b, 16).rightJustified(2, '0');
    else
        d.body += "\\u" + Number(static_cast<qint16>(c)) + '?';
    d.needDelimiter = false;
}

QByteArray CRtfWriter::Render(const Document& d) const {
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\r\n{\\fonttbl";
    for (qsizetype i = 0; i < d.fonts.size(); ++i)
        out += "{\\f" + Number(i) + FamilyOf(d.fonts[i]) + "\\fcharset0 " + FontName(d.fonts[i]) + ";}";
    out += "}\r\n";
    out += "\\paperw" + Number(kPageWidth) + "\\paperh" + Number(kPageHeight) + "\\margl" + Number(kMargin) +
           "\\margr" + Number(kMargin) + "\\margt" + Number(kMargin) + "\\margb" + Number(kMargin) +
           "\\deftab" + Number(kDefaultTab) + "\r\n";
    out += d.body;
    if (d.inParagraph)
        out += "\r\n";
    out += "}\r\n";
    return out;
}
