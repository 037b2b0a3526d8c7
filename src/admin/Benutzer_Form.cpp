/*
 * Runs the users' administration as a tab bar over a stack of four panels, where the stack's page
 * follows the tab index. At first only the identification tab exists. A confirmed password appends
 * the other three tabs and enables the bar, and the identification button is then disabled, so the
 * tabs are added once. Each button handler runs inside ErrorRule::run, checks its input in a fixed
 * order and answers through red message labels kept in m_messages, which every tab change hides. A
 * rename updates Modul::g_benutzer, Modul::g_passwort and the main window's user label.
 */
#include "Benutzer_Form.h"

#include "AccessibleNames.h"
#include "Controls.h"
#include "Database.h"
#include "ErrorRule.h"
#include "Modul.h"
#include "Session.h"
#include "Sizing.h"
#include "SqlFunctions.h"
#include "UserAdministration.h"
#include "UserStore.h"
#include "WholeCharacters.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Shown when identification fails and when a deletion is refused, including when no user is left
// to select.
const QString invalidPassword = QStringLiteral("Kein gültiges Paßwort - bitte wiederholen !");
// Used by both renaming and adding; these texts go into the page's message label, which starts
// empty.
const QString nameTaken = QStringLiteral("Benutzername existiert bereits - bitte ändern !");
const QString confirmationDiffers =
    QStringLiteral("Paßwortbestätigung stimmt nicht mit Paßwort überein - bitte wiederholen !");
const QString nameMissing = QStringLiteral("Bitte einen Benutzernamen eingeben !");
// What the new-password box holds when the user left the asterisks shown there.
const QString untouchedPassword = QStringLiteral("*****");

// Every user-store and administration call in this file goes through the session's open database,
// returned by reference.
QSqlDatabase& dataFile() {
    return Session::data().db();
}

// Explanatory paragraphs at the top of each page; wrapping keeps their length from setting the
// page's width.
QLabel* wrapped(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

// One panel per tab; the constructor stacks them in the same order as the tabs are added.
QFrame* frame(const QString& name, QWidget* parent) {
    auto* f = named(new QFrame(parent), name);
    f->setFrameShape(QFrame::StyledPanel);
    return f;
}

// The 25 characters match the "max. 25 Zeichen" in the row labels and the deletion combo's minimum
// contents length.
QLineEdit* nameBox(const QString& name, QWidget* parent) {
    auto* edit = named(new QLineEdit(parent), name);
    limitLength(edit, 25);
    Sizing::setCharacterWidth(edit, 25);
    return edit;
}

// The tabs shown once the user has identified.
QStringList furtherTabs() {
    // The order matters: these become tabs 1 to 3, and tab n shows page n of the stack, which is
    // built as edit, add, delete in this order.
    return {QStringLiteral("Benutzername und Paßwort ändern"), QStringLiteral("Benutzer hinzufügen"),
            QStringLiteral("Benutzer löschen")};
}

// Boxes as wide as the characters they take, not stretched across the frame.
QFormLayout* fieldRows() {
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    return form;
}

// Renaming, adding and deleting a user hash a password and may rewrite every private record, seconds on a
// large file: the frame's last message goes from the screen at once and the wait cursor shows until the
// step ends, however it ends (before the error rule shows a failure).
class Working {
public:
    // Hides the listed labels and repaints the frame at once, because the work that follows runs
    // without returning to the event loop, and a hidden label would otherwise stay on screen until
    // that work ends.
    Working(QWidget* frame, const QList<QLabel*>& messages) {
        for (QLabel* label : messages)
            label->hide();
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        frame->repaint();
    }
    // The cursor is restored in the destructor, so a throwing store call still ends the wait.
    // Copying is forbidden so that each set cursor is matched by exactly one restore.
    ~Working() { QGuiApplication::restoreOverrideCursor(); }
    Working(const Working&) = delete;
    Working& operator=(const Working&) = delete;
};

// A labelled row whose label leads to its field, by access key and for assistive tools.
void addRow(QFormLayout* form, const QString& text, QWidget* field) {
    // The label takes the field's current parent; once the form is added to the frame's layout, Qt
    // moves both into the frame.
    auto* label = new QLabel(text, field->parentWidget());
    label->setBuddy(field);
    form->addRow(label, field);
}

} // namespace

