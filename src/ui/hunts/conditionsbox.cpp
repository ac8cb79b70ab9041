/*
 * Builds a form of number, choice and text boxes, fills it from a journal::Conditions and reads it
 * back with checks. setConditions() remembers what it loaded, both for each number box and as a
 * whole in loaded_. checked() compares the boxes with that memory, so untouched values come back
 * as stored and not as rounded or converted for display. Number texts go through the journal's
 * check functions in the units given at construction, and the first refusal is returned with its
 * box.
 */
#include "ui/hunts/conditionsbox.h"

#include "ui/widgets/buddylabel.h"
#include "ui/widgets/codepagevalidator.h"
#include "ui/widgets/selectonfocus.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace kelvara::ui {

namespace {

using journal::CheckedBox;

// Room for any number a box takes and a few characters more, so that what does not fit is
// refused with the box's message rather than cut off.
constexpr int numberLength = 10;
constexpr int numberWidth = 64;
constexpr int choiceWidth = 104;

// Selects the text, adding it to the list when the list does not hold it (a value stored by
// another program), so that nothing loaded is shown as empty.
void selectText(QComboBox* box, const QString& text) {
    // An added text stays in the list, so later loads find it and do not add it twice.
    if (box->findText(text) < 0)
        box->addItem(text);
    box->setCurrentIndex(box->findText(text));
}

// The box's text of a stored value; empty for none.
template <typename Unit>
QString boxText(const std::optional<double>& stored, QString (*shown)(double, Unit), Unit unit) {
    return stored ? shown(*stored, unit) : QString();
}

} // namespace

ConditionsBox::ConditionsBox(const journal::ConditionUnits& units, const store::CodePage& codePage,
                             QWidget* parent)
    : QGroupBox(QStringLiteral("Conditions"), parent), units_(units), codePage_(codePage),
      grid_(new QGridLayout(this)) {
    setObjectName(QStringLiteral("grpconditions"));
    grid_->setContentsMargins(8, 4, 8, 6);
    grid_->setVerticalSpacing(4);
    // The grid holds three pairs of a caption and a box side by side, so the column arguments are
    // 0, 2 and 4, each box going one column to the right of its caption.
    temp_ = numberBox("txttemp", journal::suffixOf(units.temperature), 0, 0, "&Temperature");
    windspeed_ = numberBox("txtwindspeed", journal::suffixOf(units.wind), 0, 2, "&Wind");
    pressure_ = numberBox("txtpressure", journal::suffixOf(units.pressure), 0, 4, "P&ressure");
    // Only the edit is kept: humidity has no unit to convert, so checked() reads its text directly
    // and needs no loaded value.
    humidity_ = numberBox("txthumidity", QStringLiteral("%"), 1, 0, "Humidit&y").edit;
    gusts_ = numberBox("txtgusts", journal::suffixOf(units.wind), 1, 2, "G&usts");
    ptrend_ = choiceBox("cboptrend", 1, 4, "Tre&nd");
    // The blank first entry stands for a trend that is not recorded. The other entries show the
    // trend's name and carry its code as data, and the code is what setConditions() looks up and
    // checked() returns.
    ptrend_->addItem(QString(), QString());
    for (const journal::PressureTrend& trend : journal::pressureTrends())
        ptrend_->addItem(trend.name, trend.code);
    sky_ = choiceBox("cbosky", 2, 0, "S&ky");
    sky_->addItems(QStringList{QString()} + journal::skyChoices());
    windfrom_ = choiceBox("cbowindfrom", 2, 2, "&From");
    windfrom_->addItems(QStringList{QString()} + journal::windPoints());
    precip_ = choiceBox("cboprecip", 2, 4, "Prec&ipitation");
    precip_->setEditable(true);
    // Without this, pressing Enter in the editable box would add the typed text to its list.
    precip_->setInsertPolicy(QComboBox::NoInsert);
    precip_->addItems(QStringList{QString()} + journal::precipitationChoices());
    precip_->lineEdit()->setMaxLength(12);
    precip_->lineEdit()->setValidator(new CodePageValidator(codePage_, precip_));
    scent_ = textBox("txtscent", 30, 3, "Sc&ent");
    // The notes are a memo: no length of their own.
    notes_ = textBox("txtcondnotes", 32767, 4, "N&otes");
    // Column 6 lies to the right of the three pairs and takes the spare width, so the pairs stay
    // together at the left. The text boxes reach into it and grow with the form.
    grid_->setColumnStretch(6, 1);
}

// The span counts from the box's own column, the one after the caption, and not from the
// caption's.
void ConditionsBox::addRow(const QString& caption, QWidget* box, int row, int column, int span) {
    grid_->addWidget(wholeLabel(caption, box, this), row, column);
    grid_->addWidget(box, row, column + 1, 1, span);
}

// The edit and its unit label share a plain widget, so they fill a single grid cell. The caption
// is tied to the edit itself, not to that widget. The returned box has an empty loaded text and no
// loaded value, so left empty before the first load it yields no value.
ConditionsBox::NumberBox ConditionsBox::numberBox(const QString& name, const QString& suffix,
                                                  int row, int column, const QString& caption) {
    auto* field = new QWidget(this);
    NumberBox made;
    made.edit = new QLineEdit(field);
    made.edit->setObjectName(name);
    made.edit->setMaxLength(numberLength);
    made.edit->setFixedWidth(numberWidth);
    made.edit->setAlignment(Qt::AlignRight);
    selectAllOnFocus(made.edit);
    auto* line = new QHBoxLayout(field);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(made.edit);
    line->addWidget(new QLabel(suffix, field));
    line->addStretch();
    grid_->addWidget(wholeLabel(caption, made.edit, this), row, column);
    grid_->addWidget(field, row, column + 1);
    return made;
}

