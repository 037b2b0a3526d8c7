// The company graphic: the stored file, choosing another, the preview and the print-position window.
#include "Optionen_Form.h"

#include "Database.h"
#include "Dialogs.h"
#include "ErrorRule.h"
#include "HeaderGraphic.h"
#include "Messages.h"
#include "Opener.h"
#include "OptionsStore.h"
#include "Session.h"
#include "WindowRegistry.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>

void Optionen_Form::showStoredGraphic(const QString& path) {
    if (path.isEmpty()) {
        clearPicture();
        return;
    }
    if (showPicture(path)) {
        icon_suchen->setText(path);
        return;
    }
    // Moved, deleted or damaged: the user learns of it here rather than at the next print, and the stored
    // path goes at once.
    icon_suchen->clear();
    clearPicture();
    Messages::instance().show(this, HeaderGraphic::lostMessage(path), Messages::Icon::Information);
    OptionsStore::write(Session::data().db(), {{QStringLiteral("o_grafik_datei"), QString()}});
}

void Optionen_Form::chooseGraphic() {
    ErrorRule::run(this, [this] {
        const QString path = Dialogs::instance().openFile(this, HeaderGraphic::dialogTitle, QString(),
                                                          HeaderGraphic::dialogFilter);
        if (path.isEmpty())
            return; // cancelled: the graphic chosen before stays
        if (showPicture(path)) {
            icon_suchen->setText(path);
            return;
        }
        Messages::instance().show(this, HeaderGraphic::notAPicture);
        icon_suchen->clear();
        clearPicture();
        o_ch_grafik1->setChecked(false);
        o_ch_grafik2->setChecked(false);
    });
}

bool Optionen_Form::showPicture(const QString& path) {
    if (!QFileInfo(path).isFile())
        return false;
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull())
        return false;
    Image1->setPixmap(QPixmap::fromImage(image));
    showPictureSize();
    return true;
}

void Optionen_Form::clearPicture() {
    Image1->clear();
    showPictureSize();
}

void Optionen_Form::showPictureSize() {
    // Stretched into the box, or at its own size with scroll bars where it is larger.
    const bool original = o_ch_org->isChecked();
    m_previewArea->setWidgetResizable(!original);
    Image1->setScaledContents(!original);
    if (original)
        Image1->adjustSize();
}

void Optionen_Form::followFirstPageGraphic() {
    o_ch_grafik2->setEnabled(o_ch_grafik1->isChecked());
    if (!o_ch_grafik1->isChecked())
        o_ch_grafik2->setChecked(false);
}

void Optionen_Form::positionGraphic() {
    ErrorRule::run(this, [this] {
        OptionsStore::write(
            Session::data().db(),
            {{QStringLiteral("o_kopf_jn"),
              findChild<QCheckBox*>(QStringLiteral("o_ch_firmenkopf"))->isChecked() ? 1 : 0},
             {QStringLiteral("o_anschriftenzeile_jn"),
              findChild<QCheckBox*>(QStringLiteral("o_ch_anschriftenzeile"))->isChecked() ? 1 : 0},
             {QStringLiteral("o_grafik_datei"), icon_suchen->text()}});
        if (std::unique_ptr<QDialog> window = WindowRegistry::create(QStringLiteral("Drucktest_Form"), this))
            Opener::instance().exec(*window);
    });
}