Benutzer_Form::Benutzer_Form(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("Benutzer_Form"));
    setWindowTitle(QStringLiteral("Benutzerverwaltung"));

    TabStrip1 = named(new QTabBar(this), QStringLiteral("TabStrip1"));
    TabStrip1->setExpanding(false);
    TabStrip1->setUsesScrollButtons(false);
    TabStrip1->addTab(QStringLiteral("Identifikation"));
    // The window is as wide as the four tabs from the start, so it keeps its size when they appear.
    for (const QString& caption : furtherTabs())
        TabStrip1->addTab(caption);
    TabStrip1->setMinimumWidth(TabStrip1->sizeHint().width());
    // Removing from index 1 leaves only the identification tab. The bar stays disabled until
    // identifyClicked succeeds, so the user cannot get past identification.
    while (TabStrip1->count() > 1)
        TabStrip1->removeTab(1);
    TabStrip1->setEnabled(false);

    // The page order must match the tabs: identification, then the three from furtherTabs.
    m_frames = new QStackedWidget(this);
    m_frames->addWidget(buildIdentification());
    m_frames->addWidget(buildEdit());
    m_frames->addWidget(buildAdd());
    m_frames->addWidget(buildDelete());

    // Closing only rejects: each action is stored when its own OK is pressed, so nothing is
    // pending here.
    user_c_ok = button(QStringLiteral("Schließen"), QStringLiteral("user_c_ok"), this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TabStrip1);
    layout->addWidget(m_frames, 1);
    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch();
    closeRow->addWidget(user_c_ok);
    layout->addLayout(closeRow);
    AccessibleNames::fromLabels(this);

    // b_l_nutzer exists only after buildIdentification, so this must follow the page construction.
    b_l_nutzer->setText(Modul::g_benutzer);
    m_frames->setCurrentIndex(0);

    connect(b_c_ident, &QPushButton::clicked, this, &Benutzer_Form::identifyClicked);
    connect(TabStrip1, &QTabBar::currentChanged, this, &Benutzer_Form::tabChanged);
    connect(b_c_edit, &QPushButton::clicked, this, &Benutzer_Form::editClicked);
    connect(b_c_add, &QPushButton::clicked, this, &Benutzer_Form::addClicked);
    connect(b_c_delete, &QPushButton::clicked, this, &Benutzer_Form::deleteClicked);
    connect(user_c_ok, &QPushButton::clicked, this, &QDialog::reject);
    // The filter goes on every line edit found now, and all of them were built above; a box
    // created after this line would lack the Enter handling.
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        edit->installEventFilter(this);

    Sizing::fitToScreen(this, Sizing::pixels(QSize(7800, 4600), this));
}

Benutzer_Form::~Benutzer_Form() {
    disconnectChildren(this);
}

// Ten characters, matching "max. 10 Zeichen". The box is created on the dialog and moved into its
// page when the page's layout takes it.
QLineEdit* Benutzer_Form::passwordBox(const QString& name) {
    auto* edit = named(new QLineEdit(this), name);
    limitLength(edit, 10);
    Sizing::setCharacterWidth(edit, 10);
    showAsPassword(edit);
    return edit;
}

// Every message label registers in m_messages so that tabChanged can hide them all. Labels whose
// text depends on the refusal are created empty.
QLabel* Benutzer_Form::message(const QString& name, const QString& text) {
    auto* label = named(new QLabel(text, this), name);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
    // The room stays, so the frame does not move when a message comes or goes.
    QSizePolicy policy = label->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    label->setSizePolicy(policy);
    label->hide();
    m_messages << label;
    return label;
}

