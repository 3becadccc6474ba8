#pragma once

#include <QTextEdit>

class QPrinter;

// The read-only report view: shows the RTF it is given through our reader, saves that very RTF,
// and prints on a printer with nothing of its own added (no page headers or numbers).
class CReportView : public QTextEdit {
    Q_OBJECT
public:
    explicit CReportView(QWidget* parent = nullptr);

    // Shows the report. Text that is not RTF (the builder's debug text) is shown as it is.
    void SetTextRTF(const QString& sRtf);
    // Shows plain text; "" empties the view.
    void SetText(const QString& sText);
    // What the view shows as an RTF document: the RTF it was given, or its plain text made into one.
    QString TextRTF() const;

    // Saves TextRTF() under sFileName, replacing a file of that name; the bytes are those of the
    // RTF text in the Windows-1252 code page. Refused: error 75, source sSource.
    void SaveFile(const QString& sFileName, const QString& sSource) const;

    // Prints the selection, or the whole report when nothing is selected, as one print job with
    // pages of the printer's paintable size. A printer that will not start: error 482, source sSource.
    void Print(QPrinter& printer, const QString& sSource) const;

private:
    QString m_sRtf;
    bool m_bIsRtf = false;
};
