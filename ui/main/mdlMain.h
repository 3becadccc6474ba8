#pragma once

#include <QString>

class CError;

// The process entry: builds the application object (gApp), loads the main window through it and
// runs the event loop until the window has closed, then releases the application object, which
// writes the options. A QApplication must exist. programFolder: where the database and the
// resources lie, "" for the program's own folder.
//
// When start-up fails before the main window is up (the genset database missing, say), an
// "ERROR" box and standard error say which file and why, and the result is 1. When the main
// window ends its own start-up, it has shown its error; the result is 1 as well.
int Main(const QString& programFolder = QString());

// The text that tells the engineer why the program could not start.
QString StartupFailureText(const CError& error, const QString& databaseFile);

// The face the windows are laid out for, made the application's font; Main sets it first.
void ApplyDesignFont();
