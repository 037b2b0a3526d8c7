#pragma once

#include <QString>
#include <memory>

class QWidget;

// Every message box and yes/no question goes through here, so tests can answer them.
class Messages {
public:
    enum class Icon { None, Information, Warning, Critical, Question };

    virtual ~Messages() = default;
    virtual void show(QWidget* parent, const QString& text, Icon icon = Icon::None,
                      const QString& title = {}) = 0;
    // True for "Ja".
    virtual bool ask(QWidget* parent, const QString& text, Icon icon = Icon::Question,
                     const QString& title = {}) = 0;

    static Messages& instance();
    // Replaces the service (tests install a recording one); returns the previous one.
    static std::unique_ptr<Messages> install(std::unique_ptr<Messages> messages);
};

// The real message boxes.
class BoxMessages : public Messages {
public:
    void show(QWidget* parent, const QString& text, Icon icon, const QString& title) override;
    bool ask(QWidget* parent, const QString& text, Icon icon, const QString& title) override;
};

// Writes every message to the error output and answers every question with "Nein": for runs with nobody at
// the screen (start-up benchmarks, tests that start the whole program), which a message box would stop.
class StreamMessages : public Messages {
public:
    void show(QWidget* parent, const QString& text, Icon icon, const QString& title) override;
    bool ask(QWidget* parent, const QString& text, Icon icon, const QString& title) override;
};
