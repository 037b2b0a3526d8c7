/*
 * Edits one note in a QPlainTextEdit through a MemoTarget. The constructor fills the text through
 * target.read when one is set. OK writes through target.write when set, clears g_verknuepfung and
 * accepts; cancel, Escape and close also clear it through reject(). Callers whose target lacks
 * these functions use the text property instead.
 */
#include "Memo_Form.h"

#include "AccessibleNames.h"
#include "AddressRules.h"
#include "Controls.h"
#include "ErrorRule.h"
#include "Messages.h"
#include "Modul.h"
#include "Sizing.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

Memo_Form::Memo_Form(MemoTarget target, QWidget* parent)
    : QDialog(parent)
    , m_target(std::move(target)) {
    setObjectName(QStringLiteral("Memo_Form"));
    setWindowTitle(QStringLiteral("Notiz erstellen, bearbeiten"));

    me_t_notiz = named(new QPlainTextEdit(this), QStringLiteral("me_t_notiz"));
    me_t_notiz->setAccessibleName(QStringLiteral("Notiz"));
    auto* clear =
        button(QStringLiteral("Den ganzen Notiztext  &löschen..."), QStringLiteral("me_c_loeschen"), this);
    auto* stamp = button(QStringLiteral("&Datum und Uhrzeit an Schreibposition einfügen"),
                         QStringLiteral("me_c_datum"), this);
    auto* hint = new QLabel(
        QStringLiteral("Das Kopieren und Einfügen von Textbereichen ist über die rechte Maustaste möglich"),
        this);
    hint->setWordWrap(true);
    auto* cancel = button(QStringLiteral("&Abbrechen"), QStringLiteral("db_abbr"), this);
    auto* ok = button(QStringLiteral("&OK"), QStringLiteral("db_ok"), this);

    auto* tools = new QHBoxLayout;
    tools->addWidget(stamp);
    tools->addWidget(clear);
    tools->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(hint, 1);
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(me_t_notiz, 1);
    layout->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &Memo_Form::okClicked);
    connect(cancel, &QPushButton::clicked, this, &Memo_Form::reject);
    connect(clear, &QPushButton::clicked, this, &Memo_Form::clearClicked);
    connect(stamp, &QPushButton::clicked, this, &Memo_Form::stampClicked);

    AccessibleNames::fromLabels(this);
    resize(Sizing::pixels(QSize(9000, 6000), this));
    Sizing::keepOnScreen(this);
    // Runs after the layout is built, so setText can move the caret and focus the editor; with no
    // read function the text stays empty for the caller's setText.
    ErrorRule::run(this, [this] {
        if (m_target.read)
            setText(m_target.read());
    });
}

Memo_Form::~Memo_Form() {
    disconnectChildren(this);
}

QString Memo_Form::text() const {
    return me_t_notiz->toPlainText();
}

void Memo_Form::setText(const QString& text) {
    me_t_notiz->setPlainText(text);
    // The caret goes to the end so typing continues the existing note.
    me_t_notiz->moveCursor(QTextCursor::End);
    me_t_notiz->setFocus();
}

void Memo_Form::okClicked() {
    // If write throws, the clear and accept() after it are skipped, so the window stays open with
    // g_verknuepfung unchanged.
    ErrorRule::run(this, [&] {
        if (m_target.write)
            m_target.write(text());
        // Cleared so a memo window opened later elsewhere does not take the main-window path in
        // MemoRecords::fromSharedState.
        Modul::g_verknuepfung.clear();
        accept();
    });
}

void Memo_Form::reject() {
    // Escape, closing and "&Abbrechen" all pass here, so every way out without OK also drops the
    // flag.
    Modul::g_verknuepfung.clear();
    QDialog::reject();
}

void Memo_Form::clearClicked() {
    if (Messages::instance().ask(this, QStringLiteral("Soll der ganze Notiztext wirklich gelöscht werden ?")))
        me_t_notiz->clear();
}

void Memo_Form::stampClicked() {
    // The stamp goes in at the caret; only afterwards does the caret jump to the end of the note.
    me_t_notiz->insertPlainText(AddressRules::noteStamp(QDateTime::currentDateTime(), Modul::g_benutzer));
    me_t_notiz->setFocus();
    me_t_notiz->moveCursor(QTextCursor::End);
}
