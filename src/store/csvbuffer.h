#pragma once

#include "store/csvdump.h"

#include <cstddef>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <memory>

namespace kelvara::store {

class CodePage;

// CSV rows gathered in one buffer and handed to a sink in blocks of a quarter megabyte, which stay
// in the processor's cache between writes, or all at once when finished. A field's text goes in
// with one pass over its stored bytes, which converts them from the code page to UTF-8 and notes
// whether the field needs quotes; the rare field that does is quoted after.
class CsvBuffer {
public:
    enum class HandOver { InBlocks, WhenFinished };

    CsvBuffer(const CodePage& codePage, const OutputSink& sink,
              HandOver handOver = HandOver::InBlocks);

    // The room a field stored in so many bytes takes at most, its separator included.
    static constexpr std::size_t roomFor(std::size_t storedBytes) {
        return 1 + 3 * storedBytes + 2 + slack;
    }

    // Starts a row with room for its separators, its CR LF and its fields of stored bytes (the
    // sum of their roomFor); memo texts and other text make room of their own.
    void beginRow(std::size_t room) {
        rowRoom_ = room;
        ensure(room);
        rowStart_ = at_;
        firstField_ = true;
    }
    // Starts the next field of the row.
    void beginField() {
        if (!firstField_)
            *at_++ = ',';
        firstField_ = false;
        fieldStart_ = at_;
    }
    // The text of bytes stored in the code page. Padded text is a field of the record, in the
    // row's room, which may be read up to 16 bytes past its end (in the same record or in
    // padding); other text makes its own room, and only its bytes are read.
    void text(const char* bytes, std::size_t length, bool padded) {
#ifdef __SSE2__
        // Most fields are short ASCII that needs no quotes: sixteen bytes stored at once.
        if (padded && length <= 16) {
            const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
            const unsigned valid = (1u << length) - 1;
            if (((unsigned(_mm_movemask_epi8(w)) | specials(w)) & valid) == 0) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(at_), w);
                at_ += length;
                return;
            }
        }
#endif
        convert(bytes, length, padded);
    }
    // Text already in UTF-8, quoted when it needs quotes.
    void utf8(const char* bytes, std::size_t length);
    // The bytes as they stand: text that never calls for quotes.
    void plain(const char* bytes, std::size_t length) {
        ensure(2 * length + 2 + rowRoom_);
        std::memcpy(at_, bytes, length);
        at_ += length;
    }
    // At most 16 bytes of a field as they stand, which may be read 16 bytes at once.
    void plainPadded(const char* bytes, std::size_t length) {
#ifdef __SSE2__
        _mm_storeu_si128(reinterpret_cast<__m128i*>(at_),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes)));
        at_ += length;
#else
        plain(bytes, length);
#endif
    }
    void endRow();
    // Hands over the complete rows; a row cut short by an error is left out. The buffer is empty
    // after, ready for more rows.
    void finish();

private:
    // Bytes past the end of a field that the writer may overwrite in passing.
    static constexpr std::size_t slack = 32;

    void ensure(std::size_t room) {
        if (std::size_t(end_ - at_) < room)
            grow(room);
    }
    void grow(std::size_t room);
    void convert(const char* bytes, std::size_t length, bool padded);
#ifdef __SSE2__
    // The bytes of the sixteen that call for quotes, as bits.
    static unsigned specials(__m128i w) {
        const __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(w, _mm_set1_epi8(',')),
                                                       _mm_cmpeq_epi8(w, _mm_set1_epi8('"'))),
                                          _mm_or_si128(_mm_cmpeq_epi8(w, _mm_set1_epi8('\n')),
                                                       _mm_cmpeq_epi8(w, _mm_set1_epi8('\r'))));
        return unsigned(_mm_movemask_epi8(hits));
    }
#endif
    void quoteField();
    void flush();

    const CodePage& codePage_;
    const OutputSink& sink_;
    const HandOver handOver_;
    std::unique_ptr<char[]> buffer_;
    char* end_ = nullptr;
    char* rowStart_ = nullptr;
    char* fieldStart_ = nullptr;
    char* at_ = nullptr;
    bool firstField_ = true;
    std::size_t rowRoom_ = 0;
};

} // namespace kelvara::store
