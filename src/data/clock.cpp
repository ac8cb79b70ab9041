/*
 * Holds a replaceable time source in a function-local static, made on first use; while empty, the
 * system clock answers.
 */
#include "data/clock.h"

namespace kelvara::data {

namespace {
std::function<QDateTime()>& source() {
    static std::function<QDateTime()> current;
    return current;
}
} // namespace

QDateTime Clock::now() {
    return source() ? source()() : QDateTime::currentDateTime();
}

void Clock::set(std::function<QDateTime()> replacement) {
    source() = std::move(replacement);
}

} // namespace kelvara::data
