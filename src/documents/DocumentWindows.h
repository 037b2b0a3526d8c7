#pragma once

// Registers the document editor and the memo window under their class names.
namespace DocumentWindows {

void registerAll();

} // namespace DocumentWindows
