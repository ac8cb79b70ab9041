#include "store/csvdump.h"

#include "store/codepage.h"
#include "store/csvbuffer.h"
#include "store/fieldtext.h"
#include "store/recordfile.h"
#include "store/storeerror.h"

#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <string>
#include <vector>

namespace kelvara::store {

namespace {

// Bytes past a field that reading it may touch: they lie in the same record, or in the padding
// of a record copied out of the end of the file.
constexpr std::size_t readAhead = 16;

// The length of a character field without its trailing blanks and NULs, found from the end
// sixteen bytes at a time; the field may be read up to 16 bytes past its end.
std::size_t trimmedLength(const char* p, std::size_t length) {
    // Keys and other full fields end in their last byte.
    if (length == 0 || (p[length - 1] != ' ' && p[length - 1] != '\0'))
        return length;
#ifdef __SSE2__
    const __m128i blank = _mm_set1_epi8(' ');
    const __m128i nul = _mm_setzero_si128();
    std::size_t end = length;
    while (end > 0) {
        const std::size_t start = end > 16 ? end - 16 : 0;
        const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + start));
        const unsigned empty = unsigned(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(w, blank), _mm_cmpeq_epi8(w, nul))));
        const unsigned filled = ~empty & ((1u << (end - start)) - 1);
        if (filled != 0)
            return start + std::size_t(32 - __builtin_clz(filled));
        end = start;
    }
    return 0;
#else
    while (length > 0 && (p[length - 1] == ' ' || p[length - 1] == '\0'))
        --length;
    return length;
#endif
}

// A shown field: where it lies in the record and how its text is written.
struct Cell {
    enum class Kind { Characters, Memo, Number, Date, Logical, Other };
    Kind kind;
    int column;
    int offset;
    int length;
};

Cell::Kind kindOf(char type) {
    switch (type) {
    case 'C':
        return Cell::Kind::Characters;
    case 'M':
        return Cell::Kind::Memo;
    case 'N':
    case 'F':
        return Cell::Kind::Number;
    case 'D':
        return Cell::Kind::Date;
    case 'L':
        return Cell::Kind::Logical;
    default:
        return Cell::Kind::Other;
    }
}

class CsvWriter {
public:
    CsvWriter(const RecordFile& file, const OutputSink& sink)
        : file_(file), out_(file.codePage(), sink) {
        for (int i = 0; i < file.columns().size(); ++i) {
            const Column& c = file.columns()[i];
            if (c.hidden)
                continue;
            cells_.push_back({kindOf(c.type), i, c.offset, c.length});
            rowRoom_ += CsvBuffer::roomFor(std::size_t(c.length));
        }
    }

    void header() {
        out_.beginRow(cells_.size() + 2);
        for (const Cell& cell : cells_) {
            out_.beginField();
            const QByteArray name = file_.columns()[cell.column].def.name.toUtf8();
            out_.utf8(name.constData(), std::size_t(name.size()));
        }
        out_.endRow();
    }

    // Every live record in physical order. The last few records are copied out with padding
    // first, so that reading past a field never reads past the end of the mapped file.
    void records() {
        const auto length = std::size_t(file_.header().recordLength);
        const int count = file_.count();
        const int paddedFrom = count - int((readAhead + length - 1) / length);
        std::vector<char> padded(length + readAhead, ' ');
        for (int recno = 1; recno <= count; ++recno) {
            const char* bytes = file_.record(recno);
            if (bytes[0] == '*')
                continue;
            if (recno > paddedFrom) {
                std::memcpy(padded.data(), bytes, length);
                bytes = padded.data();
            }
            record(recno, bytes);
        }
    }

    void finish() { out_.finish(); }

private:
    void record(int recno, const char* bytes) {
        out_.beginRow(rowRoom_);
        for (const Cell& cell : cells_) {
            out_.beginField();
            const char* p = bytes + cell.offset;
            switch (cell.kind) {
            case Cell::Kind::Characters:
                out_.text(p, trimmedLength(p, std::size_t(cell.length)), true);
                break;
            case Cell::Kind::Memo: {
                const QByteArrayView text = file_.memoBytes(recno, cell.column, hold_);
                out_.text(text.data(), std::size_t(text.size()), false);
                break;
            }
            case Cell::Kind::Number:
                number(cell, p);
                break;
            case Cell::Kind::Date:
                if (char text[16]; fieldtext::dateText(p, text))
                    out_.plainPadded(text, 10);
                break;
            case Cell::Kind::Logical: {
                const char text = fieldtext::logicalText(p[0]);
                out_.plain(&text, 1);
                break;
            }
            case Cell::Kind::Other:
                other(cell, p);
                break;
            }
        }
        out_.endRow();
    }

    // A number stored as its own text is copied; any other goes through its value.
    void number(const Cell& cell, const char* p) {
        const std::string_view digits =
            fieldtext::rightJustifiedNumberPadded(file_.columns()[cell.column], p);
        if (digits.empty())
            other(cell, p);
        else if (digits.size() <= 16)
            out_.plainPadded(digits.data(), digits.size());
        else
            out_.plain(digits.data(), digits.size());
    }

    // Numbers, dates, logicals and the binary types never hold a byte that calls for quotes.
    void other(const Cell& cell, const char* p) {
        scratch_.clear();
        fieldtext::append(file_.columns()[cell.column], p, file_.codePage(), scratch_);
        out_.plain(scratch_.data(), scratch_.size());
    }

    const RecordFile& file_;
    CsvBuffer out_;
    std::vector<Cell> cells_;
    // The room of a row's fields but for its memo texts and other text.
    std::size_t rowRoom_ = 2;
    QByteArray hold_;
    std::string scratch_;
};

} // namespace

void dumpCsv(const QString& dbf, const OutputSink& sink) {
    const std::unique_ptr<RecordFile> file = RecordFile::openForReading(dbf);
    CsvWriter writer(*file, sink);
    try {
        writer.header();
        writer.records();
    } catch (const StoreError&) {
        writer.finish();
        throw;
    }
    writer.finish();
}

} // namespace kelvara::store
