#pragma once

#include <QByteArray>
#include <QString>

// The calls through which the report builder makes an RTF document, one to one with the
// operations it relies on. Every operation may raise CError; a document handle of 0 is "none".
// Tests hand the builder their own implementation to make it fail where they want.
class IRtfLibrary {
public:
    // Paragraph flags of RcgParaFlags.
    static constexpr qint32 kParaTitle = 1;   // centred
    static constexpr qint32 kParaBody = 1024; // flush left

    // Style bits of RcgTextFont.
    static constexpr qint32 kStyleBold = 2;
    static constexpr qint32 kStyleItalic = 4;

    // Tab kinds of RcgParaTabStop.
    static constexpr qint32 kTabLeft = 0;
    static constexpr qint32 kTabRight = 1;
    static constexpr qint32 kTabCentre = 2;
    static constexpr qint32 kTabDecimal = 3;

    virtual ~IRtfLibrary() = default;

    virtual qint32 RcgNewDoc() = 0;
    virtual void RcgSetFlags(qint32 doc, qint32 mask, qint32 flags) = 0;
    virtual void RcgInitSect(qint32 doc) = 0;
    virtual void RcgBeginSectText(qint32 doc) = 0;
    virtual void RcgParaFlags(qint32 doc, qint32 flags) = 0;
    // face "" keeps the face, points 0 keeps the size; on sets the style bits of mask, off clears them.
    virtual void RcgTextFont(qint32 doc, const QString& face, qint32 points, qint32 mask, bool on) = 0;
    // CR LF (or a lone CR or LF) ends a paragraph, TAB moves to the next tab stop.
    virtual void RcgInsertText(qint32 doc, const QString& text) = 0;
    virtual void RcgResetParaProp(qint32 doc) = 0;
    // position in twips from the left margin.
    virtual void RcgParaTabStop(qint32 doc, qint32 kind, qint32 position, qint32 reserved) = 0;
    // The finished RTF: returns its data handle and gives its length in bytes.
    virtual qint32 RcgGetData(qint32 doc, qint32* length) = 0;
    // Copies the RTF into the first length bytes of buffer (the caller fills it with spaces).
    virtual void RcgHandleToStr(QByteArray& buffer, qint32 length, qint32 dataHandle) = 0;
    virtual void RcgEndDoc(qint32 doc) = 0;
};
