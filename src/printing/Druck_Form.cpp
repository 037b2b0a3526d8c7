/*
 * Builds the print preview window. On the left, a view clips a larger white Surface that paints
 * the PreviewPages composition; it moves under the view to show one page, with a vertical scroll
 * bar and a horizontal one that appears only when needed. On the right is a scrollable column of
 * zoom, page, copy and output commands. previewRun composes the pages and sets m_pages, so it must
 * run before showSurface, which sizes the surface and positions it through fitSideScroll and
 * placeSurface. m_zoom, m_index and m_pages are shared by every command, and each command keeps
 * the page buttons' enabled state consistent with them.
 */
#include "Druck_Form.h"

#include "AccessibleNames.h"
#include "Controls.h"
#include "Database.h"
#include "ErrorRule.h"
#include "HeaderGraphic.h"
#include "Messages.h"
#include "OptionsStore.h"
#include "PainterPrinter.h"
#include "PreviewPages.h"
#include "Session.h"
#include "Sizing.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

// The surface's width and the height of one page, in twips, at 100 % and at 50 %.
constexpr int fullWidth = 13000;
constexpr int fullPageHeight = 17000;
constexpr int halfWidth = 5800;
constexpr int halfPageHeight = 8000;
// How far the scroll bar moves the surface below the top of the page shown, in twips.
constexpr int fullScrollMaximum = 10000;
constexpr int halfScrollMaximum = 10;
// The surface's width in points at 100 %.
constexpr qreal surfacePoints = 650.0;

// The white surface; it paints the pages of the preview that are in view.
class Surface : public QWidget {
public:
    using QWidget::QWidget;
    // Not owned: it points at the form's m_preview and is set after each successful composition.
    // While it is null, only white is painted.
    const PreviewPages* pages = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        // Only the exposed rectangle is filled and passed on, so each repaint stays within the
        // area Qt asks for.
        painter.fillRect(event->rect(), Qt::white);
        if (pages)
            pages->paint(painter, event->rect());
    }
};

// Each arrow press is one step; the number means nothing.
class UpDown : public QSpinBox {
public:
    // Receives the step count, positive for up and negative for down. Without it, the arrows do
    // nothing.
    std::function<void(int)> stepped;
    using QSpinBox::QSpinBox;
    // The spin box's own value is never changed; the count lives in d_t_anzahl, which stepCopies
    // rewrites.
    void stepBy(int steps) override {
        if (stepped)
            stepped(steps);
    }
    // Both arrows stay enabled because the value never moves, so Qt would otherwise disable one of
    // them at its limit.
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }
};

QLabel* wrapped(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

Druck_Form::Druck_Form(PrintRequest request, QWidget* parent)
    : QDialog(parent)
    , m_request(std::move(request)) {
    setObjectName(QStringLiteral("Druck_Form"));
    setWindowTitle(QStringLiteral("Rechnungen drucken"));

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(buildPreview(), 1);
    // On small or scaled screens the hints below the commands scroll rather than being cut.
    auto* commands = new QScrollArea(this);
    commands->setObjectName(QStringLiteral("d_s_befehle"));
    commands->setFrameShape(QFrame::NoFrame);
    commands->setWidgetResizable(true);
    commands->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QWidget* column = buildCommands();
    commands->setWidget(column);
    // Both width limits reserve room for a vertical scroll bar, so the widest command is not
    // clipped when the hints overflow and the bar appears.
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, commands);
    commands->setMinimumWidth(column->minimumSizeHint().width() + scrollBar);
    commands->setMaximumWidth(column->maximumWidth() + scrollBar);
    layout->addWidget(commands);

    AccessibleNames::fromLabels(this);
    // The preferred size is in the same twip units as the constants above.
    Sizing::fitToScreen(this, Sizing::pixels(QSize(18000, 12500), this));

    // Opening: first page at 100 %, all page buttons off until the composition tells how many pages there
    // are.
    for (QPushButton* b : {d_c_s1, d_c_zurueck, d_c_vor, d_c_sl})
        b->setEnabled(false);
    // The 100 % button is disabled because the window opens at 100 %.
    d_c_zoom->setEnabled(false);
    // The copy count starts at 2 with the digit selected, so typing replaces it.
    d_t_anzahl->setText(QStringLiteral("2"));
    d_t_anzahl->setSelection(0, 1);
    // Composition comes first because showSurface needs m_pages and the drawn height.
    ErrorRule::run(this, [this] {
        previewRun();
        showSurface();
    });
}

