/*
 * Turns stored field bytes into UTF-8 text, avoiding the trip through a Qt value where the stored
 * form already is the answer. append picks the route by column type: characters, dates and
 * integers are converted directly, and numbers are copied if they are plain. Numbers that are not,
 * and the remaining types, go through fieldcodec::decode and are printed from the value. The
 * number and date helpers are also usable alone, returning views into the record that last only as
 * long as its bytes.
 */
#include "store/fieldtext.h"

#include "store/codepage.h"
#include "store/fieldcodec.h"

#include <QDateTime>
#include <charconv>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace kelvara::store::fieldtext {

namespace {

// Doubles hold every decimal of up to 15 digits exactly enough to print it back unchanged.
constexpr int exactDigits = 15;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

void appendQString(const QString& text, std::string& out) {
    const QByteArray utf8 = text.toUtf8();
    out.append(utf8.constData(), std::size_t(utf8.size()));
}

// The text through the decoded value: what every fast path below must equal.
void appendDecoded(const Column& c, const char* p, const CodePage& codePage, std::string& out) {
    const QVariant value = fieldcodec::decode(c, p, codePage);
    switch (c.type) {
    case 'N':
    case 'F':
        appendQString(QString::number(value.toDouble(), 'f', c.def.decimals), out);
        return;
    case 'I':
        appendQString(QString::number(qint64(value.toDouble())), out);
        return;
    case 'Y':
        appendQString(QString::number(value.toDouble(), 'f', 4), out);
        return;
    case 'B':
        // Seventeen significant digits are enough to tell any two doubles apart.
        appendQString(QString::number(value.toDouble(), 'g', 17), out);
        return;
    case 'D':
        appendQString(value.toDate().toString(Qt::ISODate), out);
        return;
    case 'T':
        appendQString(value.toDateTime().toString(Qt::ISODate), out);
        return;
    case 'L':
        out += value.toBool() ? 'T' : 'F';
        return;
    default:
        appendQString(value.toString(), out);
    }
}

// A stored number that prints back as itself: an optional minus, an integer part without
// leading zeros, and exactly the field's decimals; not a negative zero.
bool isPlainNumber(std::string_view t, int decimals) {
    // With two decimals "-12.50" passes, while "007", ".50" and "1.5" fail, since printing their
    // values would give different text.
    std::size_t at = t.starts_with('-') ? 1 : 0;
    const std::size_t intStart = at;
    while (at < t.size() && isDigit(t[at]))
        ++at;
    const std::size_t intDigits = at - intStart;
    if (intDigits == 0 || (intDigits > 1 && t[intStart] == '0'))
        return false;
    std::size_t fracDigits = 0;
    if (decimals > 0) {
        if (at >= t.size() || t[at] != '.')
            return false;
        for (++at; at < t.size() && isDigit(t[at]); ++at)
            ++fracDigits;
        if (fracDigits != std::size_t(decimals))
            return false;
    }
    // Leftover characters, such as the point in "12." with no decimals, rule the text out. Longer
    // numbers are refused because a double could change their last digits.
    if (at != t.size() || intDigits + fracDigits > exactDigits)
        return false;
    return intStart == 0 || t.find_first_not_of("0.", intStart) != std::string_view::npos;
}

std::string_view trimmed(const char* p, int length) {
    int begin = 0;
    int end = length;
    while (begin < end && (p[begin] == ' ' || p[begin] == '\0'))
        ++begin;
    while (end > begin && (p[end - 1] == ' ' || p[end - 1] == '\0'))
        --end;
    return std::string_view(p + begin, std::size_t(end - begin));
}

bool appendNumber(const Column& c, const char* p, std::string& out) {
    const std::string_view t = trimmed(p, c.length);
    // A blank number prints as zero with the field's decimals, "0.00" for two, just as its decoded
    // value would.
    if (t.empty()) {
        out += '0';
        if (c.def.decimals > 0)
            out.append(1, '.').append(std::size_t(c.def.decimals), '0');
        return true;
    }
    // Nothing has been appended when this returns false, so append can add the decoded text
    // without leaving a fragment before it.
    if (!isPlainNumber(t, c.def.decimals))
        return false;
    out.append(t);
    return true;
}

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Does not check its input; isDate has made sure of the digits before calling it.
int digits(const char* p, int count) {
    int v = 0;
    for (int i = 0; i < count; ++i)
        v = v * 10 + (p[i] - '0');
    return v;
}

} // namespace

bool isDate(const char* p) {
    for (int i = 0; i < 8; ++i)
        if (!isDigit(p[i]))
            return false;
    static constexpr int monthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int year = digits(p, 4);
    const int month = digits(p + 4, 2);
    const int day = digits(p + 6, 2);
    // Must precede the table lookup below, which is indexed by month - 1.
    if (year < 1 || month < 1 || month > 12 || day < 1)
        return false;
    // 20240229 passes, as the leap year makes the limit 29, while 20230229 fails against 28.
    return day <= monthDays[month - 1] + (month == 2 && isLeapYear(year) ? 1 : 0);
}

// Writes exactly ten characters without a terminating NUL, and leaves out untouched when the date
// is refused.
bool dateText(const char* p, char* out) {
    if (!isDate(p))
        return false;
    const char text[10] = {p[0], p[1], p[2], p[3], '-', p[4], p[5], '-', p[6], p[7]};
    std::memcpy(out, text, sizeof text);
    return true;
}

