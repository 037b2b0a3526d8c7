#pragma once

#include "PrintComposition.h"
#include "RecordingPrinter.h"

#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <algorithm>

// Where the words of a PDF file stand, read with pdftotext, against what the composition recorded.
namespace PdfWords {

inline QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        qFatal("%s failed", qPrintable(program));
    return QString::fromUtf8(process.readAllStandardOutput());
}

struct Word {
    QString text;
    int column; // from 0
};

// The runs of non-blank characters of an output, each with its column.
inline QList<Word> wordsOf(const RecordingPrinter::Output& output) {
    QList<Word> words;
    const QString& text = output.text;
    for (qsizetype i = 0; i < text.size();) {
        if (text.at(i).isSpace()) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && !text.at(end).isSpace())
            ++end;
        words.append({text.mid(i, end - i), int(output.column - 1 + i)});
        i = end;
    }
    return words;
}

struct PlacedWord {
    QString text;
    qreal x; // points from the sheet's left edge
    qreal y;
};

// The words of each page as the text extraction finds them, with their places.
inline QList<QList<PlacedWord>> placedWords(const QString& boxes) {
    QList<QList<PlacedWord>> pages;
    static const QRegularExpression element(
        QStringLiteral("<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
    for (auto match = element.globalMatch(boxes); match.hasNext();) {
        const auto found = match.next();
        if (found.captured(0) == QLatin1String("<page ")) {
            pages.append(QList<PlacedWord>());
            continue;
        }
        QString text = found.captured(3);
        text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
        text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
        text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
        text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        pages.last().append({text, found.captured(1).toDouble(), found.captured(2).toDouble()});
    }
    return pages;
}

// Every word the composition set in the body font on the page stands at its column (an 11 point cell is
// 6.6 points wide, counted from the printable area's left edge), line after line downwards.
inline QStringList misplaced(const QList<RecordingPrinter::Output>& outputs,
                             const QList<PlacedWord>& placed) {
    constexpr qreal cell = 6.6;
    QStringList faults;
    qreal lastY = 0;
    int lastLine = 0;
    for (const auto& output : outputs) {
        const QList<Word> words = wordsOf(output);
        if (output.size != 11 || words.isEmpty())
            continue;
        for (const Word& word : words) {
            const qreal x = PrintPage::marginPoints + word.column * cell;
            const auto at = std::find_if(placed.begin(), placed.end(), [&](const PlacedWord& p) {
                return p.text == word.text && qAbs(p.x - x) < 0.05 &&
                       (output.line == lastLine ? qAbs(p.y - lastY) < 3.5 : p.y > lastY);
            });
            if (at == placed.end()) {
                faults << RecordingPrinter::dumpLine(output) + QStringLiteral(": ") + word.text;
                break;
            }
            lastY = output.line == lastLine ? lastY : at->y;
            lastLine = output.line;
        }
    }
    return faults;
}

// The words of every page of the file.
inline QList<QList<PlacedWord>> placedWordsOf(const QString& file) {
    return placedWords(
        run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")}));
}

} // namespace PdfWords
