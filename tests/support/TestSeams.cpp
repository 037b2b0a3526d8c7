#include "TestSeams.h"

#include <QDialog>
#include <QTest>
#include <QUrl>
#include <QWidget>

void RecordingMessages::show(QWidget*, const QString& text, Icon, const QString&) {
    shown << text;
}

bool RecordingMessages::ask(QWidget*, const QString& text, Icon, const QString&) {
    asked << text;
    if (answers.empty())
        return true;
    const bool answer = answers.front();
    answers.pop();
    return answer;
}

int ScriptedOpener::exec(QDialog& dialog) {
    opened << dialog.objectName();
    if (handlers.empty()) {
        dialog.reject();
        return QDialog::Rejected;
    }
    Handler handler = std::move(handlers.front());
    handlers.pop();
    return handler(dialog);
}

void ScriptedOpener::show(QWidget& window) {
    opened << window.objectName();
    window.show();
}

QString ScriptedDialogs::openFile(QWidget*, const QString& title, const QString&, const QString&) {
    titles << title;
    if (files.empty())
        return QString();
    const QString file = files.front();
    files.pop();
    return file;
}

QString ScriptedDialogs::chooseDirectory(QWidget* parent, const QString& title, const QString&) {
    return openFile(parent, title, QString(), QString());
}

QString ScriptedDialogs::saveFile(QWidget* parent, const QString& title, const QString& proposedName,
                                  const QString&) {
    proposedNames << proposedName;
    return openFile(parent, title, QString(), QString());
}

bool ScriptedDialogs::choosePrinter(QWidget*, QPrinter&) {
    ++printerDialogs;
    if (printerAnswers.empty())
        return true;
    const bool chosen = printerAnswers.front();
    printerAnswers.pop();
    return chosen;
}

void ScriptedDialogs::openUrl(const QUrl& url) {
    urls << url.toString();
}

namespace {
template <typename T>
T& installed(std::unique_ptr<T>& previous, std::unique_ptr<T> fresh,
             std::unique_ptr<T> (*install)(std::unique_ptr<T>)) {
    T& reference = *fresh;
    previous = install(std::move(fresh));
    return reference;
}
} // namespace

SeamGuard::SeamGuard()
    : messages(static_cast<RecordingMessages&>(
          installed<Messages>(m_previousMessages, std::make_unique<RecordingMessages>(), &Messages::install)))
    , opener(static_cast<ScriptedOpener&>(
          installed<Opener>(m_previousOpener, std::make_unique<ScriptedOpener>(), &Opener::install)))
    , dialogs(static_cast<ScriptedDialogs&>(
          installed<Dialogs>(m_previousDialogs, std::make_unique<ScriptedDialogs>(), &Dialogs::install))) {
}

SeamGuard::~SeamGuard() {
    Messages::install(std::move(m_previousMessages));
    Opener::install(std::move(m_previousOpener));
    Dialogs::install(std::move(m_previousDialogs));
}

void typeText(QWidget* widget, const QString& text) {
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
}
