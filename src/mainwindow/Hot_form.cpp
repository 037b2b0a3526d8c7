/*
 * A dialog for one quick-access note: its title, its text and the caption of its button in the
 * main window. The constructor finds that button by object name, builds the three boxes, and loads
 * the note by its number inside ErrorRule::run, keeping both the stored note and the texts the
 * boxes then show. Every edit of the caption box is cut to QuickNoteStore::captionLength and
 * copied to the button at once. OK saves only when a text differs from what was shown on loading,
 * and hands the store the loaded note together with the typed one.
 */
#include "Hot_form.h"

#include "AccessibleNames.h"
#include "Controls.h"
#include "Database.h"
#include "ErrorRule.h"
#include "Session.h"
#include "Sizing.h"
#include "TextCut.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextEdit>

namespace {

// The window's layout size, which Sizing::pixels converts for this window and fitToScreen keeps
// within the screen.
const QSize layoutSize(8000, 7200);

// Makes a plain-text box with centred lines. Tab moves the focus on instead of typing a tab
// character.
QTextEdit* centredBox(const QString& name, QWidget* parent) {
    auto* box = named(new QTextEdit(parent), name);
    box->setAcceptRichText(false);
    box->setTabChangesFocus(true);
    box->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));
    return box;
}

// The height of a box that shows this many lines of its font.
int linesHigh(const QTextEdit* box, int lines) {
    // Adds the line spacing for the lines, both frames, both document margins and two pixels.
    // Spacing 16, two lines, frame 1 and margin 4 give 32 + 2 + 8 + 2 = 44 pixels.
    return box->fontMetrics().lineSpacing() * lines + 2 * box->frameWidth() +
           2 * int(box->document()->documentMargin()) + 2;
}

} // namespace

// The button is searched among all descendants of the main window as h_c_hot<number>, for example
// h_c_hot3 for note 3. Without a main window or such a button, m_button stays null and the caption
// is edited without being shown anywhere.
Hot_form::Hot_form(int number, QWidget* mainWindow)
    : QDialog(mainWindow)
    , m_number(number)
    , m_button(mainWindow ? mainWindow->findChild<QPushButton*>(QStringLiteral("h_c_hot%1").arg(number))
                          : nullptr) {
    setObjectName(QStringLiteral("Hot_form"));
    setWindowTitle(QStringLiteral("Hot-Click 1"));
    // Removes the context-help button from the title bar.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    hot_t_1 = centredBox(QStringLiteral("hot_t_1"), this);
    QFont large = hot_t_1->font();
    large.setBold(true);
    large.setPointSizeF(large.pointSizeF() * 1.6);
    hot_t_1->setFont(large);
    // The height fits two lines of the enlarged bold font, so it is set after setFont.
    hot_t_1->setFixedHeight(linesHigh(hot_t_1, 2));
    hot_t_1->setAccessibleName(QStringLiteral("Titel"));
    hot_t_2 = named(new QPlainTextEdit(this), QStringLiteral("hot_t_2"));
    hot_t_2->setTabChangesFocus(true);
    hot_t_2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    hot_t_2->setAccessibleName(QStringLiteral("Text"));
    hot_t_button = centredBox(QStringLiteral("hot_t_button"), this);
    hot_t_button->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The height fits three lines and there is no scroll bar, so a longer caption runs out of
    // sight instead of growing the box.
    hot_t_button->setFixedHeight(linesHigh(hot_t_button, 3));
    // The box is at least as wide as Sizing::textWidth gives for 18 characters in its font.
    hot_t_button->setMinimumWidth(Sizing::textWidth(18, hot_t_button));
    auto* buttonLabel = new QLabel(QStringLiteral("Schalter-\nBezeichnung"), this);
    buttonLabel->setBuddy(hot_t_button);
    hot_c_ok = button(QStringLiteral("OK"), QStringLiteral("hot_c_ok"), this);
    hot_c_abbr = button(QStringLiteral("Abbrechen"), QStringLiteral("hot_c_abbr"), this);

    auto* layout = new QGridLayout(this);
    layout->addWidget(hot_t_1, 0, 0, 1, 5);
    layout->addWidget(hot_t_2, 1, 0, 1, 5);
    layout->setRowStretch(1, 1);
    layout->addWidget(buttonLabel, 2, 0);
    layout->addWidget(hot_t_button, 2, 1);
    layout->setColumnStretch(2, 1);
    layout->addWidget(hot_c_ok, 2, 3, Qt::AlignBottom);
    layout->addWidget(hot_c_abbr, 2, 4, Qt::AlignBottom);
    AccessibleNames::fromLabels(this);

    // The texts are loaded before textChanged is connected, so filling the caption box does not
    // run captionEdited. m_usable keeps whether the load went through.
    m_usable = ErrorRule::run(parentWidget(), [&] {
        m_loaded = QuickNoteStore::load(Session::data().db(), m_number);
        hot_t_1->setPlainText(m_loaded.title);
        hot_t_2->setPlainText(m_loaded.text);
        hot_t_button->setPlainText(m_loaded.caption);
        // m_shown is read back from the boxes rather than copied from m_loaded. An untouched note
        // then compares equal to what the boxes return on OK, even where a box hands its text back
        // altered.
        m_shown = shownNote();
    });

    connect(hot_t_button, &QTextEdit::textChanged, this, &Hot_form::captionEdited);
    connect(hot_c_ok, &QPushButton::clicked, this, &Hot_form::okClicked);
    connect(hot_c_abbr, &QPushButton::clicked, this, &QDialog::reject);

    // Sizes the window from the layout size within the screen and centres it on the available
    // area.
    Sizing::fitToScreen(this, Sizing::pixels(layoutSize, this));
    const QRect area = Sizing::availableArea(this);
    move(area.center() - rect().center());
}

