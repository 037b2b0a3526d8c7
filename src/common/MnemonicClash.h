#pragma once

class QAbstractButton;
class QWidget;

// A button whose mnemonic a tab of the same window carries as well. Qt takes such a key as ambiguous and only
// moves the focus between the two on each press; here the button's action wins, and the tab stays reachable
// by mouse and Ctrl+Tab.
namespace MnemonicClash {

void buttonWins(QAbstractButton* button, QWidget* tabs);

} // namespace MnemonicClash
