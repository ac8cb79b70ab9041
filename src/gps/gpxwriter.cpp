#include "gps/gpxwriter.h"

#include <QDateTime>
#include <QString>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <utility>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace kelvara::gps {

namespace {

constexpr std::string_view head =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<gpx xmlns=\"http://www.topografix.com/GPX/1/1\" version=\"1.1\" "
    "creator=\"Kelvara\"";

// GPX keeps longitudes below 180; the same meridian is -180.
double longitude(double value) {
    return value >= 180 ? value - 360 : value;
}

constexpr qint64 msecsPerDay = 24 * 60 * 60 * 1000;

// The Gregorian date of a day counted from 1970-01-01 (H. Hinnant's civil_from_days).
void civilDate(qint64 days, int& year, int& month, int& day) {
    days += 719468;
    const qint64 era = (days >= 0 ? days : days - 146096) / 146097;
    const qint64 dayOfEra = days - era * 146097;
    const qint64 yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const qint64 dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const qint64 shifted = (5 * dayOfYear + 2) / 153;
    day = int(dayOfYear - (153 * shifted + 2) / 5 + 1);
    month = int(shifted < 10 ? shifted + 3 : shifted - 9);
    year = int(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

// Bytes of UTF-8 text that XML text keeps as they are: all but the markup characters and the
// controls other than tab, line feed and carriage return.
bool isPlain(unsigned char c) {
    if (c < 0x20)
        return c == '\t' || c == '\n' || c == '\r';
    return c != '<' && c != '>' && c != '&' && c != '"';
}

} // namespace

GpxWriter::GpxWriter(qsizetype sizeHint) {
    reserve(sizeHint + qsizetype(head.size()) + 16);
    put(head);
}

void GpxWriter::reserve(qsizetype more) {
    if (size_ + more <= out_.size())
        return;
    out_.resize(std::max(size_ + more, out_.size() * 2));
}

void GpxWriter::put(std::string_view bytes) {
    reserve(qsizetype(bytes.size()));
    std::memcpy(out_.data() + size_, bytes.data(), bytes.size());
    size_ += qsizetype(bytes.size());
}

void GpxWriter::put(char byte) {
    reserve(1);
    out_.data()[size_++] = byte;
}

void GpxWriter::digits(int value, int count) {
    reserve(count);
    char* at = out_.data() + size_;
    for (int i = count - 1; i >= 0; --i, value /= 10)
        at[i] = char('0' + value % 10);
    size_ += count;
}

void GpxWriter::waypoint(double latitude, double longitude_, std::optional<qint64> utcMsecs,
                         std::string_view name, std::string_view description, std::string_view type,
                         std::string_view link) {
    put(waypoints_ == 0 ? ">\n <wpt lat=\"" : " <wpt lat=\"");
    ++waypoints_;
    coordinate(latitude);
    put("\" lon=\"");
    coordinate(longitude(longitude_));
    put('"');
    if (!utcMsecs && name.empty() && description.empty() && type.empty() && link.empty()) {
        put("/>\n");
        return;
    }
    put(">\n");
    if (utcMsecs)
        time(*utcMsecs);
    element("name", name);
    element("desc", description);
    if (!link.empty()) {
        put("  <link href=\"");
        escaped(link);
        put("\">\n   <text>Photo</text>\n  </link>\n");
    }
    element("type", type);
    put(" </wpt>\n");
}

QByteArray GpxWriter::finish() {
    put(waypoints_ == 0 ? "/>\n" : "</gpx>\n");
    out_.resize(size_);
    size_ = 0;
    waypoints_ = 0;
    return std::exchange(out_, QByteArray());
}

// Six decimals, rounded as the toolkit's number text rounds them. A value whose shortest exact
// text has at most six decimals lies within half a unit of its last place of that text, so the
// text padded with zeros is its rounding too; other values take the toolkit's text.
void GpxWriter::coordinate(double value) {
    value += 0.0;
    char text[40];
    const auto shortest = std::to_chars(text, text + 32, value, std::chars_format::fixed);
    if (shortest.ec == std::errc() && std::abs(value) < 1e9) {
        const std::string_view written(text, std::size_t(shortest.ptr - text));
        const std::size_t point = written.find('.');
        const std::size_t decimals =
            point == std::string_view::npos ? 0 : written.size() - point - 1;
        if (decimals <= 6) {
            put(written);
            put(point == std::string_view::npos ? std::string_view(".000000")
                                                : std::string_view("000000").substr(decimals));
            return;
        }
    }
    put(QString::number(value, 'f', 6).toStdString());
}

void GpxWriter::time(qint64 utcMsecs) {
    const qint64 days =
        utcMsecs >= 0 ? utcMsecs / msecsPerDay : -((-utcMsecs - 1) / msecsPerDay) - 1;
    const int ofDay = int((utcMsecs - days * msecsPerDay) / 1000);
    int year, month, day;
    civilDate(days, year, month, day);
    put("  <time>");
    if (year < 1 || year > 9999) {
        put(QDateTime::fromMSecsSinceEpoch(utcMsecs, Qt::UTC)
                .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ"))
                .toStdString());
    } else {
        digits(year, 4);
        put('-');
        digits(month, 2);
        put('-');
        digits(day, 2);
        put('T');
        digits(ofDay / 3600, 2);
        put(':');
        digits(ofDay / 60 % 60, 2);
        put(':');
        digits(ofDay % 60, 2);
        put('Z');
    }
    put("</time>\n");
}

void GpxWriter::element(std::string_view tag, std::string_view text) {
    if (text.empty())
        return;
    put("  <");
    put(tag);
    put('>');
    escaped(text);
    put("</");
    put(tag);
    put(">\n");
}

void GpxWriter::escaped(std::string_view text) {
    std::size_t from = 0;
    std::size_t at = 0;
#ifdef __SSE2__
    const __m128i blank = _mm_set1_epi8(0x20);
    const __m128i lt = _mm_set1_epi8('<');
    const __m128i gt = _mm_set1_epi8('>');
    const __m128i amp = _mm_set1_epi8('&');
    const __m128i quote = _mm_set1_epi8('"');
    // True when none of the sixteen bytes at a needs a look: no markup character and none below
    // a blank (bytes above 0x7F count as below, compared signed, and are looked at one by one).
    const auto plainPiece = [&](std::size_t a) {
        const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + a));
        const __m128i hits =
            _mm_or_si128(_mm_or_si128(_mm_cmplt_epi8(w, blank), _mm_cmpeq_epi8(w, lt)),
                         _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(w, gt), _mm_cmpeq_epi8(w, amp)),
                                      _mm_cmpeq_epi8(w, quote)));
        return _mm_movemask_epi8(hits) == 0;
    };
#endif
    while (at < text.size()) {
#ifdef __SSE2__
        while (at + 16 <= text.size() && plainPiece(at))
            at += 16;
#endif
        for (const std::size_t end = std::min(text.size(), at + 16); at < end; ++at) {
            const auto c = static_cast<unsigned char>(text[at]);
            if (isPlain(c))
                continue;
            put(text.substr(from, at - from));
            from = at + 1;
            switch (c) {
            case '<':
                put("&lt;");
                break;
            case '>':
                put("&gt;");
                break;
            case '&':
                put("&amp;");
                break;
            case '"':
                put("&quot;");
                break;
            default:
                break; // a control character XML cannot hold
            }
        }
    }
    put(text.substr(from));
}

} // namespace kelvara::gps
