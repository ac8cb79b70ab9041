/*
 * Keeps a page's shown rows and its current index in step. Indexes count places in the shown
 * order, and the current one is either -1 or inside the list.
 */
#include "journal/pagelist.h"

namespace kelvara::journal {

void PageList::assign(PageRowSet rows) {
    rows_ = std::move(rows);
    current_ = rows_.empty() ? -1 : 0;
}

void PageList::setCurrent(int index) {
    current_ = index >= 0 && index < size() ? index : -1;
}

const PageRow* PageList::currentRow() const {
    return current_ >= 0 ? &row(current_) : nullptr;
}

QString PageList::currentKey() const {
    const PageRow* row = currentRow();
    return row ? row->huntkey : QString();
}

int PageList::find(const QString& huntkey) const {
    for (int i = 0; i < size(); ++i)
        if (row(i).huntkey == huntkey)
            return i;
    return -1;
}

void PageList::remove(int index) {
    if (index < 0 || index >= size())
        return;
    // Only the place in the shown order goes; the row stays in rows, so the remaining indexes into
    // it still hold.
    rows_.shown.erase(rows_.shown.begin() + index);
    // With row 3 current, removing row 1 makes the current index 2, which is the same hunt.
    if (current_ == index)
        current_ = -1;
    else if (current_ > index)
        --current_;
}

// Ask before remove() takes out the current row; afterwards the list is on no row and its first
// row answers instead.
QString PageList::neighbourKey() const {
    if (current_ < 0)
        return isEmpty() ? QString() : row(0).huntkey;
    if (current_ + 1 < size())
        return row(current_ + 1).huntkey;
    if (current_ > 0)
        return row(current_ - 1).huntkey;
    return {};
}

} // namespace kelvara::journal
