// Every window at its default size on a 1280 x 1024 screen: it fits the screen, no control lies outside it,
// no caption is cut, grids show their rows and every input is named for assistive tools. CTest runs this once
// at 100 % and twice at 150 %.
#include "SampleWindows.h"
#include "TestSeams.h"
#include "WrappingTabBar.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyleOptionButton>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QTableView>
#include <QTextEdit>
#include <QtTest>

namespace {

using SampleWindows::Sample;

const Sample& sample(const QString& name) {
    for (const Sample& s : SampleWindows::all())
        if (s.name == name)
            return s;
    qFatal("no sample window %s", qPrintable(name));
}

QString plain(QString text) {
    // An ampersand marks the access key and is not shown; a doubled one shows as one.
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

QString describe(const QWidget* w) {
    const QString name =
        w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    return name + QStringLiteral(" (parent ") +
           (w->parentWidget() ? w->parentWidget()->objectName() : QString()) + QLatin1Char(')');
}

// Parts of composite controls (a combo box's entry line, a grid's scroll bars and headers, a tab bar's scroll
// buttons) are the composite's business.
bool isPartOfAControl(const QWidget* w, const QWidget* window) {
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if ((qobject_cast<const QAbstractScrollArea*>(p) && !qobject_cast<const QScrollArea*>(p)) ||
            qobject_cast<const QComboBox*>(p) || qobject_cast<const QTabBar*>(p) ||
            qobject_cast<const QAbstractSpinBox*>(p))
            return true;
    return false;
}

QList<QWidget*> visibleControls(QWidget* window) {
    QList<QWidget*> controls;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->isWindow() || isPartOfAControl(w, window))
            continue;
        if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w) || qobject_cast<QLineEdit*>(w) ||
            qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractScrollArea*>(w) ||
            qobject_cast<QTabBar*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
            qobject_cast<QAbstractSlider*>(w) || qobject_cast<QGroupBox*>(w))
            controls << w;
    }
    return controls;
}

bool isInput(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QAbstractSlider*>(w) ||
           qobject_cast<const QAbstractItemView*>(w);
}

// Room a text needs: the font's advance, line by line.
QSizeF textSize(const QFont& font, const QString& text) {
    const QFontMetricsF metrics(font);
    QSizeF size;
    for (const QString& line : plain(text).split(QLatin1Char('\n'))) {
        size.setWidth(qMax(size.width(), metrics.horizontalAdvance(line)));
        size.setHeight(size.height() + metrics.height());
    }
    return size;
}

// Where a button's style draws its caption.
QRect captionArea(QAbstractButton* button) {
    QStyleOptionButton option;
    option.initFrom(button);
    QStyle::SubElement element = QStyle::SE_PushButtonContents;
    if (qobject_cast<QCheckBox*>(button))
        element = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<QRadioButton*>(button))
        element = QStyle::SE_RadioButtonContents;
    return button->style()->subElementRect(element, &option, button);
}

