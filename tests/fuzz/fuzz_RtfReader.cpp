// Feeds arbitrary text to the RTF reader that shows reports in the report view.
#include "CRtfReader.h"

#include <QGuiApplication>
#include <QTextDocument>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Fonts and text layout need an application object; it lives for the whole run.
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text =
        QString::fromLatin1(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QTextDocument document;
    CRtfReader::Read(text, document);
    // Laying the document out exercises the tab stops and sizes the reader set.
    document.setTextWidth(800);
    (void)document.size();
    return 0;
}
