#include "DocumentPrinting.h"

#include "Database.h"
#include "DocumentComposition.h"
#include "DocumentPrintJob.h"
#include "DocumentStore.h"
#include "Rechnung_Form.h"
#include "Session.h"

#include <QDir>

#include <memory>
#include <optional>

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
    // The window's first preview, which follows at once, takes the description read here for the name; each
    // later run reads the editor and the settings afresh, so a graphic forgotten meanwhile stays out.
    auto first = std::make_shared<std::optional<DocumentPrintJob>>(editor.printJob(druckart));
    request.pdfName = pdfName(**first);
    request.composition = [source, druckart, first](LinePrinter& printer) {
        if (*first) {
            const DocumentPrintJob job = std::move(**first);
            first->reset();
            composeDocument(job, printer);
            return;
        }
        composeDocument(source->printJob(druckart), printer);
    };
    const QString belegart = editor.kind().belegart;
    const qint64 number = editor.documentNumber();
    request.printed = [belegart, number] {
        DocumentStore::countPrintRun(Session::data().db(), belegart, number);
    };
    return request;
}

} // namespace DocumentPrinting