QStringList cutTexts(QWidget* window) {
    QStringList cut;
    const auto check = [&](const QWidget* w, const QString& what, const QSizeF& needed, const QSizeF& room) {
        // Half a pixel for rounding of the metrics.
        if (needed.width() > room.width() + 0.5 || needed.height() > room.height() + 0.5)
            cut << QStringLiteral("%1: %2 needs %3x%4, has %5x%6")
                       .arg(describe(w), what)
                       .arg(needed.width())
                       .arg(needed.height())
                       .arg(room.width())
                       .arg(room.height());
    };
    for (QWidget* w : visibleControls(window)) {
        if (auto* label = qobject_cast<QLabel*>(w)) {
            if (label->text().isEmpty() || label->textFormat() == Qt::RichText)
                continue;
            const QRect room = label->contentsRect().marginsRemoved(
                QMargins(label->margin(), label->margin(), label->margin(), label->margin()));
            if (label->wordWrap())
                check(label, label->text(), QSizeF(0, label->heightForWidth(label->width())),
                      QSizeF(room.size()));
            else
                check(label, label->text(), textSize(label->font(), label->text()), QSizeF(room.size()));
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            if (button->text().isEmpty())
                continue;
            const QRect area = captionArea(button);
            const QString text = plain(button->text());
            if (button->inherits("WrappingButton")) {
                // Breaks between words; a word itself must fit and so must the lines.
                const QFontMetricsF metrics(button->font());
                const QRectF lines = metrics.boundingRect(QRectF(area.adjusted(2, 0, -2, 0)),
                                                          Qt::AlignCenter | Qt::TextWordWrap, text);
                for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                    check(button, word, QSizeF(metrics.horizontalAdvance(word), 0),
                          QSizeF(area.width() - 4, 0));
                check(button, text, QSizeF(0, lines.height()), QSizeF(0, area.height()));
                continue;
            }
            QSizeF needed = textSize(button->font(), text);
            if (!qobject_cast<QPushButton*>(button) || button->icon().isNull())
                needed.setHeight(0); // check boxes and buttons centre one line
            check(button, text, needed, QSizeF(area.size()));
        } else if (auto* tabs = qobject_cast<QTabBar*>(w)) {
            const auto* wrapping = qobject_cast<WrappingTabBar*>(tabs);
            for (int i = 0; i < tabs->count(); ++i) {
                if (!tabs->isTabVisible(i))
                    continue;
                const QRect tab = tabs->tabRect(i);
                QStyleOptionTab option;
                option.initFrom(tabs);
                const QString shown = wrapping ? wrapping->shownText(i) : tabs->tabText(i);
                const QSizeF text = textSize(tabs->font(), shown);
                check(tabs, tabs->tabText(i),
                      text + QSizeF(tabs->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, &option, tabs), 0),
                      QSizeF(tab.width(), tab.height() + 0.5 + text.height()));
                check(tabs, tabs->tabText(i), QSizeF(0, text.height()), QSizeF(0, tab.height()));
                if (!tabs->rect().contains(tab))
                    cut << describe(tabs) + QStringLiteral(": tab %1 outside the bar").arg(tabs->tabText(i));
            }
        } else if (auto* box = qobject_cast<QGroupBox*>(w)) {
            check(box, box->title(), QSizeF(textSize(box->font(), box->title()).width(), 0),
                  QSizeF(box->width() - 16, 0));
        } else if (auto* grid = qobject_cast<QTableView*>(w)) {
            QHeaderView* header = grid->horizontalHeader();
            const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
            for (int column = 0; column < grid->model()->columnCount(); ++column) {
                if (grid->isColumnHidden(column))
                    continue;
                const QString caption = grid->model()->headerData(column, Qt::Horizontal).toString();
                check(grid, QStringLiteral("heading ") + caption, QSizeF(header->sectionSizeHint(column), 0),
                      QSizeF(header->sectionSize(column), 0));
                const int rows = qMin(grid->model()->rowCount(), 40);
                for (int row = 0; row < rows; ++row) {
                    const QString text = grid->model()->index(row, column).data().toString();
                    // Free text may run on beyond its column; dates, amounts, numbers and flags may not.
                    static const QRegularExpression formatted(QStringLiteral("^[-+0-9.,:/ €]*$"));
                    if (!formatted.match(text).hasMatch() && text.size() > 3)
                        continue;
                    check(grid, QStringLiteral("cell ") + text,
                          QSizeF(QFontMetricsF(grid->font()).horizontalAdvance(text) + 2 * margin, 0),
                          QSizeF(grid->columnWidth(column), 0));
                }
            }
        }
    }
    return cut;
}

} // namespace

class TestLayout : public QObject {
    Q_OBJECT

    std::unique_ptr<SeamGuard> m_seams;

