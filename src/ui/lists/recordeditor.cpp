/*
 * Edits the current record of one table in a modal form. The constructor builds the controls and
 * fills them from the record; after that the typed values live only in the controls until Save
 * writes them through one edit. Controls that a list does not use stay null, and loading and
 * writing skip a field by testing its pointer. The form notes no record number, so the table must
 * stay on the same record while it is open. Save and Delete leave through finish(), other ways out
 * through reject(), which also removes a record that was appended for this form.
 */
#include "ui/lists/recordeditor.h"

#include "data/appvars.h"
#include "data/clock.h"
#include "data/database.h"
#include "data/schema.h"
#include "journal/deletetexts.h"
#include "journal/grouplist.h"
#include "journal/locationfix.h"
#include "journal/newrecord.h"
#include "journal/referencerules.h"
#include "journal/westlongitude.h"
#include "store/recordedit.h"
#include "store/storeerror.h"
#include "store/table.h"
#include "ui/base/appcontext.h"
#include "ui/base/prompts.h"
#include "ui/widgets/buddylabel.h"
#include "ui/widgets/codepagevalidator.h"
#include "ui/widgets/editordetailsbox.h"
#include "ui/widgets/windowplacement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QTimer>

namespace kelvara::ui {

namespace {

constexpr int addMode = 1;
constexpr int detailsWidth = 420;
constexpr int detailsHeight = 150;

// Up to four integer digits and six decimals, with a minus sign (the mask 9999.999999).
QValidator* coordinateValidator(QObject* parent) {
    return new QRegularExpressionValidator(QRegularExpression(R"(-?\d{0,4}(\.\d{0,6})?)"), parent);
}

// The name must match exactly. An unknown field gives 0, which as a maximum length would let
// nothing be typed.
int fieldWidth(const QString& table, const QString& field) {
    for (const auto& def : data::schemaOf(table).fields)
        if (def.name == field)
            return def.length;
    return 0;
}

} // namespace

// table_ is looked up through member_, so member_ has to stay declared before it in the class. The
// controls must exist before loadRecord() fills them and before refresh() may disable Delete.
RecordEditor::RecordEditor(AppContext& context, ListKind kind, int action, QWidget* parent)
    : QDialog(parent), context_(context), member_(editorMember(kind)),
      table_(context.db.table(member_.table)), newrecord_(action == addMode) {
    setObjectName(member_.window);
    setWindowTitle(newrecord_ ? member_.addCaption : member_.editCaption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    buildControls();
    loadRecord();
    refresh();
    centreOnScreen(this);
}

// The result of exec() is not enough, because Saved and Deleted both close with accept(); the
// caller gets the stored outcome instead.
RecordEditor::Outcome RecordEditor::open(AppContext& context, ListKind kind, int action,
                                         QWidget* parent) {
    RecordEditor editor(context, kind, action, parent);
    editor.exec();
    return editor.outcome();
}

QLineEdit* RecordEditor::textBox(const QString& name, int width) {
    auto* box = new QLineEdit(this);
    box->setObjectName(name);
    // The limit is the width passed in, so the box takes no more characters than that.
    box->setMaxLength(width);
    box->setValidator(new CodePageValidator(codePageOf(table_), box));
    // Caps only the visible width: a field of 60 characters gets a box 40 wide and scrolls, while
    // one of 10 gets a box 10 wide.
    const int shown = std::min(width, 40);
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QString(shown, QLatin1Char('n'))) + 12);
    return box;
}

