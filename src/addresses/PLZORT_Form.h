#pragma once

#include "PostalCodeStore.h"

#include <QDialog>

class LazyTableModel;
class QFrame;
class QLineEdit;
class QPushButton;
class QTableView;

// Looks up town, postal code or area code, hands them to the address editor beneath it and maintains the
// directory.
class PLZORT_Form : public QDialog {
    Q_OBJECT
public:
    // The address editor whose fields ad_ort, ad_plz and the phone boxes receive the chosen entry.
    explicit PLZORT_Form(QWidget* addressEditor);
    ~PLZORT_Form() override;

private:
    enum class Edit { None, New, Change, Delete, Copy };

    void search(QLineEdit* box, PostalCodeStore::SearchBy by);
    void requery(const ListSql& list);
    void takeOver();
    void leave();
    void startEdit(Edit mode);
    void finishEdit();
    void cancelEdit();
    void showEditFrame(bool editing);
    QVariant current(const QString& field) const;
    void positionOn(const QString& number);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

    QWidget* m_editor;
    LazyTableModel* m_model;
    Edit m_edit = Edit::None;
    PostalCodeStore::Entry m_before; // the entry as it was when editing began

    QTableView* DBGrid1;
    QLineEdit* p_t_ort;
    QLineEdit* p_t_plz;
    QLineEdit* p_t_vw;
    QFrame* m_commands;
    QFrame* m_okFrame;
    QFrame* m_editFrame;
    QLineEdit* p_t_ort_edit;
    QLineEdit* p_t_plz_edit;
    QLineEdit* p_t_vw_edit;
};
