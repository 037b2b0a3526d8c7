#pragma once

#include "Druck_Form.h"

class Rechnung_Form;
struct DocumentPrintJob;

// What the print window gets from the document editor: the document or a reminder composed from the editor
// as it stands at each run, a PDF name after the kind and number, and the header's print counter.
namespace DocumentPrinting {

PrintRequest request(const Rechnung_Form& editor, int druckart);

// "Rechnung 42.pdf", "1. Mahnung zu Rechnung 42.pdf": the number as the document shows it in print.
QString pdfName(const DocumentPrintJob& job);

} // namespace DocumentPrinting
