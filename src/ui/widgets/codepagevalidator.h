#pragma once

#include <QValidator>

namespace kelvara::store {
class CodePage;
class Table;
} // namespace kelvara::store

namespace kelvara::ui {

// Refuses, as they are typed or pasted, characters that the code page of the table the box
// writes to cannot hold, so nothing the user types is silently lost when it is stored.
class CodePageValidator : public QValidator {
    Q_OBJECT
public:
    CodePageValidator(const store::CodePage& codePage, QObject* parent);
    State validate(QString& input, int& pos) const override;

private:
    const store::CodePage& codePage_;
};

// The code page the table stores its text in, which the boxes that write to it take.
const store::CodePage& codePageOf(const store::Table& table);

} // namespace kelvara::ui
