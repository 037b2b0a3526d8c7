#pragma once

#include <QSize>

class QLineEdit;
class QRect;
class QWidget;

// Window and control sizes. The record layouts give sizes in twips for an 8 pt font on a 96 dpi screen
// (15 twips to the pixel); here they grow with the screen's logical dpi and the size of the font in use, so
// that a larger font or a scaled screen keeps the proportions instead of cutting text.
namespace Sizing {

// Twips in pixels for the widget's screen and font.
int pixels(int twips, const QWidget* widget);
QSize pixels(const QSize& twips, const QWidget* widget);

// The width of a number of average characters of the widget's font.
int textWidth(int characters, const QWidget* widget);

// A text box that shows its entry limit in characters; very long limits are shown up to a width that still
// leaves room for a second box beside it, the rest scrolls.
void setCharacterWidth(QLineEdit* edit, int characters);

// The part of the screen a window of the widget may use, without the window frame.
QRect availableArea(const QWidget* window);

// A window of a fixed size: the nominal size, shrunk in proportion where the screen is smaller, and grown
// where its controls need more room.
void fitToScreen(QWidget* window, const QSize& nominal);

// A window whose size follows its contents: never larger than the screen.
void keepOnScreen(QWidget* window);

} // namespace Sizing
