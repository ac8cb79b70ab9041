#include "store/tagorder.h"

#include <algorithm>
#include <cstring>

namespace kelvara::store {

TagOrder::TagOrder(KeyExpression expression)
    : expression_(std::move(expression)), keyLength_(std::size_t(expression_.length())) {}

bool TagOrder::less(int a, int b) const {
    const int c = std::memcmp(key(a), key(b), keyLength_);
    return c < 0 || (c == 0 && a < b);
}

void TagOrder::build(const char* records, int count, int recordLength) {
    keys_.assign(std::size_t(count) * keyLength_, '\0');
    order_.clear();
    order_.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        const char* record = records + std::size_t(i) * recordLength;
        expression_.build(record, keys_.data() + std::size_t(i) * keyLength_);
        if (record[0] != '*')
            order_.push_back(i + 1);
    }
    std::sort(order_.begin(), order_.end(), [this](int a, int b) { return less(a, b); });
}

void TagOrder::appended(int recno, const char* record) {
    keys_.resize(std::size_t(recno) * keyLength_);
    expression_.build(record, keys_.data() + std::size_t(recno - 1) * keyLength_);
    setLive(recno, true);
}

void TagOrder::changed(int recno, const char* record, bool live) {
    std::string fresh(keyLength_, '\0');
    expression_.build(record, fresh.data());
    if (std::memcmp(fresh.data(), key(recno), keyLength_) == 0)
        return;
    if (live)
        setLive(recno, false);
    std::memcpy(keys_.data() + std::size_t(recno - 1) * keyLength_, fresh.data(), keyLength_);
    if (live)
        setLive(recno, true);
}

void TagOrder::setLive(int recno, bool live) {
    const int at = positionOf(recno);
    const bool present = at < size() && order_[at] == recno;
    if (live && !present)
        order_.insert(order_.begin() + at, recno);
    else if (!live && present)
        order_.erase(order_.begin() + at);
}

int TagOrder::positionOf(int recno) const {
    const auto it = std::lower_bound(order_.begin(), order_.end(), recno,
                                     [this](int a, int b) { return less(a, b); });
    return int(it - order_.begin());
}

bool TagOrder::contains(int recno) const {
    const int at = positionOf(recno);
    return at < size() && order_[at] == recno;
}

int TagOrder::lowerBound(const QByteArray& prefix) const {
    const std::size_t n = std::min<std::size_t>(std::size_t(prefix.size()), keyLength_);
    const auto it =
        std::lower_bound(order_.begin(), order_.end(), prefix, [&](int r, const QByteArray& p) {
            const int c = std::memcmp(key(r), p.constData(), n);
            return c < 0 || (c == 0 && n < std::size_t(p.size()));
        });
    return int(it - order_.begin());
}

bool TagOrder::keyStartsWith(int position, const QByteArray& prefix) const {
    if (position >= size() || std::size_t(prefix.size()) > keyLength_)
        return false;
    return std::memcmp(key(order_[position]), prefix.constData(), std::size_t(prefix.size())) == 0;
}

} // namespace kelvara::store
