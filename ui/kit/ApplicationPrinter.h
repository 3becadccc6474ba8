#pragma once

#include <functional>

class QPrinter;
class QWidget;

// The application's one printer: Print prints on it and Print Setup sets it up, so a choice made
// in Print Setup holds for every later Print of the run.
QPrinter& ApplicationPrinter();

// The application's printer when it has somewhere to print: a printer the system knows, or a file
// chosen in Print Setup; nullptr when it has neither.
QPrinter* CurrentPrinter();

// The print-setup dialog over the printer: true when the user confirmed it, false when cancelled.
// The choice reaches the printer only when confirmed. Tests replace the dialog.
bool RunPrintSetup(QPrinter& printer, QWidget* owner);
using PrintSetupRunner = std::function<bool(QPrinter& printer, QWidget* owner)>;
// An empty runner restores Qt's print dialog.
void SetPrintSetupRunner(PrintSetupRunner runner);

// Drops the printer and its settings; the next use starts from the system's default printer.
void ResetApplicationPrinter();
