#include "AppointmentLink.h"

#include "Modul.h"

namespace AppointmentLink {

using namespace Modul;

namespace {

void clearCopiedTexts() {
    for (QString* text :
         {&g_v_name, &g_v_strasse, &g_v_ort, &g_v_telefon, &g_v_ansprechpartner, &g_v_firma_privat})
        text->clear();
}

} // namespace

QString makeCaption() {
    return QStringLiteral("Verknüpfung mit Adresse herstellen");
}

QString releaseCaption() {
    return QStringLiteral("Verknüpfung mit Adresse lösen");
}

QString fromAddress() {
    return QStringLiteral("adresse-->termin");
}

QString choosing() {
    return QStringLiteral("termin-->adresse-->termin");
}

QString cancelled() {
    return QStringLiteral("db_termine_abbruch");
}

Button opening(bool existing, qint64 linkedAddress) {
    Button button{existing && linkedAddress != 0 ? releaseCaption() : makeCaption(), true};
    g_verknuepfung = button.caption;
    if (g_terminweg == choosing()) {
        button.caption = releaseCaption();
    } else if (g_terminweg == fromAddress()) {
        button.caption = releaseCaption();
        button.enabled = false;
    }
    return button;
}

bool showsChosenAddress() {
    return g_verknuepfung != releaseCaption() || g_terminweg == choosing();
}

void startChoosing(qint64 appointment, qint64 linkedAddress) {
    g_terminweg = choosing();
    g_verknuepfung = makeCaption();
    g_terminnummer = QString::number(appointment);
    if (!g_satznummer.isEmpty())
        g_satznummer = QString::number(linkedAddress);
}

void release() {
    g_verknuepfung = makeCaption();
    g_adressnummer.clear();
}

qint64 addressToStore() {
    return g_adressnummer.isEmpty() ? 0 : g_adressnummer.toLongLong();
}

void afterSave(const QString& openedRoute) {
    g_terminweg.clear();
    clearCopiedTexts();
    g_aufruf = QStringLiteral("termine");
    if (openedRoute == fromAddress() && g_verknuepfung == makeCaption() && !g_adressnummer.isEmpty()) {
        g_verknuepfung.clear();
        g_adressnummer.clear();
        return;
    }
    g_terminnummer.clear();
    g_verknuepfung.clear();
    g_adressnummer.clear();
}

void afterCancel(const QString& openedRoute) {
    g_verknuepfung = openedRoute == fromAddress() ? cancelled() : QString();
    g_terminweg.clear();
    g_adressnummer.clear();
    clearCopiedTexts();
    g_aufruf = QStringLiteral("termine");
    g_terminnummer.clear();
}

} // namespace AppointmentLink
