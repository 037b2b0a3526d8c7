#pragma once

// Makes the settings window known to the window registry.
namespace PrintingWindows {
void registerAll();
}
