#include "store/csvbuffer.h"

#include "store/codepage.h"

#include <algorithm>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace kelvara::store {

namespace {

// Rows are handed over once this many bytes are gathered; the buffer holds one long row more.
constexpr std::size_t blockSize = std::size_t(1) << 18;

bool isSpecial(char c) {
    return c == ',' || c == '"' || c == '\n' || c == '\r';
}

// The most a field of so many stored bytes takes as UTF-8 in quotes: three bytes for each byte
// that is no quote, two for a quote, and the two quotes around.
std::size_t mostBytes(std::size_t stored) {
    return 3 * stored + 2;
}

} // namespace

CsvBuffer::CsvBuffer(const CodePage& codePage, const OutputSink& sink, HandOver handOver)
    : codePage_(codePage), sink_(sink), handOver_(handOver),
      buffer_(new char[blockSize + (1 << 16)]), end_(buffer_.get() + blockSize + (1 << 16)),
      rowStart_(buffer_.get()), fieldStart_(buffer_.get()), at_(buffer_.get()) {}

void CsvBuffer::grow(std::size_t room) {
    const std::size_t used = std::size_t(at_ - buffer_.get());
    const std::size_t capacity = std::max(2 * std::size_t(end_ - buffer_.get()), used + room);
    std::unique_ptr<char[]> larger(new char[capacity]);
    std::memcpy(larger.get(), buffer_.get(), used);
    rowStart_ = larger.get() + (rowStart_ - buffer_.get());
    fieldStart_ = larger.get() + (fieldStart_ - buffer_.get());
    at_ = larger.get() + used;
    end_ = larger.get() + capacity;
    buffer_ = std::move(larger);
}

// Sixteen bytes at a time where the processor can look at them at once: a run of ASCII is stored
// as it is, and only the sixteen bytes around an upper byte go through the table one by one.
void CsvBuffer::convert(const char* p, std::size_t length, bool padded) {
    if (!padded)
        ensure(mostBytes(length) + slack + rowRoom_);
    char* out = at_;
    bool special = false;
#ifdef __SSE2__
    std::size_t i = 0;
    // Long ASCII text 64 bytes at a time, until an upper byte calls for the table.
    for (; i + 64 <= length; i += 64) {
        const auto* from = reinterpret_cast<const __m128i*>(p + i);
        const __m128i w0 = _mm_loadu_si128(from);
        const __m128i w1 = _mm_loadu_si128(from + 1);
        const __m128i w2 = _mm_loadu_si128(from + 2);
        const __m128i w3 = _mm_loadu_si128(from + 3);
        if (_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(w0, w1), _mm_or_si128(w2, w3))) != 0)
            break;
        special = special || (specials(w0) | specials(w1) | specials(w2) | specials(w3)) != 0;
        auto* to = reinterpret_cast<__m128i*>(out);
        _mm_storeu_si128(to, w0);
        _mm_storeu_si128(to + 1, w1);
        _mm_storeu_si128(to + 2, w2);
        _mm_storeu_si128(to + 3, w3);
        out += 64;
    }
    for (; i < length; i += 16) {
        const std::size_t count = std::min<std::size_t>(16, length - i);
        __m128i w;
        if (count == 16 || padded) {
            w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        } else {
            char tail[16] = {};
            std::memcpy(tail, p + i, count);
            w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(tail));
        }
        const unsigned valid = count == 16 ? 0xFFFFu : (1u << count) - 1;
        special = special || (specials(w) & valid) != 0;
        if ((unsigned(_mm_movemask_epi8(w)) & valid) == 0) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), w);
            out += count;
            continue;
        }
        for (std::size_t j = i; j < i + count; ++j) {
            const CodePage::Utf8& seq = codePage_.utf8(static_cast<unsigned char>(p[j]));
            std::memcpy(out, &seq, sizeof seq);
            out += seq.length;
        }
    }
#else
    (void)padded;
    for (std::size_t i = 0; i < length; ++i) {
        special = special || isSpecial(p[i]);
        const CodePage::Utf8& seq = codePage_.utf8(static_cast<unsigned char>(p[i]));
        std::memcpy(out, &seq, sizeof seq);
        out += seq.length;
    }
#endif
    at_ = out;
    if (special)
        quoteField();
}

void CsvBuffer::utf8(const char* bytes, std::size_t length) {
    plain(bytes, length);
    if (std::any_of(bytes, bytes + length, isSpecial))
        quoteField();
}

// Puts the field in quotes and doubles its quotes, in place from its end backwards. The bytes that
// call for quotes are ASCII, the same in the code page and in UTF-8.
void CsvBuffer::quoteField() {
    const auto quotes = std::size_t(std::count(fieldStart_, at_, '"'));
    char* from = at_;
    char* to = at_ + quotes + 2;
    at_ = to;
    *--to = '"';
    while (from != fieldStart_) {
        const char c = *--from;
        *--to = c;
        if (c == '"')
            *--to = '"';
    }
    *--to = '"';
}

void CsvBuffer::endRow() {
    *at_++ = '\r';
    *at_++ = '\n';
    rowStart_ = at_;
    if (handOver_ == HandOver::InBlocks && std::size_t(at_ - buffer_.get()) >= blockSize)
        flush();
}

void CsvBuffer::finish() {
    at_ = rowStart_;
    flush();
}

void CsvBuffer::flush() {
    if (at_ != buffer_.get())
        sink_(buffer_.get(), std::size_t(at_ - buffer_.get()));
    at_ = rowStart_ = fieldStart_ = buffer_.get();
}

} // namespace kelvara::store
