#pragma once

#include <QString>

class QTextDocument;

// Shows the RTF our writer makes in a QTextDocument: fonts, sizes, bold and italic,
// alignment, tab stops (twips / 15 = pixels) and the default tab width. Groups it does not
// know are skipped, unknown control words ignored. Text that is not RTF is shown as it is.
class CRtfReader {
public:
    static constexpr double kTwipsPerPixel = 15.0;
    static constexpr int kRtfDefaultTab = 720; // twips, when the document names none

    // True when the text begins (after white space) with "{\rtf".
    static bool IsRtf(const QString& text);

    // Replaces the document's content by the text.
    static void Read(const QString& text, QTextDocument& document);
};
