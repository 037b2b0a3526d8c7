#pragma once

#include <QStringList>
#include <optional>

// The program's few options. Both steps run before anything looks at a data file; a value means: end the
// program now with this exit code.
namespace CommandLine {

// "--help" and "--version" answer from the raw arguments, before the window system is started.
std::optional<int> answer(int argc, char* argv[]);

// After Qt has taken out its own options: any argument left is an error, shown with the usage text.
std::optional<int> refuseUnknown(const QStringList& arguments);

} // namespace CommandLine