QFrame* Benutzer_Form::buildIdentification() {
    QFrame* f = frame(QStringLiteral("b_f_ident"), this);
    b_l_nutzer = named(new QLabel(f), QStringLiteral("b_l_nutzer"));
    b_t_password = passwordBox(QStringLiteral("b_t_password"));
    b_c_ident = button(QStringLiteral("OK"), QStringLiteral("b_c_ident"), f);
    b_l_passw = message(QStringLiteral("b_l_passw"), invalidPassword);

    auto* layout = new QVBoxLayout(f);
    layout->addWidget(wrapped(
        QStringLiteral("Um Benutzerdaten verwalten zu können, müssen Sie zur Identifikation hier erneut Ihr "
                       "Passwort eingeben! Verwenden Sie kein Passwort, müssen Sie die angezeigten Sternchen "
                       "entfernen und OK betätigen!"),
        f));
    auto* form = fieldRows();
    addRow(form, QStringLiteral("Sie sind angemeldet unter dem Benutzernamen:"), b_l_nutzer);
    addRow(form, QStringLiteral("Bitte Paßwort eingeben:"), b_t_password);
    layout->addLayout(form);
    layout->addWidget(b_c_ident, 0, Qt::AlignLeft);
    layout->addWidget(b_l_passw);
    layout->addStretch();
    return f;
}

QFrame* Benutzer_Form::buildEdit() {
    QFrame* f = frame(QStringLiteral("b_f_edit"), this);
    b_t_nutzer_neu = nameBox(QStringLiteral("b_t_nutzer_neu"), f);
    b_t_password_neu = passwordBox(QStringLiteral("b_t_password_neu"));
    b_t_password_neu2 = passwordBox(QStringLiteral("b_t_password_neu2"));
    b_c_edit = button(QStringLiteral("OK"), QStringLiteral("b_c_edit"), f);
    b_l_edit_meldung = message(QStringLiteral("b_l_edit_meldung"));

    auto* layout = new QVBoxLayout(f);
    layout->addWidget(
        wrapped(QStringLiteral("Sie können hier Ihren Benutzernamen bzw. Ihr Passwort ändern"), f));
    auto* form = fieldRows();
    addRow(form, QStringLiteral("Neuer Benutzername (max. 25 Zeichen):"), b_t_nutzer_neu);
    addRow(form, QStringLiteral("Neues Passwort (max. 10 Zeichen):"), b_t_password_neu);
    addRow(form, QStringLiteral("Bestätigung des neuen Passwortes:"), b_t_password_neu2);
    layout->addLayout(form);
    layout->addWidget(b_c_edit, 0, Qt::AlignLeft);
    layout->addWidget(b_l_edit_meldung);
    layout->addStretch();
    return f;
}

QFrame* Benutzer_Form::buildAdd() {
    QFrame* f = frame(QStringLiteral("b_f_add"), this);
    b_t_nutzer_add = nameBox(QStringLiteral("b_t_nutzer_add"), f);
    b_t_password_add = passwordBox(QStringLiteral("b_t_password_add"));
    b_t_password_add2 = passwordBox(QStringLiteral("b_t_password_add2"));
    b_c_add = button(QStringLiteral("OK"), QStringLiteral("b_c_add"), f);
    b_l_add_meldung = message(QStringLiteral("b_l_add_meldung"));
    b_l_add_ok = message(QStringLiteral("b_l_add_ok"), QStringLiteral("Der Benutzer wurde hinzugefügt"));

    auto* layout = new QVBoxLayout(f);
    layout->addWidget(wrapped(QStringLiteral("Sie können hier einen neuen Benutzer anlegen"), f));
    auto* form = fieldRows();
    addRow(form, QStringLiteral("Benutzername (max. 25 Zeichen):"), b_t_nutzer_add);
    addRow(form, QStringLiteral("Paßwort (max. 10 Zeichen):"), b_t_password_add);
    addRow(form, QStringLiteral("Bestätigung des Paßwortes:"), b_t_password_add2);
    layout->addLayout(form);
    layout->addWidget(b_c_add, 0, Qt::AlignLeft);
    layout->addWidget(b_l_add_meldung);
    layout->addWidget(b_l_add_ok);
    layout->addStretch();
    return f;
}

