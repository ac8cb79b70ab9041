#include "store/csvdump.h"

#include "store/codepage.h"
#include "store/fieldtext.h"
#include "store/recordfile.h"
#include "store/storeerror.h"

#include <cstring>
#include <string>

namespace kelvara::store {

namespace {

constexpr std::size_t flushAt = 1 << 20;

constexpr std::uint64_t ones = 0x0101010101010101ull;

// True when one of the eight bytes of the word is zero.
constexpr bool hasZeroByte(std::uint64_t w) {
    return ((w - ones) & ~w & (ones << 7)) != 0;
}

constexpr bool hasByte(std::uint64_t w, char c) {
    return hasZeroByte(w ^ (ones * std::uint8_t(c)));
}

bool isSpecial(char c) {
    return c == ',' || c == '"' || c == '\n' || c == '\r';
}

// True when the bytes hold a comma, a quote or a line break; eight bytes at a time.
bool needsQuotes(const char* p, std::size_t length) {
    std::size_t at = 0;
    for (; at + 8 <= length; at += 8) {
        std::uint64_t w;
        std::memcpy(&w, p + at, 8);
        if (hasByte(w, ',') || hasByte(w, '"') || hasByte(w, '\n') || hasByte(w, '\r'))
            return true;
    }
    for (; at < length; ++at)
        if (isSpecial(p[at]))
            return true;
    return false;
}

// Quotes the field written at out[from...] when it holds a comma, a quote or a line break. These
// are ASCII bytes, which never occur inside a UTF-8 sequence of another character.
void quoteFrom(std::string& out, std::size_t from) {
    if (!needsQuotes(out.data() + from, out.size() - from))
        return;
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
            endField();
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
                file_.codePage().appendUtf8(file_.memoBytes(recno, column, hold), out_);
            } else {
                fieldtext::append(c, bytes + c.offset, file_.codePage(), out_);
            }
            endField();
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
    void endField() { quoteFrom(out_, fieldStart_); }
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
    const std::unique_ptr<RecordFile> file = RecordFile::open(dbf, OpenMode::Shared);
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
