#pragma once

// The messages of a benchmark run: a message box would wait for a click that never comes, so every message is
// collected and fails the run.

#include "BenchSupport.h"
#include "Messages.h"

#include <QStringList>

#include <string>

namespace bench {

class CollectingMessages : public Messages {
public:
    void show(QWidget*, const QString& text, Icon, const QString&) override { texts << text; }
    bool ask(QWidget*, const QString& text, Icon, const QString&) override {
        texts << text;
        return false;
    }

    void expectNone(const char* step) const {
        if (!texts.isEmpty())
            throw Failure(std::string(step) + ": the window reported \"" + texts.join(" | ").toStdString() +
                          "\"");
    }

    QStringList texts;
};

} // namespace bench
