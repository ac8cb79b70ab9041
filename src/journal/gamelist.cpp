/*
 * Fills a game list by walking the animals table in name order, and finds an entry again by its
 * key.
 */
#include "journal/gamelist.h"

#include "data/blanks.h"
#include "journal/keptposition.h"
#include "store/table.h"

namespace kelvara::journal {

namespace {
constexpr int byName = 3;
}

QList<GameChoice> gameChoices(store::Table& animals) {
    const KeptPosition kept(animals);
    QList<GameChoice> choices;
    animals.setOrder(byName);
    for (animals.goTop(); !animals.eof(); animals.skip())
        choices.append({animals.text("name"), animals.text("rkey")});
    choices.append({createGameText, QString()});
    return choices;
}

int indexOfGame(const QList<GameChoice>& choices, const QString& rkey) {
    const QString wanted = data::withoutTrailingBlanks(rkey);
    // The create row has an empty key too, so without this test a hunt with no animal would select
    // it.
    if (wanted.isEmpty())
        return -1;
    for (int i = 0; i < choices.size(); ++i)
        if (choices[i].rkey == wanted)
            return i;
    return -1;
}

} // namespace kelvara::journal
