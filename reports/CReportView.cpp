#include "CReportView.h"

#include "CError.h"
#include "CRtfReader.h"
#include "CRtfWriter.h"
#include "mdlAnsiText.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPrinter>
#include <QSaveFile>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr double kInch = 96; // pixels at the resolution the document is laid out in

QByteArray ToBytes(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80) {
            out += static_cast<char>(u);
        } else if (const int byte = ToCodePage1252(u); byte >= 0) {
            out += static_cast<char>(byte);
        } else if (u <= 0x9F) {
            out += static_cast<char>(u); // a byte the code page leaves unassigned, read as itself
        } else {
            out += '?';
        }
    }
    return out;
}

// The width of the printed page less its side margins, in the pixels the document is laid out in.
double PageTextWidth() {
    return (CRtfWriter::kPageWidth - 2 * CRtfWriter::kMargin) / CRtfReader::kTwipsPerPixel;
}

// Plain text as a document of our own writer.
QString PlainTextAsRtf(const QString& text) {
    CRtfWriter writer;
    const qint32 doc = writer.RcgNewDoc();
    writer.RcgInitSect(doc);
    writer.RcgBeginSectText(doc);
    if (!text.isEmpty())
        writer.RcgInsertText(doc, text);
    qint32 length = 0;
    const qint32 data = writer.RcgGetData(doc, &length);
    QByteArray buffer(length, ' ');
    writer.RcgHandleToStr(buffer, length, data);
    writer.RcgEndDoc(doc);
    return QString::fromLatin1(buffer);
}

} // namespace

CReportView::CReportView(QWidget* parent) : QTextEdit(parent) {
    setReadOnly(true);
    setUndoRedoEnabled(false);
    // Laid out as on the printed page, whose text width the tab stops were set for; a narrower
    // view scrolls sideways instead of breaking the lines.
    setLineWrapMode(QTextEdit::FixedPixelWidth);
    setLineWrapColumnOrWidth(static_cast<int>(std::ceil(PageTextWidth() + 2 * document()->documentMargin())));
}

void CReportView::SetTextRTF(const QString& sRtf) {
    m_sRtf = sRtf;
    m_bIsRtf = CRtfReader::IsRtf(sRtf);
    CRtfReader::Read(sRtf, *document());
    // A new report is read from its top, as the view shows a freshly loaded file.
    moveCursor(QTextCursor::Start);
}

void CReportView::SetText(const QString& sText) {
    m_sRtf = sText;
    m_bIsRtf = false;
    setPlainText(sText);
}

QString CReportView::TextRTF() const {
    return m_bIsRtf ? m_sRtf : PlainTextAsRtf(toPlainText());
}

void CReportView::SaveFile(const QString& sFileName, const QString& sSource) const {
    const QByteArray bytes = ToBytes(TextRTF());
    QSaveFile file(sFileName);
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw CError(75, sSource, QStringLiteral("Path/File access error"));
}

void CReportView::Print(QPrinter& printer, const QString& sSource) const {
    // A copy to lay out in pages, so the view keeps its own layout.
    std::unique_ptr<QTextDocument> doc;
    const QTextCursor selection = textCursor();
    if (selection.hasSelection()) {
        doc = std::make_unique<QTextDocument>();
        doc->setDefaultFont(document()->defaultFont());
        doc->setDefaultTextOption(document()->defaultTextOption());
        QTextCursor(doc.get()).insertFragment(selection.selection());
    } else {
        doc.reset(document()->clone());
    }

    QPainter painter;
    if (!painter.begin(&printer))
        throw CError(482, sSource, QStringLiteral("Printer error"));
    // The document is laid out in screen pixels (its tab stops are twips / 15); the painter
    // scales those to the printer's resolution.
    const double scaleX = printer.logicalDpiX() / 96.0;
    const double scaleY = printer.logicalDpiY() / 96.0;
    const QSizeF page(printer.width() / scaleX, printer.height() / scaleY);
    // The report is written for a text width of US Letter less one-inch margins: on narrower
    // paper the side margins give way before the text does. The printer's own margins count
    // towards them.
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    const QRectF paintable = printer.pageRect(QPrinter::DevicePixel);
    const double paperWidth = paper.width() / scaleX;
    const double textWidth = PageTextWidth();
    const double side = std::clamp((paperWidth - textWidth) / 2, 0.0, kInch);
    QTextFrameFormat frame = doc->rootFrame()->frameFormat();
    frame.setLeftMargin(std::max(0.0, side - (paintable.left() - paper.left()) / scaleX));
    frame.setRightMargin(std::max(0.0, side - (paper.right() - paintable.right()) / scaleX));
    frame.setTopMargin(std::max(0.0, kInch - (paintable.top() - paper.top()) / scaleY));
    frame.setBottomMargin(std::max(0.0, kInch - (paper.bottom() - paintable.bottom()) / scaleY));
    doc->rootFrame()->setFrameFormat(frame);
    doc->setPageSize(page);
    const int pages = doc->pageCount();
    for (int p = 0; p < pages; ++p) {
        if (p > 0 && !printer.newPage())
            throw CError(482, sSource, QStringLiteral("Printer error"));
        painter.save();
        painter.scale(scaleX, scaleY);
        painter.translate(0, -p * page.height());
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = QRectF(0, p * page.height(), page.width(), page.height());
        painter.setClipRect(context.clip);
        context.palette.setColor(QPalette::Text, Qt::black);
        doc->documentLayout()->draw(&painter, context);
        painter.restore();
    }
    painter.end();
}
