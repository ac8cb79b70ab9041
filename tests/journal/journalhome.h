#pragma once

#include "common/scratchdir.h"
#include "data/database.h"
#include "newhunt.h"

#include <QDate>
#include <QString>
#include <memory>

namespace kelvara::test {

// A scratch home with the initial tables taken over and open, one location, style, weapon, call
// and game row to point hunts at, and helpers to add more.
class JournalHome {
public:
    JournalHome();

    data::Database& db() { return *db_; }

    // Appends a row to a reference table and returns its new key.
    QString addReference(const QString& table, const QString& group, const QString& name);
    // Appends a hunt and returns its key; empty keys in the hunt take the home's rows.
    QString addHunt(const NewHunt& hunt);
    void deleteHunt(const QString& huntkey);

    QString location, style, weapon, call, animal;

private:
    ScratchDir dir_;
    std::unique_ptr<data::Database> db_;
};

} // namespace kelvara::test
