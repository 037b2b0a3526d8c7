#include "Printers.h"

#include <QPrinter>

namespace {
std::unique_ptr<Printers>& current() {
    static std::unique_ptr<Printers> printers = std::make_unique<Printers>();
    return printers;
}
} // namespace

std::unique_ptr<QPrinter> Printers::defaultPrinter() {
    return std::make_unique<QPrinter>(QPrinter::HighResolution);
}

Printers& Printers::instance() {
    return *current();
}

std::unique_ptr<Printers> Printers::install(std::unique_ptr<Printers> printers) {
    std::swap(current(), printers);
    return printers;
}
