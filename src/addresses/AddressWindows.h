#pragma once

// Makes Adressen_Form and PLZORT_Form known to the window registry.
namespace AddressWindows {
void registerAll();
}
