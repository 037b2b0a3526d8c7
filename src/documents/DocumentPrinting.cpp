#include "DocumentPrinting.h"

#include "Database.h"
#include "DocumentComposition.h"
#include "DocumentPrintJob.h"
#include "DocumentStore.h"
#include "Rechnung_Form.h"
#include "Session.h"

#include <QDir>

namespace DocumentPrinting {

QString pdfName(const DocumentPrintJob& job) {
    const QString kind = job.g_belegart == QLatin1String("angebot")   ? QStringLiteral("Angebot")
                         : job.g_belegart == QLatin1String("auftrag") ? QStringLiteral("Auftrag")
                                                                      : QStringLiteral("Rechnung");
    QString number = job.settings.o_extrnr_jn ? job.header.r_t_extrnr : job.header.r_l_rnummer;
    // A number is part of a file name: nothing in it may name a folder.
    number.replace(QLatin1Char('/'), QLatin1Char('-'));
    number.replace(QLatin1Char('\\'), QLatin1Char('-'));
    const QString document = kind + QLatin1Char(' ') + number.trimmed();
    if (job.g_druckart == 1 || job.g_druckart == 2)
        return QStringLiteral("%1. Mahnung zu %2.pdf").arg(job.g_druckart).arg(document);
    return document + QStringLiteral(".pdf");
}

PrintRequest request(const Rechnung_Form& editor, int druckart) {
    PrintRequest request;
    const Rechnung_Form* source = &editor;
    // Each run reads the editor and the settings afresh, so a graphic forgotten meanwhile stays out.
    request.composition = [source, druckart](LinePrinter& printer) {
        composeDocument(source->printJob(druckart), printer);
    };
    request.pdfName = pdfName(editor.printJob(druckart));
    const QString belegart = editor.kind().belegart;
    const qint64 number = editor.documentNumber();
    request.printed = [belegart, number] {
        DocumentStore::countPrintRun(Session::data().db(), belegart, number);
    };
    return request;
}

} // namespace DocumentPrinting