Druck_Form::~Druck_Form() {
    disconnectChildren(this);
}

QWidget* Druck_Form::buildPreview() {
    auto* area = new QWidget(this);
    // The view is a plain widget that clips the larger surface; the surface is moved to negative
    // offsets inside it.
    m_view = named(new QWidget(area), QStringLiteral("d_p_vorschau"));
    m_view->setMinimumSize(Sizing::pixels(QSize(6000, 4000), this));
    auto* surface = new Surface(m_view);
    Picture1 = named<QWidget>(surface, QStringLiteral("Picture1"));
    Picture1->setAccessibleName(QStringLiteral("Vorschau"));
    VScroll1 = named(new QScrollBar(Qt::Vertical, area), QStringLiteral("VScroll1"));
    HScroll1 = named(new QScrollBar(Qt::Horizontal, area), QStringLiteral("HScroll1"));
    VScroll1->setAccessibleName(QStringLiteral("Vorschau verschieben"));
    HScroll1->setAccessibleName(QStringLiteral("Vorschau seitlich verschieben"));
    // The horizontal bar stays hidden until fitSideScroll finds the surface wider than the view.
    HScroll1->hide();
    // Both the view and the surface are filtered: the view for resizes, and both for the wheel.
    m_view->installEventFilter(this);
    Picture1->installEventFilter(this);
    // The vertical value is in twips and is converted to pixels in placeSurface, so the steps are
    // 300 and 3000 twips.
    VScroll1->setRange(0, fullScrollMaximum);
    VScroll1->setSingleStep(300);
    VScroll1->setPageStep(3000);

    auto* grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->addWidget(m_view, 0, 0);
    grid->addWidget(VScroll1, 0, 1);
    grid->addWidget(HScroll1, 1, 0);

    // Every value change repositions the surface, including the resets in resetScrollBars.
    connect(VScroll1, &QScrollBar::valueChanged, this, &Druck_Form::placeSurface);
    connect(HScroll1, &QScrollBar::valueChanged, this, &Druck_Form::placeSurface);
    return area;
}

