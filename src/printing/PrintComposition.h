#pragma once

#include <QSizeF>
#include <functional>

class LinePrinter;

// What a print run puts on its surface: the same function draws the preview, the printed pages and the PDF.
using Composition = std::function<void(LinePrinter&)>;

namespace PrintPage {
// The printable area of an A4 sheet with a quarter inch left free on every side, as office printers leave
// it: the preview and the PDF use it; a printer gives its own.
QSizeF printableA4();
inline constexpr qreal marginPoints = 18.0;
} // namespace PrintPage
