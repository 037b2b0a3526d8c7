#pragma once

#include <QDialog>

// A modal window that shows a text and closes with "OK": help and information windows.
class TextWindow : public QDialog {
    Q_OBJECT
public:
    TextWindow(const QString& className, const QString& title, const QString& text,
               QWidget* parent = nullptr);
};