Hot_form::~Hot_form() {
    // Runs while the child widgets still exist, because QObject deletes them only after this body.
    disconnectChildren(this);
}

// The braces fill Note in member order: number, caption, title, text.
QuickNoteStore::Note Hot_form::shownNote() const {
    return {m_number, hot_t_button->toPlainText(), hot_t_1->toPlainText(), hot_t_2->toPlainText()};
}

// Each edit is measured against QuickNoteStore::captionLength. Only a longer caption is cut and
// written back, and either way the button shows the result.
void Hot_form::captionEdited() {
    QString caption = hot_t_button->toPlainText();
    if (caption.size() > QuickNoteStore::captionLength) {
        // What was just typed or pasted goes beyond the limit: it is cut where it went in.
        QTextCursor cursor = hot_t_button->textCursor();
        // Worked example with a limit of 10, taking TextCut::left as keeping the leading
        // characters: pasting "XYZW" at 3 into "abcdefgh" gives "abcXYZWdefgh", cursor 7, excess
        // 2. The part before the cursor is cut to 5 characters, "abcXY". Appending the rest and
        // cutting to 10 gives "abcXYdefgh", and the cursor goes to 5, just after the kept paste.
        const int position = cursor.position();
        const int excess = int(caption.size()) - QuickNoteStore::captionLength;
        const QString before = TextCut::left(caption.left(position), qMax(0, position - excess));
        caption = TextCut::left(before + caption.mid(position), QuickNoteStore::captionLength);
        // Without the blocker, setPlainText would emit textChanged and run captionEdited again
        // from inside itself.
        const QSignalBlocker blocker(hot_t_button);
        hot_t_button->setPlainText(caption);
        cursor = hot_t_button->textCursor();
        cursor.setPosition(int(qMin(before.size(), caption.size())));
        hot_t_button->setTextCursor(cursor);
    }
    showOnButton(caption);
}

// Doubles each ampersand, because a single one on a button marks the next letter as an access key.
// "A&B" becomes "A&&B", which the button shows as A&B.
QString Hot_form::buttonText(const QString& caption) {
    return QString(caption).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

void Hot_form::showOnButton(const QString& caption) {
    if (m_button)
        m_button->setText(buttonText(caption));
}

// Nothing is stored when the typed note equals the one shown on loading. Otherwise the store
// receives the loaded note alongside the typed one.
void Hot_form::okClicked() {
    ErrorRule::run(this, [&] {
        const QuickNoteStore::Note typed = shownNote();
        if (typed == m_shown)
            return;
        try {
            QuickNoteStore::save(Session::data().db(), m_loaded, typed);
        } catch (const AppError& error) {
            // What was typed is not stored: the button shows the caption that is.
            if (error.number == EngineError::Locked)
                showOnButton(QuickNoteStore::load(Session::data().db(), m_number).caption);
            // The error goes on to ErrorRule::run, which reports it. Only a Locked error puts the
            // stored caption back on the button; after any other error the typed caption stays
            // showing.
            throw;
        }
    });
    accept();
}
