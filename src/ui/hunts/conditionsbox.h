#pragma once

#include "journal/conditions.h"
#include "journal/conditionunits.h"

#include <QGroupBox>

class QComboBox;
class QGridLayout;
class QLineEdit;

namespace kelvara::store {
class CodePage;
}

namespace kelvara::ui {

// The "Conditions" group of the hunt forms: temperature, wind and gusts, the wind's direction,
// pressure and its trend, sky, precipitation, humidity, scent and notes, typed in the hunter's
// units. A box left empty is "not recorded". A number box whose text is still the one it was
// loaded with keeps the loaded value exactly, so opening and saving a hunt in other units than
// it was entered in changes nothing.
class ConditionsBox : public QGroupBox {
    Q_OBJECT
public:
    // codePage: that of the conditions table, which the text boxes write to.
    ConditionsBox(const journal::ConditionUnits& units, const store::CodePage& codePage,
                  QWidget* parent);

    void setConditions(const journal::Conditions& conditions);

    // The conditions as the boxes hold them, or the message of the first box that refuses its
    // text, with that box.
    struct Checked {
        journal::Conditions conditions;
        QString message;
        QWidget* box = nullptr;
    };
    Checked checked() const;
    const journal::ConditionUnits& units() const { return units_; }

private:
    // A number box and what it showed when the conditions were loaded.
    struct NumberBox {
        QLineEdit* edit = nullptr;
        QString loadedText;
        std::optional<double> loadedValue;
    };
    NumberBox numberBox(const QString& name, const QString& suffix, int row, int column,
                        const QString& caption);
    QComboBox* choiceBox(const QString& name, int row, int column, const QString& caption);
    QLineEdit* textBox(const QString& name, int length, int row, const QString& caption);
    void addRow(const QString& caption, QWidget* box, int row, int column, int span = 1);
    void load(NumberBox& box, const std::optional<double>& value, const QString& text);
    std::optional<double> kept(const NumberBox& box,
                               const journal::CheckedBox<double>& checked) const;
    QString checkNumbers(journal::Conditions& made, QWidget*& refusing) const;

    journal::ConditionUnits units_;
    const store::CodePage& codePage_;
    QGridLayout* grid_;
    NumberBox temp_;
    NumberBox windspeed_;
    NumberBox gusts_;
    NumberBox pressure_;
    QLineEdit* humidity_;
    QComboBox* windfrom_;
    QComboBox* ptrend_;
    QComboBox* sky_;
    QComboBox* precip_;
    QLineEdit* scent_;
    QLineEdit* notes_;
    journal::Conditions loaded_;
};

} // namespace kelvara::ui
