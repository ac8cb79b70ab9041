#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <optional>
#include <string_view>

namespace kelvara::gps {

// Writes a GPX 1.1 document in UTF-8 into one buffer, waypoint by waypoint: coordinates with six
// decimals, times in UTC, one element a line, indented by one blank a level. Texts are escaped as
// XML text; the control characters XML cannot hold (all but tab and the line breaks) are left out.
class GpxWriter {
public:
    // sizeHint: the bytes the document is expected to take, reserved at once.
    explicit GpxWriter(qsizetype sizeHint = 0);

    // A waypoint with its time (milliseconds since 1970-01-01 UTC) when it has one, and its name,
    // description, link (a URL, as the href of a link named "Photo") and type in UTF-8, each
    // left out when empty.
    void waypoint(double latitude, double longitude, std::optional<qint64> utcMsecs,
                  std::string_view name, std::string_view description, std::string_view type,
                  std::string_view link = {});
    int waypoints() const { return waypoints_; }

    // The whole document; the writer is left empty.
    QByteArray finish();

private:
    void put(std::string_view bytes);
    void put(char byte);
    void reserve(qsizetype more);
    void digits(int value, int count);
    void coordinate(double value);
    void time(qint64 utcMsecs);
    void element(std::string_view tag, std::string_view text);
    void escaped(std::string_view text);

    // The document so far is out_'s first size_ bytes; the rest is room to write into.
    QByteArray out_;
    qsizetype size_ = 0;
    int waypoints_ = 0;
};

} // namespace kelvara::gps
