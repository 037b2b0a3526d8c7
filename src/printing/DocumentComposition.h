#pragma once

struct DocumentPrintJob;
class LinePrinter;

// Composes a quote, order or invoice, or a reminder for it, onto a line printer, from the first page's head
// to the footer of the last page. The printer's first page must be fresh. Returns the number of pages.
// Throws AppError when the run cannot go on (a discount text that is no number, a picture the surface
// cannot read); what was output stays on the surface.
int composeDocument(const DocumentPrintJob& job, LinePrinter& printer);
