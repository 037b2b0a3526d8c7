#pragma once

#include <QString>
#include <memory>

class QPrinter;
class QUrl;
class QWidget;

// File and folder dialogs and the system's default programs, so tests can answer them.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    // The chosen file, or the empty text when cancelled.
    virtual QString openFile(QWidget* parent, const QString& title, const QString& presetName,
                             const QString& filter);
    virtual QString chooseDirectory(QWidget* parent, const QString& title, const QString& start);
    // The file to write, proposed by name; the empty text when cancelled.
    virtual QString saveFile(QWidget* parent, const QString& title, const QString& proposedName,
                             const QString& filter);
    // The printer dialog without page range, selection or printing to a file; false when cancelled. The
    // printer is set up as chosen.
    virtual bool choosePrinter(QWidget* parent, QPrinter& printer);
    // Hands a "mailto:" or web address to the system's default program.
    virtual void openUrl(const QUrl& url);

    static Dialogs& instance();
    static std::unique_ptr<Dialogs> install(std::unique_ptr<Dialogs> dialogs);
};
