#pragma once

#include <optional>

// "belvorn --pdf KIND NUMBER FILE [--mahnung 1|2] [--benutzer NAME]": a stored quote, order or invoice (or
// a reminder for it) written as a PDF file, as the print window composes it, without any window. The
// password is read from the standard input. Nothing in the data file changes.
namespace PdfCommand {

// The exit status when the arguments ask for a PDF, after writing it or reporting on the error output why
// not; nothing when they do not ask for one.
std::optional<int> run(int argc, char* argv[]);

} // namespace PdfCommand
