#pragma once

// Makes the windows the main window opens from its own controls known to the window registry.
namespace MainWindowWindows {

void registerAll();

} // namespace MainWindowWindows
