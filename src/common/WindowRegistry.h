#pragma once

#include <QString>
#include <functional>
#include <memory>

class QDialog;
class QWidget;

// Windows of other subsystems are created by class name, so a window can open another without linking to it.
// Each subsystem registers its windows at program start; a name nobody registered creates nothing.
namespace WindowRegistry {

using Factory = std::function<std::unique_ptr<QDialog>(QWidget* parent)>;

// An empty factory removes the class name again.
void add(const QString& className, Factory factory);
std::unique_ptr<QDialog> create(const QString& className, QWidget* parent);
bool has(const QString& className);

} // namespace WindowRegistry
