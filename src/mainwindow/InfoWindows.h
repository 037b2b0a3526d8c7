#pragma once

#include <QString>

// The texts of the information windows of the menu bar.
namespace InfoWindows {

QString infoText();
QString productsText();
QString introductionText();

// Makes Info_Form, Produkte_Form and Einfuehrung_Form known to the window registry.
void registerAll();

} // namespace InfoWindows
