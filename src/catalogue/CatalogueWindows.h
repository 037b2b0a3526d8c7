#pragma once

// Registers the catalogue windows: each under its main-window name and its document-editor name.
namespace CatalogueWindows {

void registerAll();

} // namespace CatalogueWindows
