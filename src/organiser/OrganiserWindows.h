#pragma once

namespace OrganiserWindows {

// Makes the organiser's windows known to the window registry.
void registerAll();

} // namespace OrganiserWindows
