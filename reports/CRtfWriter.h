#pragma once

#include "IRtfLibrary.h"

#include <QStringList>
#include <QVector>
#include <map>
#include <optional>

// Our own RTF generator. The output is 7-bit, deterministic RTF that word processors open:
// US Letter with one-inch margins, a font table in first-use order, every "\", "{" and "}" of
// the text escaped and characters beyond ASCII written as \'hh (Windows-1252) or \uN?.
// Paragraph flags and tab stops take effect from the next paragraph that begins; character
// settings from the next character (or paragraph end) written.
// Errors: an unknown document or data handle, a tab kind outside 0 to 3, a negative position,
// size or length, or text before RcgBeginSectText raise error 5 with the member as source.
class CRtfWriter : public IRtfLibrary {
public:
    static constexpr qint32 kPageWidth = 12240;  // twips
    static constexpr qint32 kPageHeight = 15840; // twips
    static constexpr qint32 kMargin = 1440;      // twips, all four sides
    // Short enough that "Project" needs two default stops to reach the column "Customer" reaches
    // with one, which is how the project block lines up its values.
    static constexpr qint32 kDefaultTab = 864; // twips

    CRtfWriter() = default;
    CRtfWriter(const CRtfWriter&) = delete;
    CRtfWriter& operator=(const CRtfWriter&) = delete;

    qint32 RcgNewDoc() override;
    void RcgSetFlags(qint32 doc, qint32 mask, qint32 flags) override;
    void RcgInitSect(qint32 doc) override;
    void RcgBeginSectText(qint32 doc) override;
    void RcgParaFlags(qint32 doc, qint32 flags) override;
    void RcgTextFont(qint32 doc, const QString& face, qint32 points, qint32 mask, bool on) override;
    void RcgInsertText(qint32 doc, const QString& text) override;
    void RcgResetParaProp(qint32 doc) override;
    void RcgParaTabStop(qint32 doc, qint32 kind, qint32 position, qint32 reserved) override;
    qint32 RcgGetData(qint32 doc, qint32* length) override;
    void RcgHandleToStr(QByteArray& buffer, qint32 length, qint32 dataHandle) override;
    void RcgEndDoc(qint32 doc) override;

    // Documents made and not yet ended.
    int OpenDocuments() const { return static_cast<int>(m_docs.size()); }

private:
    struct TabStop {
        qint32 kind;
        qint32 position;
    };
    struct CharState {
        QString face;
        qint32 points;
        bool bold;
        bool italic;
        bool operator==(const CharState&) const = default;
    };
    struct Document {
        bool sectionOpen = false;
        bool textBegun = false;
        qint32 paraFlags = 0;
        QVector<TabStop> tabs;
        CharState pending{QStringLiteral("Times New Roman"), 12, false, false};
        std::optional<CharState> written;
        QStringList fonts;
        bool inParagraph = false;
        bool afterCR = false;
        bool needDelimiter = false;
        QByteArray body;
        qint32 dataHandle = 0;
        QByteArray data;
    };

    Document& Find(qint32 doc, const char* member);
    void Control(Document& d, const QByteArray& word);
    void BeginParagraphIfNeeded(Document& d);
    void WriteCharState(Document& d);
    void EndParagraph(Document& d);
    void WriteCharacter(Document& d, char16_t c);
    qint32 FontIndex(Document& d, const QString& face);
    QByteArray Render(const Document& d) const;

    std::map<qint32, Document> m_docs;
    std::map<qint32, qint32> m_dataOwners; // data handle -> document
    qint32 m_nextHandle = 1;
};
