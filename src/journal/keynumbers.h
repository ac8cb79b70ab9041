#pragma once

#include "journal/shortbytesmap.h"

#include <QByteArrayView>
#include <QHash>
#include <QString>

namespace kelvara::journal {

// Numbers under record keys, for joins that look a key up for every record. A key of Latin-1
// units but NUL goes by its bytes, which a short-key map compares as numbers without reading the
// text again; any other key goes by its text.
class KeyNumbers {
public:
    explicit KeyNumbers(std::size_t keys = 0) { packed_.reserve(keys); }

    // The number under the key; -1 when there is none.
    int find(const QString& key) const {
        char bytes[maxBytes];
        if (!latin1(key, bytes))
            return others_.value(key, -1);
        const int* found = packed_.find(QByteArrayView(bytes, key.size()));
        return found ? *found : -1;
    }

    // The number under the key, put there first as number when the key has none.
    int insert(const QString& key, int number) {
        char bytes[maxBytes];
        if (!latin1(key, bytes)) {
            const auto found = others_.constFind(key);
            return found != others_.constEnd() ? *found : *others_.insert(key, number);
        }
        return packed_.insert(QByteArrayView(bytes, key.size()), number);
    }

    // The same for a key of plain printable ASCII given as its bytes, which are its Latin-1 units.
    int insertAscii(QByteArrayView key, int number) {
        if (key.size() > maxBytes)
            return insert(QString::fromLatin1(key), number);
        return packed_.insert(key, number);
    }

private:
    static constexpr qsizetype maxBytes = 32;

    static bool latin1(const QString& key, char* bytes) {
        if (key.size() > maxBytes)
            return false;
        for (qsizetype i = 0; i < key.size(); ++i) {
            const char16_t unit = key[i].unicode();
            if (unit == 0 || unit > 255)
                return false;
            bytes[i] = char(unit);
        }
        return true;
    }

    ShortBytesMap<int> packed_;
    QHash<QString, int> others_;
};

} // namespace kelvara::journal
