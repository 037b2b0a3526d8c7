#include "DateDrop.h"

#include "CalendarSheet.h"
#include "DateText.h"

#include <QDropEvent>
#include <QLabel>
#include <QMimeData>

namespace DateDrop {

namespace {

class DropFilter : public QObject {
public:
    DropFilter(QLabel* label, std::function<void(const QString&)> dropped)
        : QObject(label)
        , m_label(label)
        , m_dropped(std::move(dropped)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_label)
            return false;
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (dateOf(drag->mimeData()).isEmpty())
                drag->ignore();
            else
                drag->acceptProposedAction();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const QString date = dateOf(drop->mimeData());
            if (date.isEmpty()) {
                drop->ignore();
                return true;
            }
            drop->acceptProposedAction();
            m_label->setText(date);
            if (m_dropped)
                m_dropped(date);
            return true;
        }
        default:
            return false;
        }
    }

private:
    QLabel* m_label;
    std::function<void(const QString&)> m_dropped;
};

} // namespace

QString mimeType() {
    return QStringLiteral("application/x-belvorn-date");
}

QMimeData* mimeData(const QString& date) {
    auto* data = new QMimeData;
    data->setData(mimeType(), date.toUtf8());
    // Text fields of other programs take the date as plain text.
    data->setText(date);
    return data;
}

QString dateOf(const QMimeData* data) {
    if (!data || !data->hasFormat(mimeType()))
        return {};
    const auto date = CalendarSheet::readDate(QString::fromUtf8(data->data(mimeType())));
    return date ? DateText::formatDate(*date) : QString();
}

void acceptOn(QLabel* label, std::function<void(const QString&)> dropped) {
    label->setAcceptDrops(true);
    label->installEventFilter(new DropFilter(label, std::move(dropped)));
}

} // namespace DateDrop
