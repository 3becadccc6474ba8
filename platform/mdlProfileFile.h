#pragma once

#include <QByteArray>
#include <QString>

// Writes one entry of an INI-style profile file the way the platform's profile functions do:
// a missing file is created; a missing section is appended at the end of the file; a key that
// the section already holds has its value replaced in place (the first such key), and a new key
// goes after the section's last entry. Every other line keeps its bytes. Section and key names
// match without regard to ASCII case and to the blanks around them. Texts are ANSI bytes; new
// lines end in CR LF. A UTF-8 byte-order mark at the start of the file is read past and kept.
// A carriage return or line feed in the section, key or value would start a line of its own in
// the file, so each becomes a blank.
// The file is replaced as a whole once the new content is written, so a failed write leaves it
// as it was. Returns false when the file cannot be read or written.
bool WriteProfileString(const QByteArray& sSection, const QByteArray& sKey, const QByteArray& sValue,
                        const QString& sFileName);