QWidget* Druck_Form::buildCommands() {
    auto* column = new QWidget(this);
    column->setMaximumWidth(Sizing::pixels(5400, this));
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* zoom = named(new QGroupBox(QStringLiteral("Zoom"), column), QStringLiteral("d_f_zoom"));
    d_c_zoom50 = button(QStringLiteral("50%"), QStringLiteral("d_c_zoom50"), zoom);
    d_c_zoom = button(QStringLiteral("100%"), QStringLiteral("d_c_zoom"), zoom);
    auto* zoomRow = new QHBoxLayout(zoom);
    zoomRow->addWidget(d_c_zoom50);
    zoomRow->addWidget(d_c_zoom);

    auto* page = named(new QGroupBox(QStringLiteral("Seite"), column), QStringLiteral("d_f_seite"));
    d_c_s1 = button(QStringLiteral("1"), QStringLiteral("d_c_s1"), page);
    d_c_zurueck = button(QStringLiteral("<-"), QStringLiteral("d_c_zurück"), page);
    d_c_vor = button(QStringLiteral("->"), QStringLiteral("d_c_vor"), page);
    // The last-page button has no text until previewRun labels it with the page count at 100 %.
    d_c_sl = button(QString(), QStringLiteral("d_c_sl"), page);
    d_c_s1->setAccessibleName(QStringLiteral("Erste Seite"));
    d_c_zurueck->setAccessibleName(QStringLiteral("Vorige Seite"));
    d_c_vor->setAccessibleName(QStringLiteral("Nächste Seite"));
    d_c_sl->setAccessibleName(QStringLiteral("Letzte Seite"));
    auto* pageRow = new QHBoxLayout(page);
    for (QPushButton* b : {d_c_s1, d_c_zurueck, d_c_vor, d_c_sl}) {
        b->setMinimumWidth(Sizing::textWidth(4, this));
        pageRow->addWidget(b);
    }

    d_t_anzahl = named(new QLineEdit(column), QStringLiteral("d_t_anzahl"));
    d_t_anzahl->setAlignment(Qt::AlignCenter);
    d_t_anzahl->setAccessibleName(QStringLiteral("Anzahl"));
    Sizing::setCharacterWidth(d_t_anzahl, 4);
    auto* upDown = new UpDown(column);
    upDown->stepped = [this](int steps) { stepCopies(steps); };
    UpDown1 = named<QSpinBox>(upDown, QStringLiteral("UpDown1"));
    UpDown1->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    // The width leaves room for little more than the arrows, since the count is shown in
    // d_t_anzahl.
    UpDown1->setFixedWidth(UpDown1->fontMetrics().height() + 6);
    UpDown1->setAccessibleName(QStringLiteral("Anzahl ändern"));
    d_c_drucken2x =
        button(QStringLiteral("x drucken und schließen"), QStringLiteral("d_c_drucken2x"), column);
    d_c_drucken2x->setStyleSheet(QStringLiteral("QPushButton { background-color: #c0ffc0; }"));
    auto* copiesRow = new QHBoxLayout;
    copiesRow->addWidget(d_t_anzahl);
    copiesRow->addWidget(UpDown1);
    copiesRow->addWidget(d_c_drucken2x, 1);

    d_c_drucken = button(QStringLiteral("1 x drucken"), QStringLiteral("d_c_drucken"), column);
    d_c_pdf = button(QStringLiteral("Als PDF speichern…"), QStringLiteral("d_c_pdf"), column);
    d_c_ok = button(QStringLiteral("Schließen"), QStringLiteral("d_c_ok"), column);
    d_c_ok->setStyleSheet(QStringLiteral("QPushButton { background-color: #ffc0c0; }"));

    auto* hint = named(new QFrame(column), QStringLiteral("Picture3"));
    hint->setStyleSheet(QStringLiteral("QFrame#Picture3 { background-color: #ffffe0; }"));
    auto* hintLayout = new QVBoxLayout(hint);
    auto* hintHeading = new QLabel(QStringLiteral("Hinweis!"), hint);
    hintHeading->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    hintLayout->addWidget(hintHeading);
    hintLayout->addWidget(
        wrapped(QStringLiteral("Vor dem Drucken wird immer der Druckerauswahl- Dialog angezeigt."), hint));
    hintLayout->addWidget(
        wrapped(QStringLiteral("Dadurch wird es möglich, dass man neben der Auswahl vorhandener Drucker mit "
                               "entsprechender Software die Rechnung auch direkt faxen oder per E-Mail "
                               "versenden kann."),
                hint));
    hintLayout->addWidget(wrapped(
        QStringLiteral("Mit „Als PDF speichern…“ wird die Rechnung als PDF-Dokument abgelegt, das Sie "
                       "Ihrem Kunden per E-Mail senden können."),
        hint));

    auto* preview =
        named(new QGroupBox(QStringLiteral("Hinweis zur Vorschau"), column), QStringLiteral("Frame5"));
    auto* previewLayout = new QVBoxLayout(preview);
    previewLayout->addWidget(wrapped(
        QStringLiteral("In Abhängigkeit von der Größe Ihres Speichers werden sehr lange Rechnungen eventuell "
                       "nicht in voller Länge angezeigt. Dies hat jedoch keinen Einfluss auf den Druck der "
                       "Rechnung, dieser wird immer vollständig ausgeführt."),
        preview));
    previewLayout->addWidget(
        wrapped(QStringLiteral("Eine Firmenkopf-Grafik wird nur bei einem Zoomfaktor von "
                               "100% korrekt angezeigt, jedoch immer richtig gedruckt."),
                preview));

    layout->addWidget(zoom);
    layout->addWidget(page);
    layout->addLayout(copiesRow);
    layout->addWidget(d_c_drucken);
    layout->addWidget(d_c_pdf);
    layout->addWidget(d_c_ok);
    layout->addWidget(hint);
    layout->addWidget(preview);
    layout->addStretch();

    // Zoom and next page are wrapped in ErrorRule because they compose again, which can throw. The
    // print commands wrap themselves.
    connect(d_c_zoom, &QPushButton::clicked, this, [this] { ErrorRule::run(this, [this] { zoom100(); }); });
    connect(d_c_zoom50, &QPushButton::clicked, this, [this] { ErrorRule::run(this, [this] { zoom50(); }); });
    connect(d_c_vor, &QPushButton::clicked, this, [this] { ErrorRule::run(this, [this] { nextPage(); }); });
    connect(d_c_zurueck, &QPushButton::clicked, this, &Druck_Form::previousPage);
    connect(d_c_sl, &QPushButton::clicked, this, &Druck_Form::lastPage);
    connect(d_c_s1, &QPushButton::clicked, this, &Druck_Form::firstPage);
    connect(d_c_drucken, &QPushButton::clicked, this, &Druck_Form::printClicked);
    connect(d_c_drucken2x, &QPushButton::clicked, this, &Druck_Form::printCopiesClicked);
    connect(d_c_pdf, &QPushButton::clicked, this, &Druck_Form::pdfClicked);
    connect(d_c_ok, &QPushButton::clicked, this, &Druck_Form::closeClicked);
    return column;
}

