// The print window's commands: copies, printing once or several times, the PDF, closing.

#include "Dialogs.h"
#include "Druck_Form.h"
#include "ErrorRule.h"
#include "Messages.h"
#include "Modul.h"
#include "PagedOutput.h"
#include "Printers.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>

namespace {
// The number at the start of a text, as a user's typing is read: "3 Stück" is 3, "abc" is 0.
int leadingNumber(const QString& text) {
    // Digits are counted only up to six, so the number always fits in an int. For example, "
    // 1234567" reads as 123456, "12abc" as 12, and "" as 0.
    const QString trimmed = text.trimmed();
    qsizetype digits = 0;
    while (digits < trimmed.size() && trimmed.at(digits).isDigit() && digits < 6)
        ++digits;
    return trimmed.left(digits).toInt();
}
} // namespace

// The result can be 0 when the field holds no leading digits.
int Druck_Form::copies() const {
    return leadingNumber(d_t_anzahl->text());
}

void Druck_Form::stepCopies(int steps) {
    // Steps start from the typed number and never go below 1. For example, "abc" plus one step
    // gives 1, and "3" minus five steps also gives 1.
    d_t_anzahl->setText(QString::number(std::max(1, copies() + steps)));
    d_c_drucken->setFocus();
}

bool Druck_Form::printerSetUp() {
    // The default printer is looked up only once and kept for later runs.
    if (!m_printer)
        m_printer = Printers::instance().defaultPrinter();
    if (m_printer)
        return true;
    // Even when the user accepts and the PDF is written, the result is false, so nothing is
    // printed.
    if (Messages::instance().ask(this, QStringLiteral("Es ist kein Drucker eingerichtet. Möchten Sie "
                                                      "stattdessen ein PDF-Dokument speichern?")))
        savePdf();
    return false;
}

bool Druck_Form::printOnce() {
    // The printer dialog appears only when the count is at most 1. In a multi-copy run, the field
    // shows 1 for the first copy, so the dialog appears once.
    if (copies() <= 1 && !Dialogs::instance().choosePrinter(this, *m_printer)) {
        reject();
        return false;
    }
    // The page count from the real output replaces the preview's count on the last-page button.
    m_pages = PagedOutput::print(*m_printer, m_request.composition);
    if (m_request.printed)
        m_request.printed();
    d_c_sl->setText(QString::number(m_pages));
    return true;
}

void Druck_Form::printClicked() {
    ErrorRule::run(this, [this] {
        if (printerSetUp())
            printOnce();
    });
}

void Druck_Form::printCopiesClicked() {
    ErrorRule::run(this, [this] {
        if (!printerSetUp())
            return;
        const int n = copies();
        for (int k = 1; k <= n; ++k) {
            // The field shows the current copy number, which is what printOnce reads.
            d_t_anzahl->setText(QString::number(k));
            if (!printOnce())
                return;
        }
        // With a count of 0, no copy is printed and the window still closes.
        d_t_anzahl->setText(QStringLiteral("1"));
        accept();
    });
}

void Druck_Form::savePdf() {
    QString path = Dialogs::instance().saveFile(this, QStringLiteral("Als PDF speichern"),
                                                QDir::home().filePath(m_request.pdfName),
                                                QStringLiteral("PDF-Dokumente (*.pdf)"));
    if (path.isEmpty())
        return;
    // Adds the extension when the chosen name lacks it, in any letter case.
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    // The document title is the proposed name without its extension, whatever file was chosen.
    PagedOutput::writePdf(path, QFileInfo(m_request.pdfName).completeBaseName(), m_request.composition);
    if (m_request.printed)
        m_request.printed();
}

void Druck_Form::pdfClicked() {
    ErrorRule::run(this, [this] { savePdf(); });
}

void Druck_Form::closeClicked() {
    // Only this close path, among those shown, sets the global marker before accepting.
    Modul::g_aufruf = QStringLiteral("material");
    accept();
}