    void windows() {
        QTest::addColumn<QString>("name");
        for (const Sample& s : SampleWindows::all())
            QTest::newRow(qPrintable(s.name)) << s.name;
    }

private Q_SLOTS:
    void initTestCase() {
        m_seams = std::make_unique<SeamGuard>();
        SampleWindows::prepare();
        const QScreen* screen = QGuiApplication::primaryScreen();
        qInfo("screen %dx%d logical, %g dpi, device ratio %g", screen->availableGeometry().width(),
              screen->availableGeometry().height(), screen->logicalDotsPerInchY(),
              screen->devicePixelRatio());
    }
    void cleanupTestCase() {
        SampleWindows::finish();
        m_seams.reset();
    }

    void windowFitsTheScreen_data() { windows(); }
    void windowFitsTheScreen() {
        QFETCH(QString, name);
        std::vector<std::unique_ptr<QWidget>> holder;
        QWidget* window = sample(name).open(holder);
        const QRect screen = window->screen()->availableGeometry();
        QVERIFY2(window->frameGeometry().width() <= screen.width() &&
                     window->frameGeometry().height() <= screen.height(),
                 qPrintable(QStringLiteral("%1x%2 on %3x%4")
                                .arg(window->frameGeometry().width())
                                .arg(window->frameGeometry().height())
                                .arg(screen.width())
                                .arg(screen.height())));
    }

