// Writes a PNG picture of every window at its default size, for reviewing layouts without a display:
//   belvorn_screenshots <folder> <scale> [font]
// The scale enlarges the whole screen (as a desktop's scaling does); with "font" only the fonts grow (as a
// larger font dpi does). The screen is 1280 x 1024 pixels.
#include "SampleWindows.h"
#include "TestSeams.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QWidget>
#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <folder> <scale> [font]\n", argv[0]);
        return 2;
    }
    const QByteArray scale = argv[2];
    if (scale.toDouble() <= 0) {
        std::fprintf(stderr, "scale must be a number such as 1 or 1.5\n");
        return 2;
    }
    if (argc > 3 && QByteArray(argv[3]) == "font")
        qputenv("QT_FONT_DPI", QByteArray::number(qRound(96 * scale.toDouble())));
    else
        qputenv("QT_SCALE_FACTOR", scale);
    SampleWindows::useScreen(1280, 1024);
    QApplication app(argc, argv);
    SampleWindows::registerWindows();

    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    // Messages and child windows are recorded, not shown: nothing waits for a click.
    SeamGuard seams;
    SampleWindows::prepare();
    for (const SampleWindows::Sample& sample : SampleWindows::all()) {
        std::vector<std::unique_ptr<QWidget>> holder;
        QWidget* window = sample.open(holder);
        const QString file = folder.filePath(sample.name + QStringLiteral(".png"));
        if (!window->grab().save(file)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
        std::printf("%s %dx%d\n", qPrintable(file), window->width(), window->height());
        std::fflush(stdout);
    }
    SampleWindows::finish();
    return 0;
}
