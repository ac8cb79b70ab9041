#pragma once

#include <QValidator>

namespace kelvara::ui {

// Refuses, as they are typed or pasted, characters that the table files' code page cannot hold,
// so nothing the user types is silently lost when it is stored.
class CodePageValidator : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};

} // namespace kelvara::ui
