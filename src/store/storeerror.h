#pragma once

#include <QString>
#include <stdexcept>

namespace kelvara::store {

// A table file that cannot be read, written or trusted. The message names the file and the fault
// in words a user can act on.
class StoreError : public std::runtime_error {
public:
    explicit StoreError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

} // namespace kelvara::store
