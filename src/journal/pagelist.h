#pragma once

#include "journal/pagerowset.h"

#include <QString>

namespace kelvara::journal {

// One page's list of hunts with its current row, as the window and the hunt forms move in it.
// The current row is -1 when the list is on no row (empty, or its row was just deleted).
class PageList {
public:
    explicit PageList(int page) : page_(page) {}

    int page() const { return page_; }
    int size() const { return rows_.size(); }
    bool isEmpty() const { return rows_.empty(); }
    const PageRow& row(int index) const { return rows_.at(index); }

    // Replaces the rows and goes to the first one.
    void assign(PageRowSet rows);

    int current() const { return current_; }
    // Moves to a row; an index outside the list leaves the list on no row.
    void setCurrent(int index);
    const PageRow* currentRow() const;
    // The current row's huntkey; empty when the list is on no row.
    QString currentKey() const;

    // The index of the row with this huntkey, or -1.
    int find(const QString& huntkey) const;
    // Takes a row out of the list. When it was the current row the list is left on no row.
    void remove(int index);

    // The key the page should remember when its current hunt leaves it: the next row's key, else
    // the previous row's, else empty. A list on no row looks at its first row.
    QString neighbourKey() const;

private:
    int page_;
    PageRowSet rows_;
    int current_ = -1;
};

} // namespace kelvara::journal
