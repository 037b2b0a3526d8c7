#pragma once

class QWidget;

// Names every entry control of a window for screen readers and other assistive tools with the text of the
// label that stands for it: a label's buddy, or the field of a form row. Labels of form rows whose field is a
// row of several controls get the first entry control as their buddy, so that their access key reaches it.
// Controls that already carry a name keep it. Called once at the end of a window's construction.
namespace AccessibleNames {

void fromLabels(QWidget* window);

} // namespace AccessibleNames
