#pragma once

// Makes the administration windows known to the window registry.
namespace AdminWindows {
void registerAll();
}
