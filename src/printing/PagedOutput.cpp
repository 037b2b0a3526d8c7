#include "PagedOutput.h"

#include "FileFaults.h"
#include "FilePrivacy.h"
#include "PainterPrinter.h"
#include "PdfSubsetNames.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

namespace {

// Sheets of a printer or a PDF file: a page change starts a new sheet.
class SheetPrinter : public PainterPrinter {
public:
    SheetPrinter(QPainter& painter, QPagedPaintDevice& device, const QSizeF& printable, qreal unitsPerPoint)
        : PainterPrinter(painter, printable, unitsPerPoint)
        , device_(device) {}

protected:
    void startPage() override {
        if (!device_.newPage())
            throw AppError{EngineError::Unspecified,
                           QStringLiteral("Der Drucker konnte keine neue Seite beginnen.")};
    }

private:
    QPagedPaintDevice& device_;
};

AppError printerFault(const QPrinter& printer) {
    const QString name = printer.printerName().isEmpty() ? printer.outputFileName() : printer.printerName();
    return AppError{EngineError::Unspecified,
                    QStringLiteral("Der Drucker '%1' kann nicht drucken. Bitte prüfen Sie, ob er "
                                   "eingeschaltet und bereit ist.")
                        .arg(name)};
}

} // namespace

namespace PagedOutput {

int print(QPrinter& printer, const Composition& composition) {
    QPainter painter;
    if (!painter.begin(&printer))
        throw printerFault(printer);
    try {
        SheetPrinter surface(painter, printer, printer.pageRect(QPrinter::Point).size(),
                             printer.resolution() / 72.0);
        composition(surface);
        if (!painter.end())
            throw printerFault(printer);
        return surface.page();
    } catch (...) {
        printer.abort();
        painter.end();
        throw;
    }
}

int writePdf(const QString& path, const QString& title, const Composition& composition,
             QString* missingPicture) {
    QSaveFile file(path);
    // Unbuffered: a write that fails only when the buffer is flushed at commit (a full disk) is not reported
    // by the commit, which would then put an empty file in place.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || !FilePrivacy::ownerOnly(file))
        throw FileFaults::cannotWrite(path, file.errorString());
    // Written in memory first, so that its fonts can be named as the subsets they are.
    QBuffer written;
    written.open(QIODevice::WriteOnly);
    int pages = 0;
    {
        QPdfWriter writer(&written);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Belvorn"));
        const qreal margin = PrintPage::marginPoints;
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(margin, margin, margin, margin), QPageLayout::Point));
        QPainter painter;
        if (!painter.begin(&writer))
            throw FileFaults::cannotWrite(path, file.errorString());
        SheetPrinter surface(painter, writer, PrintPage::printableA4(), writer.resolution() / 72.0);
        if (missingPicture)
            surface.leaveOutMissingPictures();
        composition(surface);
        painter.end();
        pages = surface.page();
        if (missingPicture)
            *missingPicture = surface.missingPicture();
    }
    const QByteArray pdf = PdfSubsetNames::named(written.data());
    if (file.write(pdf) != pdf.size() || !file.commit())
        throw FileFaults::cannotWrite(path, file.errorString());
    return pages;
}

} // namespace PagedOutput
