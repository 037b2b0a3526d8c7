#include "Dialogs.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QPrintDialog>
#include <QUrl>

namespace {
std::unique_ptr<Dialogs>& current() {
    static std::unique_ptr<Dialogs> dialogs = std::make_unique<Dialogs>();
    return dialogs;
}
} // namespace

QString Dialogs::openFile(QWidget* parent, const QString& title, const QString& presetName,
                          const QString& filter) {
    return QFileDialog::getOpenFileName(parent, title, presetName, filter);
}

QString Dialogs::chooseDirectory(QWidget* parent, const QString& title, const QString& start) {
    return QFileDialog::getExistingDirectory(parent, title, start);
}

QString Dialogs::saveFile(QWidget* parent, const QString& title, const QString& proposedName,
                          const QString& filter) {
    return QFileDialog::getSaveFileName(parent, title, proposedName, filter);
}

bool Dialogs::choosePrinter(QWidget* parent, QPrinter& printer) {
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    return dialog.exec() == QDialog::Accepted;
}

void Dialogs::openUrl(const QUrl& url) {
    QDesktopServices::openUrl(url);
}

Dialogs& Dialogs::instance() {
    return *current();
}

std::unique_ptr<Dialogs> Dialogs::install(std::unique_ptr<Dialogs> dialogs) {
    std::swap(current(), dialogs);
    return dialogs;
}
