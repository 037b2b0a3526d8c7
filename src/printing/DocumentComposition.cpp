#include "DocumentComposition.h"

#include "DocumentPrintJob.h"
#include "LinePrinter.h"

int composeDocument(const DocumentPrintJob&, LinePrinter& printer) {
    return printer.page();
}
