#pragma once

#include "PrintComposition.h"

#include <QString>

class QPrinter;

// A composition on real sheets: a printer or a PDF file.
namespace PagedOutput {

// Prints one run on the printer as it is set up and returns the number of pages. A failure throws; the job
// is then cancelled, so nothing half composed reaches the printer.
int print(QPrinter& printer, const Composition& composition);

// Writes the composition as an A4 PDF file with its fonts embedded as subsets and returns the number of
// pages. The file is written under a temporary name and takes its name only when complete; a failure throws
// and leaves no file behind (an older file of that name stays as it was). A picture that cannot be read is
// left out and its name given in missingPicture, when that is given.
int writePdf(const QString& path, const QString& title, const Composition& composition,
             QString* missingPicture = nullptr);

} // namespace PagedOutput
