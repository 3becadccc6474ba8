/*
 * Creates the application's printer on first use and keeps it in a function-local static until a
 * reset or the application's exit destroys it. Printing and set-up share that one object, which is
 * how settings carry over from one to the other. Set-up goes through a replaceable runner, and an
 * empty runner falls through to Qt's dialog.
 */
#include "ApplicationPrinter.h"

#include <QCoreApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <memory>

namespace {

std::unique_ptr<QPrinter>& ThePrinter() {
    static std::unique_ptr<QPrinter> printer;
    return printer;
}

PrintSetupRunner& Runner() {
    static PrintSetupRunner runner;
    return runner;
}

bool SystemPrintSetup(QPrinter& printer, QWidget* owner) {
    QPrintDialog dialog(&printer, owner);
    // Set-up only: printing always prints the whole report, so no page range or copies are offered.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

QPrinter& ApplicationPrinter() {
    std::unique_ptr<QPrinter>& printer = ThePrinter();
    if (!printer) {
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // The print engine must go before the application object does.
        static bool registered = false;
        // The flag outlives the printer, so a printer rebuilt after a reset does not register the
        // routine a second time.
        if (!registered) {
            registered = true;
            qAddPostRoutine(ResetApplicationPrinter);
        }
    }
    return *printer;
}

QPrinter* CurrentPrinter() {
    QPrinter& printer = ApplicationPrinter();
    // An output file is enough by itself; no system printer has to exist.
    if (!printer.outputFileName().isEmpty())
        return &printer;
    // A name alone does not count: the system must also list a printer under it.
    if (printer.outputFormat() == QPrinter::NativeFormat && !printer.printerName().isEmpty() &&
        !QPrinterInfo::printerInfo(printer.printerName()).isNull())
        return &printer;
    return nullptr;
}

bool RunPrintSetup(QPrinter& printer, QWidget* owner) {
    return Runner() ? Runner()(printer, owner) : SystemPrintSetup(printer, owner);
}

void SetPrintSetupRunner(PrintSetupRunner runner) {
    Runner() = std::move(runner);
}

void ResetApplicationPrinter() {
    ThePrinter().reset();
}
