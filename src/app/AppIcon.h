#pragma once

#include <QIcon>

// The program's icon in every size rendered at build time, for its windows and the task bar.
QIcon appIcon();
