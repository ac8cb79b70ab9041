#pragma once

#include <QString>

namespace kelvara::data {

// Where long operations show their wait message: a small window that stays until cleared.
class WaitMessages {
public:
    virtual ~WaitMessages() = default;
    virtual void show(const QString& text) = 0;
    virtual void clear() = 0;
};

} // namespace kelvara::data
