#pragma once

#include <QString>
#include <memory>

class QWidget;

// File and folder dialogs, so tests can answer them.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    // The chosen file, or the empty text when cancelled.
    virtual QString openFile(QWidget* parent, const QString& title, const QString& presetName,
                             const QString& filter);
    virtual QString chooseDirectory(QWidget* parent, const QString& title, const QString& start);

    static Dialogs& instance();
    static std::unique_ptr<Dialogs> install(std::unique_ptr<Dialogs> dialogs);
};
