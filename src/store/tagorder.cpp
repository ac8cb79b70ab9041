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
    leaving_.assign(std::size_t(count) + 1, 0);
    leavingCount_ = 0;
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
    leaving_.resize(std::size_t(recno) + 1, 0);
    expression_.build(record, keys_.data() + std::size_t(recno - 1) * keyLength_);
    setLive(recno, true);
}

void TagOrder::changed(int recno, const char* record, bool live) {
    std::string fresh(keyLength_, '\0');
    expression_.build(record, fresh.data());
    if (std::memcmp(fresh.data(), key(recno), keyLength_) == 0)
        return;
    sweep();
    if (live)
        erase(recno);
    std::memcpy(keys_.data() + std::size_t(recno - 1) * keyLength_, fresh.data(), keyLength_);
    if (live)
        insert(recno);
}

void TagOrder::setLive(int recno, bool live) {
    char& flag = leaving_[std::size_t(recno)];
    if (!live) {
        // A record stops being live only once, and every live record is in the order.
        if (!flag) {
            flag = 1;
            ++leavingCount_;
        }
        return;
    }
    if (flag) {
        flag = 0;
        --leavingCount_;
        return;
    }
    insert(recno);
}

void TagOrder::insert(int recno) {
    const int at = positionOf(recno);
    if (at >= size() || order_[std::size_t(at)] != recno)
        order_.insert(order_.begin() + at, recno);
}

void TagOrder::erase(int recno) {
    const int at = positionOf(recno);
    if (at < size() && order_[std::size_t(at)] == recno)
        order_.erase(order_.begin() + at);
}

void TagOrder::sweep() const {
    if (leavingCount_ == 0)
        return;
    std::erase_if(order_, [this](int recno) {
        char& flag = leaving_[std::size_t(recno)];
        const bool leaves = flag != 0;
        flag = 0;
        return leaves;
    });
    leavingCount_ = 0;
}

int TagOrder::size() const {
    sweep();
    return int(order_.size());
}

int TagOrder::recnoAt(int position) const {
    sweep();
    return order_[std::size_t(position)];
}

int TagOrder::positionOf(int recno) const {
    sweep();
    const auto it = std::lower_bound(order_.begin(), order_.end(), recno,
                                     [this](int a, int b) { return less(a, b); });
    return int(it - order_.begin());
}

bool TagOrder::contains(int recno) const {
    const int at = positionOf(recno);
    return at < size() && order_[at] == recno;
}

int TagOrder::lowerBound(const QByteArray& prefix) const {
    sweep();
    const std::size_t n = std::min<std::size_t>(std::size_t(prefix.size()), keyLength_);
    const auto it =
        std::lower_bound(order_.begin(), order_.end(), prefix, [&](int r, const QByteArray& p) {
            const int c = std::memcmp(key(r), p.constData(), n);
            return c < 0 || (c == 0 && n < std::size_t(p.size()));
        });
    return int(it - order_.begin());
}

bool TagOrder::keyStartsWith(int position, const QByteArray& prefix) const {
    sweep();
    if (position >= size() || std::size_t(prefix.size()) > keyLength_)
        return false;
    return std::memcmp(key(order_[position]), prefix.constData(), std::size_t(prefix.size())) == 0;
}

} // namespace kelvara::store
