#pragma once

#include "Dialogs.h"
#include "Messages.h"
#include "Opener.h"

#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>
#include <queue>

class QWidget;

// Records every message and answers questions from a script (default "Ja").
class RecordingMessages : public Messages {
public:
    void show(QWidget* parent, const QString& text, Icon icon, const QString& title) override;
    bool ask(QWidget* parent, const QString& text, Icon icon, const QString& title) override;

    QStringList shown;
    QStringList asked;
    std::queue<bool> answers;
};

// Hands each opened dialog to the next scripted handler, which acts on it and returns the result code; a
// dialog with no handler left is rejected at once.
class ScriptedOpener : public Opener {
public:
    using Handler = std::function<int(QDialog&)>;
    int exec(QDialog& dialog) override;
    void show(QWidget& window) override;

    std::queue<Handler> handlers;
    QStringList opened; // object names, in order
};

class ScriptedDialogs : public Dialogs {
public:
    QString openFile(QWidget* parent, const QString& title, const QString& presetName,
                     const QString& filter) override;
    QString chooseDirectory(QWidget* parent, const QString& title, const QString& start) override;

    QString saveFile(QWidget* parent, const QString& title, const QString& proposedName,
                     const QString& filter) override;
    // Answers from printerAnswers (default: chosen) and leaves the printer as it was set up.
    bool choosePrinter(QWidget* parent, QPrinter& printer) override;
    void openUrl(const QUrl& url) override;

    std::queue<QString> files;
    QStringList titles;
    QStringList proposedNames;
    std::queue<bool> printerAnswers;
    int printerDialogs = 0;
    QStringList urls;
};

// Installs the three recording seams for the lifetime of a test case and puts the real ones back afterwards.
class SeamGuard {
public:
    SeamGuard();
    ~SeamGuard();

private:
    // Declared first: the constructor fills them while it installs the recording seams below.
    std::unique_ptr<Messages> m_previousMessages;
    std::unique_ptr<Opener> m_previousOpener;
    std::unique_ptr<Dialogs> m_previousDialogs;

public:
    RecordingMessages& messages;
    ScriptedOpener& opener;
    ScriptedDialogs& dialogs;
};

// Types text into the focused widget one key at a time, umlauts included.
void typeText(QWidget* widget, const QString& text);

// A child of the given type and object name, failing the test when it is missing.
template <typename T> T* child(QObject* parent, const char* name) {
    T* found = parent->findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qFatal("control %s not found", name);
    return found;
}