QFrame* Benutzer_Form::buildDelete() {
    QFrame* f = frame(QStringLiteral("b_f_delete"), this);
    b_k_name = named(new QComboBox(f), QStringLiteral("b_k_name"));
    // Not editable, so only names from fillUserList can be picked; a minimum contents length of 25
    // fits the longest allowed name.
    b_k_name->setEditable(false);
    b_k_name->setMinimumContentsLength(25);
    b_t_password_delete = passwordBox(QStringLiteral("b_t_password_delete"));
    // As the dialog's default button it receives the Enter that eventFilter lets through in the
    // deletion's password box.
    b_c_delete = named(new QPushButton(QStringLiteral("OK"), f), QStringLiteral("b_c_delete"));
    b_c_delete->setDefault(true);
    b_l_delete_passw = message(QStringLiteral("b_l_delete_passw"), invalidPassword);
    b_l_delete_ok = message(QStringLiteral("b_l_delete_ok"), QStringLiteral("Benutzer wurde gelöscht"));

    auto* layout = new QVBoxLayout(f);
    layout->addWidget(wrapped(
        QStringLiteral("Sie können einen Benutzer nur löschen, wenn Ihnen das Paßwort bekannt ist!"), f));
    layout->addWidget(
        wrapped(QStringLiteral("Private Adressen, Termine, Telefonnummern, Aufgaben und Notizen "
                               "werden gelöscht, Rechnungen bleiben erhalten!"),
                f));
    auto* form = fieldRows();
    addRow(form, QStringLiteral("Bitte Benutzer auswählen:"), b_k_name);
    addRow(form, QStringLiteral("Bitte Paßwort eingeben:"), b_t_password_delete);
    layout->addLayout(form);
    layout->addWidget(b_c_delete, 0, Qt::AlignLeft);
    layout->addWidget(b_l_delete_passw);
    layout->addWidget(b_l_delete_ok);
    layout->addStretch();
    return f;
}

void Benutzer_Form::identifyClicked() {
    // Checks the typed password against the signed-in user. On success the three further tabs are
    // appended and tab 1 is selected.
    ErrorRule::run(this, [this] {
        if (!UserAdministration::identify(dataFile(), Modul::g_benutzer, b_t_password->text())) {
            // Three failures end the tries; the window must be opened again.
            b_l_passw->show();
            // The counter lives as long as the dialog and is never reset, so the third failure
            // disables OK for good.
            if (++m_failedAttempts >= 3)
                b_c_ident->setEnabled(false);
            return;
        }
        b_l_passw->hide();
        TabStrip1->setEnabled(true);
        for (const QString& caption : furtherTabs())
            TabStrip1->addTab(caption);
        // Selecting tab 1 emits currentChanged, so tabChanged shows the edit page and puts the
        // current name in its box.
        TabStrip1->setCurrentIndex(1);
        // Disabled so that a second click cannot append the three tabs again.
        b_c_ident->setEnabled(false);
    });
}

void Benutzer_Form::tabChanged(int index) {
    // Also runs for tab 0 through the default branch, where switching the page and hiding the
    // messages is all it does.
    ErrorRule::run(this, [this, index] {
        // Refreshed from the global because a rename on the edit page changes it.
        b_l_nutzer->setText(Modul::g_benutzer);
        for (QLabel* label : std::as_const(m_messages))
            label->hide();
        m_frames->setCurrentIndex(index);
        switch (index) {
        case 1:
            // The current name is filled in, so leaving it unchanged skips the name-taken lookup
            // in editClicked.
            b_t_nutzer_neu->setText(Modul::g_benutzer);
            break;
        case 2:
            // The add page starts empty each time it is opened.
            b_t_nutzer_add->clear();
            b_t_password_add->clear();
            b_t_password_add2->clear();
            break;
        case 3:
            // Rebuilt on every visit, so users added on the add page appear here.
            fillUserList();
            break;
        default:
            break;
        }
    });
}

void Benutzer_Form::editClicked() {
    ErrorRule::run(this, [this] {
        const QString password = b_t_password_neu->text();
        // When the new-password box still holds the five asterisks, nothing happens and no message
        // is shown.
        if (password == untouchedPassword)
            return;
        // The wait starts only after that check and hides the previous answer before the store is
        // asked.
        const Working working(m_frames->currentWidget(), {b_l_edit_meldung});
        const QString newName = b_t_nutzer_neu->text();
        // One label serves both the refusals and the final success text.
        const auto refuse = [this](const QString& text) {
            b_l_edit_meldung->setText(text);
            b_l_edit_meldung->show();
        };
        // The checks run in this order, and the first failure answers. A name of only spaces, e.g.
        // "  ", trims to empty and is refused before the store is asked.
        if (newName.trimmed().isEmpty())
            return refuse(nameMissing);
        // The lookup runs only when the name changes, so keeping one's own name is never refused
        // as taken.
        if (newName != Modul::g_benutzer && UserStore::nameTaken(dataFile(), newName, Modul::g_benutzer))
            return refuse(nameTaken);
        // The confirmation must match exactly, case included.
        if (password != b_t_password_neu2->text())
            return refuse(confirmationDiffers);
        const QString key =
            UserAdministration::changeNameAndPassword(dataFile(), Modul::g_benutzer, newName, password);
        // The globals change only after the store call returns, so a throw leaves the session
        // under its old name and key.
        Modul::g_benutzer = newName;
        Modul::g_passwort = key;
        b_l_nutzer->setText(newName);
        // Keeps the main window's user label in step with the new name.
        showUserInMainWindow();
        refuse(QStringLiteral("Paßwortänderung wurde durchgeführt !"));
    });
}

