/*
 * Translates between the map keys of the settings file and a MapTiles value. Reading and saving
 * share the words for the two tile kinds, so they must change together.
 */
#include "data/maptiles.h"

#include "data/inivalues.h"
#include "data/settings.h"

namespace kelvara::data {

namespace {

const QString fileWord = QStringLiteral("file");
const QString urlWord = QStringLiteral("url");

} // namespace

MapTiles mapTiles(const Settings& settings) {
    MapTiles tiles;
    const QString kind = settings.value(QStringLiteral("map/tiles"));
    // The match is exact: "none", a misspelling or "File" with a capital all give None.
    tiles.kind = kind == fileWord  ? MapTiles::Kind::File
                 : kind == urlWord ? MapTiles::Kind::Url
                                   : MapTiles::Kind::None;
    tiles.file = settings.value(QStringLiteral("map/tilefile"));
    tiles.url = settings.value(QStringLiteral("map/tileurl"));
    tiles.attribution = settings.value(QStringLiteral("map/attribution"));
    return tiles;
}

void saveMapTiles(const Settings& settings, const MapTiles& tiles) {
    const QString kind = tiles.kind == MapTiles::Kind::File  ? fileWord
                         : tiles.kind == MapTiles::Kind::Url ? urlWord
                                                             : QStringLiteral("none");
    // All four keys are written whatever the kind, so the file and address stay stored while
    // another kind is chosen.
    writeIniValues(settings.file(), QStringLiteral("map"),
                   {{QStringLiteral("tiles"), kind},
                    {QStringLiteral("tilefile"), tiles.file},
                    {QStringLiteral("tileurl"), tiles.url},
                    {QStringLiteral("attribution"), tiles.attribution}});
}

} // namespace kelvara::data
