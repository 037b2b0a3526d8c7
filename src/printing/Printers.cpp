/*
 * Keeps one replaceable Printers object in a function-local static, so instance() returns
 * whichever object install put there last. install swaps the new object in and hands back the
 * previous one so that it can be put back later.
 */
#include "Printers.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace {
std::unique_ptr<Printers>& current() {
    static std::unique_ptr<Printers> printers = std::make_unique<Printers>();
    return printers;
}
} // namespace

QStringList Printers::names() {
    return QPrinterInfo::availablePrinterNames();
}

std::unique_ptr<QPrinter> Printers::defaultPrinter() {
    const QStringList installed = names();
    // No printer set up at all gives null.
    if (installed.isEmpty())
        return nullptr;
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // Printers are set up, but none of them is the default one.
    if (printer->printerName().isEmpty())
        printer->setPrinterName(installed.first());
    return printer;
}

Printers& Printers::instance() {
    return *current();
}

std::unique_ptr<Printers> Printers::install(std::unique_ptr<Printers> printers) {
    std::swap(current(), printers);
    return printers;
}