void Benutzer_Form::addClicked() {
    ErrorRule::run(this, [this] {
        // Same order of checks as editClicked, but with no unchanged case: every name is looked
        // up. The fields stay filled after success.
        const Working working(m_frames->currentWidget(), {b_l_add_meldung, b_l_add_ok});
        const QString name = b_t_nutzer_add->text();
        const auto refuse = [this](const QString& text) {
            b_l_add_meldung->setText(text);
            b_l_add_meldung->show();
        };
        if (name.trimmed().isEmpty())
            return refuse(nameMissing);
        if (UserStore::nameTaken(dataFile(), name))
            return refuse(nameTaken);
        if (b_t_password_add->text() != b_t_password_add2->text())
            return refuse(confirmationDiffers);
        UserAdministration::addUser(dataFile(), name, b_t_password_add->text());
        // Hidden again when the name box gets focus (eventFilter) or by the next click's Working.
        b_l_add_ok->show();
    });
}

void Benutzer_Form::deleteClicked() {
    ErrorRule::run(this, [this] {
        const Working working(m_frames->currentWidget(), {b_l_delete_passw, b_l_delete_ok});
        const QString name = b_k_name->currentText();
        // An index below 0 means the list is empty, and the || stops before removeUser is called.
        // Both an empty list and a refused removal get the same invalid-password message.
        if (b_k_name->currentIndex() < 0 ||
            !UserAdministration::removeUser(dataFile(), name, b_t_password_delete->text())) {
            b_l_delete_passw->show();
            return;
        }
        b_l_delete_ok->show();
        // The asterisks go back into the password box and the list is rebuilt, so the deleted name
        // drops out of the choice.
        b_t_password_delete->setText(untouchedPassword);
        fillUserList();
    });
}

void Benutzer_Form::fillUserList() {
    // The signed-in user is never offered: nobody deletes the user they are signed in as.
    QStringList names;
    // Each stored user adds its listed name once; a linear search skips duplicates and keeps the
    // first occurrence.
    for (const UserStore::User& user : UserStore::all(dataFile()))
        if (const QString name = UserStore::listedName(user);
            name != Modul::g_benutzer && !names.contains(name))
            names << name;
    // stable_sort with the German comparison keeps names that compare equal in their store order.
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return SqlFunctions::compareGerman(a, b) < 0;
    });
    b_k_name->clear();
    b_k_name->addItems(names);
}

void Benutzer_Form::showUserInMainWindow() {
    // Without a parent there is no main window to update. Otherwise the parent's top-level window
    // is searched for the label named h_l_user, and nothing happens if none is found.
    if (!parentWidget())
        return;
    if (auto* label = parentWidget()->window()->findChild<QLabel*>(QStringLiteral("h_l_user")))
        label->setText(Modul::g_benutzer);
}

bool Benutzer_Form::eventFilter(QObject* watched, QEvent* event) {
    // Focus entering the add page's name box clears the last success note, so it never stands
    // beside a new entry being typed.
    if (watched == b_t_nutzer_add && event->type() == QEvent::FocusIn)
        b_l_add_ok->hide();
    // Enter moves on to the next field, as Tab does; in the deletion's password box it presses OK.
    if (event->type() == QEvent::KeyPress && watched != b_t_password_delete) {
        // The cast is valid because the type was checked as KeyPress first. Return and Enter both
        // count, and returning true swallows the key.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
