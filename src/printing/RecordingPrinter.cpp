#include "RecordingPrinter.h"

namespace {

// Liberation Mono, which stands in for Courier New, spaces its lines at this part of the size.
constexpr qreal lineSpacing = 1.1328125;

QString number(qreal value) {
    return QString::number(value, 'g', 6);
}

} // namespace

RecordingPrinter::RecordingPrinter(qreal pageWidth, qreal pageHeight)
    : width_(pageWidth)
    , height_(pageHeight) {
}

qreal RecordingPrinter::lineHeight(qreal points) const {
    return points * lineSpacing;
}

void RecordingPrinter::drawText(const QPointF&, int column, const QString& text) {
    outputs_.append({page(), line(), column, fontSize(), bold(), italic(), text});
}

void RecordingPrinter::paintPicture(const QString& file, const QRectF& points) {
    pictures_.append({page(), file, points});
}

QList<RecordingPrinter::Output> RecordingPrinter::outputsOf(int page) const {
    QList<Output> found;
    for (const Output& output : outputs_)
        if (output.page == page)
            found.append(output);
    return found;
}

QString RecordingPrinter::dumpLine(const Output& output) {
    QString style = output.bold ? QStringLiteral("b") : QString();
    if (output.italic)
        style += QLatin1Char('i');
    if (style.isEmpty())
        style = QStringLiteral("-");
    return QStringLiteral("%1.%2.%3 %4 %5 \"%6\"")
        .arg(output.page)
        .arg(output.line)
        .arg(output.column)
        .arg(number(output.size), style, output.text);
}

QString RecordingPrinter::dump() const {
    QStringList lines;
    for (int current = 1; current <= page(); ++current) {
        for (const Picture& picture : pictures_)
            if (picture.page == current)
                lines.append(QStringLiteral("%1 picture \"%2\" %3,%4 %5x%6")
                                 .arg(picture.page)
                                 .arg(picture.file, number(picture.rect.x()), number(picture.rect.y()),
                                      number(picture.rect.width()), number(picture.rect.height())));
        for (const Output& output : outputs_)
            if (output.page == current)
                lines.append(dumpLine(output));
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}