// Converts the surface's twip width to pixels, then divides by its width in points. For example,
// if the surface comes to 867 pixels, one point is about 1.33 pixels.
qreal Druck_Form::pixelsPerPoint() const {
    return Sizing::pixels(fullWidth, this) / surfacePoints;
}

void Druck_Form::previewRun() {
    try {
        // Every run builds a fresh composition at the current zoom, replacing the one the surface
        // points at.
        m_preview = std::make_unique<PreviewPages>(m_request.composition, m_zoom, pixelsPerPoint());
    } catch (const MissingPicture& missing) {
        // Only the first missing graphic is handled. If the rerun below still fails, the exception
        // goes on to ErrorRule instead of looping.
        if (m_graphicForgotten)
            throw;
        // The stored graphic is gone: say so, forget it and show the preview without it.
        m_graphicForgotten = true;
        Messages::instance().show(this, HeaderGraphic::lostMessage(missing.file),
                                  Messages::Icon::Information);
        // Clears the stored graphic path in the options.
        OptionsStore::write(Session::data().db(), {{QStringLiteral("o_grafik_datei"), QString()}});
        // The rerun through zoom100 sets the pages and buttons itself, so the rest of this method
        // is skipped.
        zoom100();
        return;
    }
    // Picture1 is always the Surface created in buildPreview, so the cast holds.
    static_cast<Surface*>(Picture1)->pages = m_preview.get();
    m_pages = m_preview->pageCount();
    if (m_zoom == 1.0)
        d_c_sl->setText(QString::number(m_pages));
    // This only ever enables the buttons; the zoom commands then set both from the count.
    if (m_pages > 1 && m_zoom != 0.5) {
        d_c_sl->setEnabled(true);
        d_c_vor->setEnabled(true);
    }
}

// The surface's size at the zoom in use, at least what the composition drew.
void Druck_Form::showSurface() {
    const bool full = m_zoom == 1.0;
    const int width = Sizing::pixels(full ? fullWidth : halfWidth, this);
    // For example, three pages at 100 % give 51000 twips of height, and at 50 % they give 24000.
    const int height = Sizing::pixels(m_pages * (full ? fullPageHeight : halfPageHeight), this);
    // Taking the larger of the two heights keeps content drawn beyond the nominal pages reachable.
    Picture1->resize(width, std::max(height, m_preview ? m_preview->drawnHeight() : 0));
    fitSideScroll(); // places the surface
    Picture1->update();
}

