#pragma once

#include "ui/lists/listkind.h"

#include <QList>
#include <QString>

namespace kelvara::ui {

// One grid column of a list window.
struct ListColumn {
    enum class Shows { Text, DefaultMark, Date };
    QString header;
    QString field;
    int width;
    Shows shows = Shows::Text;
};

// One option of "Arrange List By" and the order number it applies.
struct ArrangeOption {
    QString caption;
    int order;
};

// Which report window "Print Report" opens.
enum class ListReport { Totals, Notes, Gear };

// What sets one list window apart from the others.
struct ListMember {
    ListKind kind;
    QString window; // objectName
    QString table;
    QString caption;
    QList<ArrangeOption> arrange;
    QList<ListColumn> columns;
    // The msort / pref.sortN slot the arrangement is kept in; 0 for the gear list, which opens in
    // creation order and keeps nothing.
    int sortSlot;
    QString createCaption;
    ListReport report;
    int totalsMode; // mode of the totals report (1 locations ... 6 game); 0 for the others
    bool googleEarth = false;
    // The gear list opens its table itself and closes it again.
    bool ownsTable = false;
};

const ListMember& listMember(ListKind kind);

} // namespace kelvara::ui
