#pragma once

#include "MemoRecords.h"

#include <QDialog>

class QPlainTextEdit;

// The long note of one record. It writes the note itself when its target can; an editor that writes the
// record with its own OK sets the text before showing the window and reads it afterwards (the property
// "text", so callers need not know this class).
class Memo_Form : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
public:
    Memo_Form(MemoTarget target, QWidget* parent = nullptr);
    ~Memo_Form() override;

    QString text() const;
    void setText(const QString& text);

protected:
    void reject() override;

private:
    void okClicked();
    void clearClicked();
    void stampClicked();

    MemoTarget m_target;
    QPlainTextEdit* me_t_notiz;
};
