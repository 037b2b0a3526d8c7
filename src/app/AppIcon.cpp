#include "AppIcon.h"

#include <QDir>

QIcon appIcon() {
    QIcon icon;
    const QDir sizes(QStringLiteral(":/appicon"));
    for (const QString& file : sizes.entryList(QDir::Files))
        icon.addFile(sizes.filePath(file));
    return icon;
}