bool Druck_Form::eventFilter(QObject* watched, QEvent* event) {
    // A resize changes how much of the surface is hidden, so the side bar's range is recomputed.
    if (watched == m_view && event->type() == QEvent::Resize)
        fitSideScroll();
    // The wheel over the preview turns the scroll bars, as if it were over them.
    if ((watched == m_view || watched == Picture1) && event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        const QPoint delta = wheel->angleDelta();
        // The dominant axis of the turn decides which bar moves.
        QScrollBar* bar = qAbs(delta.x()) > qAbs(delta.y()) ? HScroll1 : VScroll1;
        if (bar->isVisible()) {
            // The wheel event is rebuilt with its position mapped to the bar, so the bar handles
            // it as its own.
            QWheelEvent turned(bar->mapFromGlobal(wheel->globalPosition()), wheel->globalPosition(),
                               wheel->pixelDelta(), delta, wheel->buttons(), wheel->modifiers(),
                               wheel->phase(), wheel->inverted());
            QCoreApplication::sendEvent(bar, &turned);
        }
        // The event is consumed even when the bar is hidden, so the wheel never reaches the view
        // or the surface directly.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// A page wider than the view (a narrow window, a scaled screen) gets the side scroll bar, so that its
// right-hand columns can be reached; it moves the surface by twice its value.
void Druck_Form::fitSideScroll() {
    // For example, a 900-pixel surface in a 600-pixel view hides 300 pixels, giving a range of 0
    // to 150; at 150 the surface moves 300 pixels left. Rounding up means an odd width such as 301
    // is still fully reachable.
    const int hidden = std::max(0, Picture1->width() - m_view->width());
    HScroll1->setRange(0, (hidden + 1) / 2);
    // The steps are at least 1, so a tiny view still scrolls.
    HScroll1->setSingleStep(std::max(1, m_view->width() / 20));
    HScroll1->setPageStep(std::max(1, m_view->width() / 4));
    HScroll1->setVisible(hidden > 0);
    placeSurface();
}

// The page in use shows from its top, moved further down by the scroll bar, sideways by twice the side
// scroll bar.
void Druck_Form::placeSurface() {
    // Before the first composition there are no pages, and the top is taken as 0.
    const int pageTop = m_preview ? m_preview->pageTop(m_index) : 0;
    Picture1->move(-2 * HScroll1->value(), -(pageTop + Sizing::pixels(VScroll1->value(), this)));
}

// Moving a scroll bar moves the surface, as when the user moves it.
void Druck_Form::resetScrollBars() {
    VScroll1->setValue(0);
    HScroll1->setValue(0);
}

void Druck_Form::zoom100() {
    // At 100 % the page is kept, so nextPage can compose again in place. Coming from 50 %, the
    // view returns to the first page.
    if (m_zoom == 0.5)
        m_index = 0;
    m_zoom = 1.0;
    // The bars are reset before the new maximum is set, so no value is left beyond it.
    resetScrollBars();
    VScroll1->setMaximum(fullScrollMaximum);
    // nextPage, which calls this method with the page kept, enables these buttons again
    // afterwards.
    d_c_zurueck->setEnabled(false);
    d_c_s1->setEnabled(false);
    d_c_zoom50->setEnabled(true);
    d_c_zoom->setEnabled(false);
    previewRun();
    d_c_vor->setEnabled(m_pages > 1);
    d_c_sl->setEnabled(m_pages > 1);
    showSurface();
    // Focus moves to the close button after a zoom change.
    d_c_ok->setFocus();
}

void Druck_Form::zoom50() {
    // 50 % always starts again at the first page.
    m_index = 0;
    m_zoom = 0.5;
    resetScrollBars();
    VScroll1->setMaximum(halfScrollMaximum);
    d_c_zurueck->setEnabled(false);
    d_c_s1->setEnabled(false);
    d_c_zoom50->setEnabled(false);
    d_c_zoom->setEnabled(true);
    previewRun();
    d_c_vor->setEnabled(m_pages > 1);
    d_c_sl->setEnabled(m_pages > 1);
    showSurface();
    d_c_ok->setFocus();
}

void Druck_Form::nextPage() {
    // Does nothing on the last page.
    if (m_index >= m_pages - 1)
        return;
    resetScrollBars();
    if (m_zoom == 1.0)
        zoom100(); // composed again where it stands
    // The page advances only after zoom100, which keeps m_index at 100 %, so it moves exactly one
    // page forward.
    ++m_index;
    placeSurface();
    d_c_zurueck->setEnabled(true);
    d_c_s1->setEnabled(true);
    // Forward and last stay enabled only while a page after this one exists.
    const bool more = m_index < m_pages - 1;
    d_c_vor->setEnabled(more);
    d_c_sl->setEnabled(more);
}

void Druck_Form::previousPage() {
    // Unlike nextPage, moving back never composes again; it only moves the surface.
    if (m_index <= 0)
        return;
    resetScrollBars();
    --m_index;
    placeSurface();
    d_c_vor->setEnabled(true);
    d_c_sl->setEnabled(true);
    d_c_zurueck->setEnabled(m_index > 0);
    d_c_s1->setEnabled(m_index > 0);
}

void Druck_Form::lastPage() {
    // Does nothing when already on the last page.
    if (m_index >= m_pages - 1)
        return;
    resetScrollBars();
    m_index = m_pages - 1;
    placeSurface();
    d_c_zurueck->setEnabled(true);
    d_c_s1->setEnabled(true);
    d_c_vor->setEnabled(false);
    d_c_sl->setEnabled(false);
}

void Druck_Form::firstPage() {
    // No guard is needed: returning to the first page always resets the bars and the buttons.
    resetScrollBars();
    m_index = 0;
    placeSurface();
    d_c_zurueck->setEnabled(false);
    d_c_s1->setEnabled(false);
    d_c_vor->setEnabled(m_pages > 1);
    d_c_sl->setEnabled(m_pages > 1);
}
