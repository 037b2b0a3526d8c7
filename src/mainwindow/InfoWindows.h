#pragma once

#include <QDialog>

// The information windows of the menu bar: a text and "OK".
class InfoWindow : public QDialog {
    Q_OBJECT
public:
    InfoWindow(const QString& className, const QString& title, const QString& text,
               QWidget* parent = nullptr);
};

namespace InfoWindows {

QString infoText();
QString productsText();
QString introductionText();

// Makes Info_Form, Produkte_Form and Einfuehrung_Form known to the window registry.
void registerAll();

} // namespace InfoWindows
