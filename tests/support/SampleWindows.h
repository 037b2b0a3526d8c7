#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <memory>

class QWidget;

// Every window of the program as a user meets it, on the data of a small firm: what the layout test checks
// and the screenshot tool pictures. A new window is one more line in SampleWindows.cpp.
namespace SampleWindows {

struct GridRows {
    const char* grid; // object name of the grid
    int rows;         // rows its layout must show at the least
};

struct Sample {
    QString name;
    // Builds the window (and any window beneath it), shows it at its default size and returns the window to
    // look at; the objects the window needs live in the holder.
    std::function<QWidget*(std::vector<std::unique_ptr<QWidget>>& holder)> open;
    QList<GridRows> grids;
};

// Before the application exists: the offscreen window system with one screen of this size.
void useScreen(int width, int height);
// Once the application exists: the German locale and every window the samples open, as the program registers
// them.
void registerWindows();
// Creates the data files in a temporary program directory, signs in and fills them; once per process.
void prepare();
const QList<Sample>& all();
// Closes the data files and removes them; before the application ends.
void finish();

} // namespace SampleWindows