QComboBox* ConditionsBox::choiceBox(const QString& name, int row, int column,
                                    const QString& caption) {
    auto* box = new QComboBox(this);
    box->setObjectName(name);
    box->setFixedWidth(choiceWidth);
    addRow(caption, box, row, column);
    return box;
}

QLineEdit* ConditionsBox::textBox(const QString& name, int length, int row,
                                  const QString& caption) {
    auto* box = new QLineEdit(this);
    box->setObjectName(name);
    box->setMaxLength(length);
    box->setValidator(new CodePageValidator(codePage_, box));
    selectAllOnFocus(box);
    // Starting at column 1, a span of 6 covers columns 1 to 6, the full width beside the caption.
    addRow(caption, box, row, 0, 6);
    return box;
}

// The text is remembered exactly as it was made for display, since kept() later compares the box
// with it to tell whether the number was changed.
void ConditionsBox::load(NumberBox& box, const std::optional<double>& value, const QString& text) {
    box.loadedValue = value;
    box.loadedText = text;
    box.edit->setText(text);
}

void ConditionsBox::setConditions(const journal::Conditions& conditions) {
    // The whole record is kept because checked() returns the notes from it while their box is
    // unedited.
    loaded_ = conditions;
    load(temp_, conditions.temp,
         boxText(conditions.temp, journal::temperatureBoxText, units_.temperature));
    load(windspeed_, conditions.windspeed,
         boxText(conditions.windspeed, journal::windBoxText, units_.wind));
    load(gusts_, conditions.gusts, boxText(conditions.gusts, journal::windBoxText, units_.wind));
    load(pressure_, conditions.pressure,
         boxText(conditions.pressure, journal::pressureBoxText, units_.pressure));
    humidity_->setText(conditions.humidity ? QString::number(*conditions.humidity) : QString());
    selectText(windfrom_, conditions.windfrom);
    const int trend = ptrend_->findData(conditions.ptrend);
    // A code missing from the list is added with itself as the name, so it is shown and checked()
    // returns it unchanged.
    if (trend < 0)
        ptrend_->addItem(conditions.ptrend, conditions.ptrend);
    ptrend_->setCurrentIndex(ptrend_->findData(conditions.ptrend));
    selectText(sky_, conditions.sky);
    precip_->setCurrentText(conditions.precip);
    scent_->setText(conditions.scent);
    // setText() clears the edit's modified flag, and checked() relies on that to tell loaded notes
    // from typed ones.
    notes_->setText(conditions.notes);
}

// The loaded value while the box shows what it was loaded with, else the checked one.
std::optional<double> ConditionsBox::kept(const NumberBox& box,
                                          const CheckedBox<double>& checked) const {
    // The text decides, not whether the box was touched. If a stored 12.34 is shown as "12", the
    // result is 12.34 while the box reads "12", even after typing something else and going back,
    // and the checked number for other text.
    return box.edit->text() == box.loadedText ? box.loadedValue : checked.value;
}

// Checks the number boxes in their order on the form, filling made; returns the first refusal.
QString ConditionsBox::checkNumbers(journal::Conditions& made, QWidget*& refusing) const {
    const CheckedBox<double> temp =
        journal::checkTemperature(temp_.edit->text(), units_.temperature);
    const CheckedBox<double> wind = journal::checkWindSpeed(windspeed_.edit->text(), units_.wind);
    const CheckedBox<double> pressure =
        journal::checkPressure(pressure_.edit->text(), units_.pressure);
    const CheckedBox<int> humidity = journal::checkHumidity(humidity_->text());
    made.temp = kept(temp_, temp);
    made.windspeed = kept(windspeed_, wind);
    made.pressure = kept(pressure_, pressure);
    made.humidity = humidity.value;
    // Gusts come after the wind speed because they are checked against it, and the speed used is
    // the kept one in made, not the number reread from the box's text.
    const CheckedBox<double> gusts =
        journal::checkGusts(gusts_.edit->text(), units_.wind, made.windspeed);
    made.gusts = kept(gusts_, gusts);
    // The messages are looked at apart from kept(), so a number that was loaded and not edited is
    // still refused when its check refuses the text. The array's order decides which refusal is
    // reported when there are several.
    const std::pair<QWidget*, QString> refusals[] = {{temp_.edit, temp.message},
                                                     {windspeed_.edit, wind.message},
                                                     {pressure_.edit, pressure.message},
                                                     {humidity_, humidity.message},
                                                     {gusts_.edit, gusts.message}};
    for (const auto& [box, message] : refusals)
        if (!message.isEmpty()) {
            refusing = box;
            return message;
        }
    return {};
}

// The conditions are filled in even when a box refuses, so a caller must see that message is empty
// before using them. box stays null when nothing is refused.
ConditionsBox::Checked ConditionsBox::checked() const {
    Checked result;
    result.message = checkNumbers(result.conditions, result.box);
    journal::Conditions& made = result.conditions;
    made.windfrom = windfrom_->currentText();
    // Takes the code stored with the entry, since the visible text is only the trend's name.
    made.ptrend = ptrend_->currentData().toString();
    made.sky = sky_->currentText();
    made.precip = precip_->currentText().trimmed();
    made.scent = scent_->text().trimmed();
    // A note stored with line breaks, which a one-line box does not show, is kept whole while it
    // is not edited.
    made.notes = notes_->isModified() ? notes_->text().trimmed() : loaded_.notes;
    return result;
}

} // namespace kelvara::ui
