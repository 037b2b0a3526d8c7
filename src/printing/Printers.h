#pragma once

#include <QStringList>
#include <memory>

class QPrinter;

// Where a print run goes when nobody chose a printer: the system's default printer. Tests install their own,
// which writes the jobs to files, or one that knows no printer.
class Printers {
public:
    virtual ~Printers() = default;
    // The printers set up on the system, by name.
    virtual QStringList names();
    // The default printer; null when no printer is set up.
    virtual std::unique_ptr<QPrinter> defaultPrinter();

    static Printers& instance();
    static std::unique_ptr<Printers> install(std::unique_ptr<Printers> printers);
};
