#pragma once

#include <QString>

namespace kelvara::data {

class Settings;

// What the map draws under its pins: nothing but a graticule (the default, so nothing is read or
// sent anywhere), the tiles of an MBTiles file, or tiles fetched from a tile server's address
// with the attribution its terms ask for.
struct MapTiles {
    enum class Kind { None, File, Url };
    Kind kind = Kind::None;
    QString file;
    QString url;
    QString attribution;
    bool operator==(const MapTiles&) const = default;
};

MapTiles mapTiles(const Settings& settings);
// Throws StoreError when the settings file cannot be written.
void saveMapTiles(const Settings& settings, const MapTiles& tiles);

} // namespace kelvara::data
