#pragma once

#include "ui/lists/editormembers.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace kelvara::store {
class Table;
}

namespace kelvara::ui {

struct AppContext;
class EditorDetailsBox;

// The record editor of one list (editlocation, editstyle, ... editnote), configured by its
// member. It works on the current record of its table: action 1 is add mode (the caller has just
// appended the record with its new key), any other value edit mode. When it returns:
// - the table's current record is still the record it worked on;
// - after Save the record holds the entered values; a ticked "Set as Default" has cleared the flag
//   on every other record;
// - after Cancel, Esc or the close box a record added in add mode is deleted, an edited one is
//   unchanged;
// - after Delete the record is deleted (and still current);
// - the hunts table has the current record and order it had before.
class RecordEditor : public QDialog {
    Q_OBJECT
public:
    enum class Outcome { Saved, Cancelled, Deleted };

    RecordEditor(AppContext& context, ListKind kind, int action, QWidget* parent = nullptr);

    // Opens the editor modally and returns when it has closed.
    static Outcome open(AppContext& context, ListKind kind, int action, QWidget* parent = nullptr);

    void enableit(bool on);
    Outcome outcome() const { return outcome_; }
    bool newrecord() const { return newrecord_; }

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void loadRecord();
    void addTypedGroup();
    void save();
    void writeRecord();
    void askWest();
    void deleteRecord();
    bool usedByHunt();
    void refresh();
    void finish(Outcome outcome);
    QLineEdit* textBox(const QString& name, int width);

    AppContext& context_;
    const EditorMember& member_;
    store::Table& table_;
    bool newrecord_;
    Outcome outcome_ = Outcome::Cancelled;

    QComboBox* cbogroup;
    QLineEdit* txtname;
    QCheckBox* chkdefault = nullptr;
    QLineEdit* txtngps = nullptr;
    QLineEdit* txtwgps = nullptr;
    // The W as it was loaded: only a changed positive W is questioned.
    QString loadedWest_;
    QLineEdit* txtserialnbr = nullptr;
    EditorDetailsBox* edtdetails;
    QPushButton* cmdsave;
    QPushButton* cmddelete;
    QPushButton* cmdcancel;
};

} // namespace kelvara::ui
