#include "store/csvdump.h"

#include "store/codepage.h"
#include "store/fieldtext.h"
#include "store/recordfile.h"
#include "store/storeerror.h"

#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <string>

namespace kelvara::store {

namespace {

constexpr std::size_t flushAt = 1 << 20;

bool isSpecial(char c) {
    return c == ',' || c == '"' || c == '\n' || c == '\r';
}

// True when the bytes hold a comma, a quote or a line break; sixteen bytes at a time where the
// processor can compare them at once.
bool needsQuotes(const char* p, std::size_t length) {
    std::size_t at = 0;
#ifdef __SSE2__
    const __m128i comma = _mm_set1_epi8(',');
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    for (; at + 16 <= length; at += 16) {
        const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at));
        const __m128i hits =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(w, comma), _mm_cmpeq_epi8(w, quote)),
                         _mm_or_si128(_mm_cmpeq_epi8(w, lf), _mm_cmpeq_epi8(w, cr)));
        if (_mm_movemask_epi8(hits))
            return true;
    }
#endif
    for (; at < length; ++at)
        if (isSpecial(p[at]))
            return true;
    return false;
}

// Quotes the field written at out[from...]. The bytes that call for quotes are ASCII, the same in
// the code page and in UTF-8.
void quoteFrom(std::string& out, std::size_t from) {
    std::string quoted(1, '"');
    for (std::size_t i = from; i < out.size(); ++i) {
        if (out[i] == '"')
            quoted += '"';
        quoted += out[i];
    }
    quoted += '"';
    out.replace(from, std::string::npos, quoted);
}

class CsvWriter {
public:
    CsvWriter(const RecordFile& file, const OutputSink& sink) : file_(file), sink_(sink) {
        out_.reserve(flushAt + (1 << 16));
        for (int i = 0; i < file.columns().size(); ++i)
            if (!file.columns()[i].hidden)
                shown_.push_back(i);
    }

    void header() {
        beginRow();
        for (int column : shown_) {
            startField();
            const QByteArray name = file_.columns()[column].def.name.toUtf8();
            out_.append(name.constData(), std::size_t(name.size()));
            if (needsQuotes(name.constData(), std::size_t(name.size())))
                quoteFrom(out_, fieldStart_);
        }
        endRow();
    }

    void record(int recno) {
        beginRow();
        const char* bytes = file_.record(recno);
        for (int column : shown_) {
            startField();
            const Column& c = file_.columns()[column];
            if (c.type == 'M') {
                QByteArray hold;
                appendText(file_.memoBytes(recno, column, hold));
            } else if (c.type == 'C') {
                appendText(fieldtext::characters(c, bytes + c.offset));
            } else {
                // Numbers, dates and logicals never hold a byte that calls for quotes.
                fieldtext::append(c, bytes + c.offset, file_.codePage(), out_);
            }
        }
        endRow();
    }

    // Writes the complete rows; a row cut short by an error is left out.
    void finish() {
        out_.resize(rowStart_);
        flush();
    }

private:
    void beginRow() {
        rowStart_ = out_.size();
        first_ = true;
    }
    void startField() {
        if (!first_)
            out_ += ',';
        first_ = false;
        fieldStart_ = out_.size();
    }
    void appendText(QByteArrayView text) {
        file_.codePage().appendUtf8(text, out_);
        if (needsQuotes(text.data(), std::size_t(text.size())))
            quoteFrom(out_, fieldStart_);
    }
    void endRow() {
        out_ += "\r\n";
        rowStart_ = out_.size();
        if (out_.size() >= flushAt)
            flush();
    }
    void flush() {
        if (!out_.empty())
            sink_(out_.data(), out_.size());
        out_.clear();
        rowStart_ = 0;
    }

    const RecordFile& file_;
    const OutputSink& sink_;
    std::vector<int> shown_;
    std::string out_;
    std::size_t rowStart_ = 0;
    std::size_t fieldStart_ = 0;
    bool first_ = true;
};

} // namespace

void dumpCsv(const QString& dbf, const OutputSink& sink) {
    const std::unique_ptr<RecordFile> file = RecordFile::openForReading(dbf);
    CsvWriter writer(*file, sink);
    try {
        writer.header();
        for (int recno = 1; recno <= file->count(); ++recno)
            if (!file->isDeleted(recno))
                writer.record(recno);
    } catch (const StoreError&) {
        writer.finish();
        throw;
    }
    writer.finish();
}

} // namespace kelvara::store
