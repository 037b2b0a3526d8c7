#pragma once

#include <memory>

class QPrinter;

// Where a print run goes when nobody chose a printer: the system's default printer. Tests install their own,
// which writes the jobs to files.
class Printers {
public:
    virtual ~Printers() = default;
    virtual std::unique_ptr<QPrinter> defaultPrinter();

    static Printers& instance();
    static std::unique_ptr<Printers> install(std::unique_ptr<Printers> printers);
};