    void noControlOutsideTheWindow_data() { windows(); }
    void noControlOutsideTheWindow() {
        QFETCH(QString, name);
        std::vector<std::unique_ptr<QWidget>> holder;
        QWidget* window = sample(name).open(holder);
        QStringList outside;
        for (QWidget* w : visibleControls(window)) {
            // Inside every widget it sits in, up to the window.
            const QRect own(w->mapTo(window, QPoint(0, 0)), w->size());
            for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
                const QRect room(p == window ? QPoint(0, 0) : p->mapTo(window, QPoint(0, 0)), p->size());
                if (!room.contains(own)) {
                    outside << describe(w) + QStringLiteral(" outside ") + describe(p);
                    break;
                }
                // A scroll area's contents lie in part outside its view: they scroll into it.
                const auto* area = qobject_cast<QScrollArea*>(
                    p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr);
                if (p == window || (area && area->widget() == p))
                    break;
            }
            // Nothing smaller than it needs at the least.
            // What the layout gives it at the least: a minimum set on the control stands for the hint.
            QSize least = w->minimumSizeHint();
            if (w->minimumWidth() > 0)
                least.setWidth(w->minimumWidth());
            if (w->minimumHeight() > 0)
                least.setHeight(w->minimumHeight());
            if (least.isValid() && (w->width() < least.width() || w->height() < least.height()) &&
                !qobject_cast<QLabel*>(w) && !qobject_cast<QAbstractScrollArea*>(w))
                outside << describe(w) + QStringLiteral(" squeezed to %1x%2 below %3x%4")
                                             .arg(w->width())
                                             .arg(w->height())
                                             .arg(least.width())
                                             .arg(least.height());
        }
        QVERIFY2(outside.isEmpty(), qPrintable(outside.join(QStringLiteral("\n"))));
    }

    void noTextIsCut_data() { windows(); }
    void noTextIsCut() {
        QFETCH(QString, name);
        std::vector<std::unique_ptr<QWidget>> holder;
        QWidget* window = sample(name).open(holder);
        const QStringList cut = cutTexts(window);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("\n"))));
    }

    void gridsShowTheirRows_data() { windows(); }
    void gridsShowTheirRows() {
        QFETCH(QString, name);
        std::vector<std::unique_ptr<QWidget>> holder;
        const Sample& s = sample(name);
        QWidget* window = s.open(holder);
        for (const SampleWindows::GridRows& expected : s.grids) {
            auto* grid = window->findChild<QTableView*>(QString::fromLatin1(expected.grid));
            QVERIFY(grid && grid->isVisible());
            const int rows = grid->viewport()->height() / grid->verticalHeader()->defaultSectionSize();
            QVERIFY2(
                rows >= expected.rows,
                qPrintable(
                    QStringLiteral("%1 shows %2 rows").arg(QString::fromLatin1(expected.grid)).arg(rows)));
        }
    }

    // The "?" marks of the address editor are reached with Tab like a field and show their panel inside the
    // window; Escape hides it without closing the window, Space shows it again, leaving hides it.
    void helpPanelsOpenFromTheKeyboard_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("number");
        for (int number : {1, 2, 3, 4})
            QTest::addRow("Adresse %d", number) << QStringLiteral("Adressen_Form-Adresse") << number;
        QTest::addRow("Telefon 5") << QStringLiteral("Adressen_Form-Telefon") << 5;
    }
    void helpPanelsOpenFromTheKeyboard() {
        QFETCH(QString, window);
        QFETCH(int, number);
        std::vector<std::unique_ptr<QWidget>> holder;
        QWidget* form = sample(window).open(holder);
        QVERIFY(QTest::qWaitForWindowActive(form));
        QWidget* mark = child<QWidget>(form, qPrintable(QStringLiteral("a_l_hilfe%1").arg(number)));
        QWidget* panel = child<QWidget>(form, qPrintable(QStringLiteral("a_p_hilfe%1").arg(number)));
        QWidget* before = mark->previousInFocusChain();
        while (!(before->focusPolicy() & Qt::TabFocus) || !before->isVisible() || !before->isEnabled())
            before = before->previousInFocusChain();
        before->setFocus();
        QVERIFY(!panel->isVisible());

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), mark);
        QVERIFY(panel->isVisible());
        QVERIFY2(form->rect().contains(panel->geometry()),
                 qPrintable(QStringLiteral("panel at %1,%2 %3x%4 in %5x%6")
                                .arg(panel->x())
                                .arg(panel->y())
                                .arg(panel->width())
                                .arg(panel->height())
                                .arg(form->width())
                                .arg(form->height())));
        QCOMPARE(mark->accessibleDescription(), panel->findChildren<QLabel*>().last()->text());

        QTest::keyClick(mark, Qt::Key_Escape);
        QVERIFY(!panel->isVisible());
        QVERIFY(form->isVisible());
        QTest::keyClick(mark, Qt::Key_Space);
        QVERIFY(panel->isVisible());
        QTest::keyClick(mark, Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != mark);
        QVERIFY(!panel->isVisible());
    }

    void everyInputIsNamed_data() { windows(); }
    void everyInputIsNamed() {
        QFETCH(QString, name);
        std::vector<std::unique_ptr<QWidget>> holder;
        QWidget* window = sample(name).open(holder);
        QStringList unnamed;
        for (QWidget* w : window->findChildren<QWidget*>())
            // A scroll area's own scroll bars are part of it.
            if (w->isVisible() && isInput(w) && !isPartOfAControl(w, window) &&
                w->accessibleName().isEmpty() &&
                !(w->parentWidget() &&
                  w->parentWidget()->objectName().startsWith(QLatin1String("qt_scrollarea"))))
                unnamed << describe(w);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
        // A labelled input is named as its label reads, without the access key mark and the colon.
        for (QLabel* label : window->findChildren<QLabel*>()) {
            if (!label->buddy() || !label->isVisible() || !isInput(label->buddy()))
                continue;
            QString text = plain(label->text()).simplified();
            if (text.endsWith(QLatin1Char(':')))
                text.chop(1);
            QCOMPARE(label->buddy()->accessibleName(), text.trimmed());
        }
    }
};

int main(int argc, char* argv[]) {
    SampleWindows::useScreen(1280, 1024);
    QApplication app(argc, argv);
    SampleWindows::registerWindows();
    TestLayout test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_layout.moc"
