#include "ProgramEnd.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QSocketNotifier>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace ProgramEnd {

namespace {
bool endRequested = false;
int status = 0;

// The window system's request to quit (a session manager ending the log-in session) reaches the application
// object as a Quit event; it ends the run the one way too, also while start-up code runs before the loop.
class WindowSystemQuit : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Quit && watched == QCoreApplication::instance() && !endRequested)
            request();
        return false;
    }
};

#ifdef Q_OS_UNIX
// A signal handler may do next to nothing; it wakes the event loop through a socket, which ends the run.
int signalSockets[2] = {-1, -1};

void onTerminationSignal(int) {
    const char wake = 1;
    [[maybe_unused]] const auto written = ::write(signalSockets[1], &wake, 1);
}
#endif
} // namespace

void endOnTerminationSignals() {
    static QPointer<QObject> quitFilter;
    if (!quitFilter) {
        quitFilter = new WindowSystemQuit(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(quitFilter);
    }
#ifdef Q_OS_UNIX
    if (signalSockets[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM, 0, signalSockets) != 0)
        return;
    auto* notifier =
        new QSocketNotifier(signalSockets[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, [] {
        char wake = 0;
        [[maybe_unused]] const auto read = ::read(signalSockets[0], &wake, 1);
        request();
    });
    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int number : {SIGTERM, SIGHUP, SIGINT})
        ::sigaction(number, &action, nullptr);
#endif
}

void request(int exitStatus) {
    endRequested = true;
    status = exitStatus;
    QCoreApplication::exit(exitStatus);
}

int exitStatus() {
    return status;
}

bool requested() {
    return endRequested;
}

void reset() {
    endRequested = false;
    status = 0;
}

} // namespace ProgramEnd
