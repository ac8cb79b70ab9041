#pragma once

#include <QList>
#include <QString>

namespace kelvara::store {
class Table;
}

namespace kelvara::journal {

// One entry of a hunt check's game list: the animal's name and key; the create row has an
// empty key.
struct GameChoice {
    QString col1;
    QString rkey;

    bool isCreateRow() const { return rkey.isEmpty(); }
};

inline const QString createGameText = QStringLiteral("Create new Game");

// The live animals ordered by name, then the create row "Create new Game". The table keeps its
// order and current record.
QList<GameChoice> gameChoices(store::Table& animals);

// The entry of the animal with this key (trailing blanks ignored), or -1.
int indexOfGame(const QList<GameChoice>& choices, const QString& rkey);

} // namespace kelvara::journal
