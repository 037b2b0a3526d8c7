#include "Opener.h"

#include <QDialog>

namespace {
std::unique_ptr<Opener>& current() {
    static std::unique_ptr<Opener> opener = std::make_unique<Opener>();
    return opener;
}
} // namespace

int Opener::exec(QDialog& dialog) {
    return dialog.exec();
}

void Opener::show(QWidget& window) {
    window.show();
}

Opener& Opener::instance() {
    return *current();
}

std::unique_ptr<Opener> Opener::install(std::unique_ptr<Opener> opener) {
    std::swap(current(), opener);
    return opener;
}
