#pragma once

#include <QList>
#include <QString>
#include <memory>

namespace kelvara::store {
class Table;
}

namespace kelvara::journal {

// One line of a hunt check's results: an animal killed or seen, how many, and where.
struct CatchRow {
    QString col1; // the line shown: the name and the quantity in brackets, "DOE (2)"
    QString rkey; // the animal's key
    int qty = 0;
    QString name;
    double ngps = 0;
    double wgps = 0;
};

// What adding an animal to the results did.
enum class CatchAdd {
    Appended,    // a new line with quantity 1
    Counted,     // one more on the animal's line
    Full,        // the animal's line already holds the largest quantity; nothing changed
    NotAnAnimal, // the key was empty (the "create" row of a game list); nothing changed
};

// A work table of the hunt check (catchtemp1 for the kills, catchtemp2 for the sightings): one
// line per animal, in the order the animals were first added. The table file is created empty
// when the object is made, replacing any left behind, and erased when the object goes away,
// however the check ends. A line's position is its record number: removing a line packs the
// table at once.
class CatchTable {
public:
    static constexpr int maxQty = 9999;

    explicit CatchTable(const QString& dbfPath);
    ~CatchTable();
    CatchTable(const CatchTable&) = delete;
    CatchTable& operator=(const CatchTable&) = delete;

    int size() const;
    bool isEmpty() const { return size() == 0; }
    CatchRow row(int index) const;
    QList<CatchRow> rows() const;

    // Adds one of the animal: a new line starting at the given fix, or one more on its line.
    CatchAdd add(const QString& rkey, const QString& name, double ngps, double wgps);
    // Takes one off the line; a line of one goes away.
    void remove(int index);
    void removeAll();
    void setNorth(int index, double ngps);
    void setWest(int index, double wgps);

    // Shows a line's text: the name without trailing blanks and the quantity in brackets, cut to
    // the width of the field.
    static QString lineText(const QString& name, int qty);

private:
    void goToRow(int index) const;
    int find(const QString& rkey) const;

    QString path_;
    std::unique_ptr<store::Table> table_;
};

} // namespace kelvara::journal
