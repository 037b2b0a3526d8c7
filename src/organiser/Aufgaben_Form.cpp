#include "Aufgaben_Form.h"

#include "CalendarPicker.h"
#include "Controls.h"
#include "DateDrop.h"
#include "DateText.h"
#include "ErrorRule.h"

#include <QCheckBox>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

const OrganiserEntryKind tasks{
    OrganiserEntryStore::Family::Tasks, "Aufgaben_Form", "Aufgaben", "aufgaben", "&Notiz zur Aufgabe", false};

QString today() {
    return DateText::formatDate(QDate::currentDate());
}

bool isDate(const QString& text) {
    return DateText::parse(text.trimmed()).has_value();
}

QLabel* dateLabel(const QString& name, QWidget* parent) {
    auto* label = named(new QLabel(parent), name);
    label->setFrameShape(QFrame::Box);
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) + 12);
    label->setFocusPolicy(Qt::StrongFocus);
    label->setToolTip(QStringLiteral("Klicken, um das Datum im Kalender zu wählen"));
    return label;
}

} // namespace

Aufgaben_Form::Aufgaben_Form(QWidget* parent)
    : OrganiserEntryWindow(tasks, parent) {
    a1 = textField(QStringLiteral("a1"), 254);
    QWidget* area = a1->parentWidget();
    a2 = dateLabel(QStringLiteral("a2"), area);
    a3 = dateLabel(QStringLiteral("a3"), area);
    nicht_beendet =
        named(new QCheckBox(QStringLiteral("nicht beendet"), area), QStringLiteral("nicht_beendet"));
    for (QLabel* label : {a2, a3})
        label->installEventFilter(this);
    DateDrop::acceptOn(a2);
    DateDrop::acceptOn(a3, [this](const QString& date) {
        m_doneDate = date;
        nicht_beendet->setChecked(false);
    });
    connect(nicht_beendet, &QCheckBox::toggled, this, [this](bool ticked) { showOpen(ticked); });

    QGridLayout* grid = fieldGrid();
    grid->addWidget(labelFor(QStringLiteral("Aufgabe: (max 255 Zeichen)"), a1), 0, 0, 1, 5);
    grid->addWidget(a1, 1, 0, 1, 5);
    grid->addWidget(timeButton(QStringLiteral("aktuelle &Uhrzeit"), a1), 2, 0, 1, 5, Qt::AlignLeft);
    grid->addWidget(labelFor(QStringLiteral("gestellt am:"), a2), 3, 0);
    grid->addWidget(a2, 3, 1);
    grid->addWidget(labelFor(QStringLiteral("beendet am:"), a3), 3, 2);
    grid->addWidget(a3, 3, 3);
    grid->addWidget(nicht_beendet, 4, 3);
    grid->setColumnStretch(4, 1);

    start();
}

void Aufgaben_Form::showPresets() {
    a1->clear();
    a2->setText(today());
    m_doneDate.clear();
    nicht_beendet->setChecked(true);
    showOpen(true);
}

void Aufgaben_Form::showEntry(const OrganiserEntryStore::Entry& entry, Action action) {
    if (action == Copy) {
        showPresets();
        a1->setPlainText(entry.first);
        return;
    }
    a1->setPlainText(entry.first);
    a2->setText(entry.second);
    m_doneDate = entry.done;
    const bool open = !isDate(entry.done);
    nicht_beendet->setChecked(open);
    showOpen(open);
}

void Aufgaben_Form::fieldsInto(OrganiserEntryStore::Entry& entry) const {
    entry.first = a1->toPlainText();
    entry.second = a2->text();
    entry.done = isDate(a3->text()) ? a3->text().trimmed() : QString();
}

void Aufgaben_Form::showOpen(bool open) {
    // One blank while open, which is saved as empty.
    a3->setText(open ? QStringLiteral(" ") : m_doneDate);
}

void Aufgaben_Form::pickDate(QLabel* label) {
    ErrorRule::run(this, [&] {
        const QString shown = label->text().trimmed();
        label->setEnabled(false);
        const CalendarPicker::Result picked = CalendarPicker::pick(this, isDate(shown) ? shown : today());
        label->setEnabled(true);
        if (picked.outcome == CalendarPicker::Outcome::Cancelled)
            return;
        if (label == a2) {
            a2->setText(picked.date);
            return;
        }
        m_doneDate = picked.date;
        // Without a date the task is open again.
        nicht_beendet->setChecked(picked.date.isEmpty());
        showOpen(picked.date.isEmpty());
    });
}

bool Aufgaben_Form::eventFilter(QObject* watched, QEvent* event) {
    auto* label = watched == a2 || watched == a3 ? static_cast<QLabel*>(watched) : nullptr;
    if (label && label->isEnabled()) {
        const bool click = event->type() == QEvent::MouseButtonRelease;
        const bool space =
            event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space;
        if (click || space) {
            pickDate(label);
            return true;
        }
    }
    return OrganiserEntryWindow::eventFilter(watched, event);
}