namespace {

// A date of eight digits that names a real day, written as YYYY-MM-DD; any other stored date
// is empty.
void appendDate(const char* p, std::string& out) {
    if (char text[10]; dateText(p, text))
        out.append(text, sizeof text);
}

void appendInteger(const char* p, std::string& out) {
    std::int32_t v = 0;
    // Shifts as unsigned, since a set top bit would overflow a signed shift. The bytes FE FF FF FF
    // give -2.
    for (int i = 3; i >= 0; --i)
        v = std::int32_t(std::uint32_t(v) << 8 | std::uint8_t(p[i]));
    // The longest result, "-2147483648", has eleven characters.
    char text[12];
    const auto end = std::to_chars(text, text + sizeof text, v).ptr;
    out.append(text, std::size_t(end - text));
}

} // namespace

bool isRightJustifiedNumber(const Column& c, const char* p) {
    return !rightJustifiedNumber(c, p).empty();
}

std::string_view rightJustifiedNumber(const Column& c, const char* p) {
    int start = 0;
    // Only leading blanks are skipped. A trailing blank or a NUL stays in the view and makes
    // isPlainNumber refuse it, unlike in appendNumber, which trims both ends.
    while (start < c.length && p[start] == ' ')
        ++start;
    const std::string_view digits(p + start, std::size_t(c.length - start));
    return !digits.empty() && isPlainNumber(digits, c.def.decimals) ? digits : std::string_view();
}

// Gives the same answer as rightJustifiedNumber, but the vector path loads sixteen bytes from p
// whatever the field's length, so that many must be readable.
std::string_view rightJustifiedNumberPadded(const Column& c, const char* p) {
#ifdef __SSE2__
    const int length = c.length;
    const int decimals = c.def.decimals;
    // Longer fields do not fit one load. The second test also catches a length of 0 and keeps the
    // point's position from going negative.
    if (length > 16 || decimals >= length)
        return rightJustifiedNumber(c, p);
    // Bits of the field's bytes: blanks, digits and zeros, all sixteen compared at once.
    const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    // Masks out the bytes loaded past the field, which belong to whatever follows it.
    const unsigned field = (1u << length) - 1;
    const auto bits = [&](__m128i hits) { return unsigned(_mm_movemask_epi8(hits)) & field; };
    // After the subtraction only digits lie in 0 to 9 as unsigned bytes; lower characters wrap
    // round to large values, so one minimum tests both bounds.
    const __m128i offset = _mm_sub_epi8(w, _mm_set1_epi8('0'));
    const unsigned digits = bits(_mm_cmpeq_epi8(_mm_min_epu8(offset, _mm_set1_epi8(9)), offset));
    // Bits above the field are clear in the mask and so set in its complement, which stops the
    // count at length for a blank field.
    const int start = __builtin_ctz(~bits(_mm_cmpeq_epi8(w, _mm_set1_epi8(' '))));
    if (start == length)
        return {};
    const bool negative = p[start] == '-';
    const int intStart = start + (negative ? 1 : 0);
    const unsigned number = field & ~((1u << intStart) - 1);
    // Digits throughout, but for the point before exactly the field's decimals.
    const int point = length - decimals - 1;
    // For "   12.50" with two decimals, start is 3 and point is 5. The number covers bits 3 to 7,
    // and without bit 5 that must equal the digit bits 3, 4, 6 and 7.
    const unsigned pointBit = decimals > 0 ? 1u << point : 0;
    if ((decimals > 0 && p[point] != '.') || digits != (number & ~pointBit))
        return {};
    const int intDigits = (decimals > 0 ? point : length) - intStart;
    if (intDigits < 1 || (intDigits > 1 && p[intStart] == '0') ||
        intDigits + decimals > exactDigits)
        return {};
    // Refuses a negative zero: in "-0.00" the zeros and the point together cover the whole number.
    if (negative && (bits(_mm_cmpeq_epi8(w, _mm_set1_epi8('0'))) | pointBit) == number)
        return {};
    return std::string_view(p + start, std::size_t(length - start));
#else
    return rightJustifiedNumber(c, p);
#endif
}

QByteArrayView characters(QByteArrayView stored) {
    const char* p = stored.data();
    qsizetype end = stored.size();
    // Blank tails are common and long: pass over them eight blanks at a time.
    static constexpr char blanks[8] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    while (end >= 8 && std::memcmp(p + end - 8, blanks, 8) == 0)
        end -= 8;
    // Finishes the last few blanks and takes NULs too, which the loop above stops at. Leading
    // blanks stay, as in fieldcodec::decode.
    while (end > 0 && (p[end - 1] == ' ' || p[end - 1] == '\0'))
        --end;
    return stored.first(end);
}

QByteArrayView characters(const Column& c, const char* p) {
    return characters(QByteArrayView(p, c.length));
}

void append(const Column& c, const char* p, const CodePage& codePage, std::string& out) {
    switch (c.type) {
    case 'C':
        codePage.appendUtf8(characters(c, p), out);
        return;
    case 'N':
    case 'F':
        if (!appendNumber(c, p, out))
            appendDecoded(c, p, codePage, out);
        return;
    case 'D':
        appendDate(p, out);
        return;
    case 'L':
        out += logicalText(p[0]);
        return;
    case 'I':
        appendInteger(p, out);
        return;
    default:
        // Memo fields end up here as well and add nothing, because decode gives them no value.
        appendDecoded(c, p, codePage, out);
    }
}

} // namespace kelvara::store::fieldtext
