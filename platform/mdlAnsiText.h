#pragma once

#include <QByteArray>
#include <QString>

// Text in the legacy files is one byte per character in the Windows ANSI code page (1252).
// A character the code page cannot hold is written as "?".
QByteArray ToAnsiText(const QString& text);
QString FromAnsiText(const QByteArray& bytes);
