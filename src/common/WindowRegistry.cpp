#include "WindowRegistry.h"

#include <QDialog>
#include <QHash>

namespace WindowRegistry {

namespace {
QHash<QString, Factory>& factories() {
    static QHash<QString, Factory> all;
    return all;
}
} // namespace

void add(const QString& className, Factory factory) {
    // An empty factory takes the window away again.
    if (factory)
        factories().insert(className, std::move(factory));
    else
        factories().remove(className);
}

std::unique_ptr<QDialog> create(const QString& className, QWidget* parent) {
    const auto found = factories().constFind(className);
    return found == factories().constEnd() ? nullptr : (*found)(parent);
}

bool has(const QString& className) {
    return factories().contains(className);
}

} // namespace WindowRegistry