void RecordEditor::buildControls() {
    auto* layout = new QGridLayout(this);
    // A label takes row and the control beside it takes row++, so an optional line that is left
    // out leaves no gap.
    int row = 0;

    cbogroup = new QComboBox(this);
    cbogroup->setObjectName("cbogroup");
    cbogroup->setEditable(true);
    // Keeps Qt from adding the typed text on Enter by itself; addTypedGroup() decides what becomes
    // an entry.
    cbogroup->setInsertPolicy(QComboBox::NoInsert);
    cbogroup->lineEdit()->setMaxLength(data::groupWidth);
    cbogroup->lineEdit()->setValidator(new CodePageValidator(codePageOf(table_), cbogroup));
    // No completion: a typed group that begins an existing one stays as typed.
    cbogroup->setCompleter(nullptr);
    cbogroup->setFixedWidth(
        cbogroup->fontMetrics().horizontalAdvance(QString(data::groupWidth, QLatin1Char('n'))) +
        40);
    // Fires on Enter and when the box loses focus.
    connect(cbogroup->lineEdit(), &QLineEdit::editingFinished, this, &RecordEditor::addTypedGroup);
    layout->addWidget(label("Group", cbogroup, this), row, 0);
    layout->addWidget(cbogroup, row++, 1, Qt::AlignLeft);

    txtname = textBox("txtname", member_.nameWidth);
    // The filter sets the selection when the box gains focus, see eventFilter().
    txtname->installEventFilter(this);
    layout->addWidget(label("Name", txtname, this), row, 0);
    layout->addWidget(txtname, row++, 1, Qt::AlignLeft);

    if (member_.hasSerial) {
        txtserialnbr = textBox("txtserialnbr", fieldWidth(member_.table, "serialnbr"));
        layout->addWidget(label("Serial #", txtserialnbr, this), row, 0);
        layout->addWidget(txtserialnbr, row++, 1, Qt::AlignLeft);
    }
    // Both boxes are created together, so the other methods test just one of the two pointers.
    if (member_.hasGps) {
        txtngps = new QLineEdit(this);
        txtwgps = new QLineEdit(this);
        auto* gps = new QHBoxLayout;
        for (auto [box, name, caption] :
             {std::tuple{txtngps, "txtngps", "N"}, std::tuple{txtwgps, "txtwgps", "W"}}) {
            box->setObjectName(name);
            box->setValidator(coordinateValidator(box));
            box->setAlignment(Qt::AlignRight);
            box->setFixedWidth(box->fontMetrics().horizontalAdvance("-0000.0000000") + 12);
            gps->addWidget(label(caption, box, this));
            gps->addWidget(box);
            box->setAccessibleName(QStringLiteral("GPS ") + caption);
            box->setStatusTip(journal::gpsStatusTip());
        }
        auto* hint = new QLabel(journal::westSouthHint(), this);
        hint->setObjectName("lblgpshint");
        gps->addWidget(hint);
        gps->addStretch();
        layout->addWidget(new QLabel("GPS", this), row, 0);
        layout->addLayout(gps, row++, 1);
    }
    if (member_.hasDefault) {
        chkdefault = new QCheckBox("Set as Default", this);
        chkdefault->setObjectName("chkdefault");
        chkdefault->installEventFilter(this);
        layout->addWidget(chkdefault, row++, 1);
    }

    edtdetails = new EditorDetailsBox(codePageOf(table_), this);
    edtdetails->setObjectName("edtdetails");
    edtdetails->setFixedSize(detailsWidth, detailsHeight);
    layout->addWidget(label(member_.detailsCaption, edtdetails, this), row, 0, Qt::AlignTop);
    layout->addWidget(edtdetails, row++, 1);

    cmdsave = new QPushButton("&Save", this);
    cmdsave->setObjectName("cmdsave");
    cmddelete = new QPushButton("&Delete", this);
    cmddelete->setObjectName("cmddelete");
    // The window's cancel button: invisible, reached by Esc and its access key.
    cmdcancel = new QPushButton("&Cancel", this);
    cmdcancel->setObjectName("cmdcancel");
    cmdcancel->hide();
    // The access key of a hidden button does not fire in Qt, hence the separate shortcut. Esc does
    // not need the button: QDialog calls reject() for it.
    connect(new QShortcut(QKeySequence(Qt::ALT | Qt::Key_C), this), &QShortcut::activated,
            cmdcancel, &QPushButton::click);
    // Otherwise Enter in a text box would press one of these buttons.
    for (QPushButton* button : {cmdsave, cmddelete, cmdcancel})
        button->setAutoDefault(false);
    connect(cmdsave, &QPushButton::clicked, this, &RecordEditor::save);
    connect(cmddelete, &QPushButton::clicked, this, &RecordEditor::deleteRecord);
    connect(cmdcancel, &QPushButton::clicked, this, &RecordEditor::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdsave);
    buttons->addWidget(cmddelete);
    buttons->addStretch();
    layout->addLayout(buttons, row, 0, 1, 2);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void RecordEditor::loadRecord() {
    // The entries go in before the text is set: adding the first items to an empty combo box
    // selects entry 0, which would replace the record's own group.
    cbogroup->addItems(journal::distinctGroups(table_));
    cbogroup->setCurrentText(table_.text("id"));
    txtname->setText(table_.text("name"));
    edtdetails->setPlainText(table_.text("details"));
    if (chkdefault)
        chkdefault->setChecked(table_.logical("setdefault"));
    if (txtngps) {
        // Six decimals, as the validator allows: 44.9 is shown as "44.900000".
        txtngps->setText(QString::number(table_.number("ngps"), 'f', 6));
        txtwgps->setText(QString::number(table_.number("wgps"), 'f', 6));
        // Kept in the same format that askWest() uses for its comparison.
        loadedWest_ = txtwgps->text();
    }
    if (txtserialnbr)
        txtserialnbr->setText(table_.text("serialnbr"));
}

// A group typed that the list does not hold yet becomes a new entry, selected.
void RecordEditor::addTypedGroup() {
    const QString typed = cbogroup->currentText();
    // A blank group is allowed in the record but does not become an entry.
    if (typed.trimmed().isEmpty())
        return;
    QStringList entries;
    for (int i = 0; i < cbogroup->count(); ++i)
        entries.append(cbogroup->itemText(i));
    if (journal::containsGroup(entries, typed))
        return;
    cbogroup->addItem(typed);
    cbogroup->setCurrentIndex(cbogroup->count() - 1);
}

void RecordEditor::save() {
    // Alt+S presses Save without taking the focus from the group box, so editingFinished may not
    // have fired yet. A second call is harmless, because a group already in the list is left
    // alone.
    addTypedGroup();
    // Comes before writeRecord(), since a Yes changes the text of the W box that is about to be
    // written.
    askWest();
    try {
        writeRecord();
    } catch (const store::StoreError& error) {
        // On a failure the editor stays open with the typed values, so the user can try again or
        // cancel.
        enableit(false);
        prompts().notice(this, context_.vars.winmsgname, error.message());
        enableit(true);
        return;
    }
    finish(Outcome::Saved);
}

// A positive W typed where the hunter likely lives west of Greenwich.
void RecordEditor::askWest() {
    if (!txtwgps)
        return;
    const double west = txtwgps->text().toDouble();
    // The value is compared as text with six decimals, so retyping a loaded "93.500000" as "93.5"
    // is no change. The database is consulted last, only for a changed positive value.
    if (west <= 0 || QString::number(west, 'f', 6) == loadedWest_ ||
        !journal::hunterLikelyWest(context_.db))
        return;
    enableit(false);
    const bool yes = prompts().ask(this, context_.vars.winmsgname, journal::westQuestion(1, west));
    enableit(true);
    // A typed 93.265 becomes "-93.265000" on Yes. On No it is saved as typed.
    if (yes)
        txtwgps->setText(QString::number(-west, 'f', 6));
}

void RecordEditor::writeRecord() {
    // The edit belongs to the record current at this moment; the fields are gathered on it and
    // written by the one commit() below.
    store::RecordEdit edit = store::RecordEdit::current(table_);
    edit.replace("id", cbogroup->currentText())
        .replace("name", txtname->text())
        .replace("details", edtdetails->toPlainText());
    if (txtngps)
        journal::replaceFix(edit, txtngps->text().toDouble(), txtwgps->text().toDouble());
    if (txtserialnbr)
        edit.replace("serialnbr", txtserialnbr->text());
    // Set at each save, so an edited record carries the day of its last save, not of its creation.
    if (member_.stampsDate)
        edit.replace("date", data::Clock::today());
    if (chkdefault)
        edit.replace("setdefault", chkdefault->isChecked());
    edit.commit();
    // Runs after the commit, when this record already holds the flag. Unticking the box touches
    // this record only, so the list may then have no default.
    if (chkdefault && chkdefault->isChecked())
        journal::clearOtherDefaults(table_);
    // Saved means on disk: a power cut after the window closes keeps the record.
    table_.flush();
}

void RecordEditor::deleteRecord() {
    const QString& title = context_.vars.winmsgname;
    enableit(false);
    try {
        // Checked before the question and regardless of mconfirmdelete, so turning confirmation
        // off does not skip it. After a refusal the editor stays open.
        if (usedByHunt()) {
            prompts().notice(this, title, member_.refusalText);
            enableit(true);
            return;
        }
        if (context_.vars.mconfirmdelete &&
            !prompts().ask(this, title, journal::withRecallHint(member_.confirmText))) {
            enableit(true);
            return;
        }
        table_.deleteRecord();
        table_.flush();
    } catch (const store::StoreError& error) {
        prompts().notice(this, title, error.message());
        enableit(true);
        return;
    }
    enableit(true);
    // Leaves through accept() and so past reject(), which in add mode would try to discard the
    // record that has just been deleted.
    finish(Outcome::Deleted);
}

bool RecordEditor::usedByHunt() {
    // Order 0 means that hunts has no order to look this list's keys up by, so there is nothing to
    // check.
    if (member_.huntsOrder == 0)
        return false;
    return journal::usedByLiveHunt(context_.db.table("hunts"), member_.huntsOrder,
                                   table_.text("rkey"));
}

void RecordEditor::reject() {
    // The record was appended before the editor opened, so leaving without saving has to take it
    // out again. If that fails, the message is shown and the window still closes.
    if (newrecord_) {
        try {
            journal::discardNewRecord(table_);
        } catch (const store::StoreError& error) {
            prompts().notice(this, context_.vars.winmsgname, error.message());
        }
    }
    outcome_ = Outcome::Cancelled;
    QDialog::reject();
}

void RecordEditor::finish(Outcome outcome) {
    outcome_ = outcome;
    QDialog::accept();
}

void RecordEditor::enableit(bool on) {
    for (QPushButton* button : {cmdsave, cmddelete, cmdcancel})
        button->setEnabled(on);
    setEnabled(on);
    // Has to come last: the loop above has just enabled Delete, also for the sentinel row.
    refresh();
}

// The sentinel row can never be deleted.
void RecordEditor::refresh() {
    // Lists without a sentinel skip the test, and the key is read only when a record is current.
    // The method only ever disables Delete.
    if (!member_.sentinel.isEmpty() && table_.recNo() > 0 &&
        table_.text("rkey") == member_.sentinel)
        cmddelete->setEnabled(false);
}

bool RecordEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == chkdefault && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter ticks or unticks the box and moves on to the next control; returning true ends the
        // key's handling here.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            chkdefault->toggle();
            focusNextChild();
            return true;
        }
    }
    if (watched == txtname && event->type() == QEvent::FocusIn) {
        // The filter sees the event before the box does, and Qt selects the text when focus
        // arrives by Tab. The zero timer runs after that, so the member's setting wins.
        QTimer::singleShot(0, txtname, [this] {
            if (member_.selectNameOnEntry)
                txtname->selectAll();
            else
                txtname->deselect();
        });
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace kelvara::ui
