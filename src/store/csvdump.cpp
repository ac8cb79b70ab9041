#include "store/csvdump.h"

#include "store/codepage.h"
#include "store/csvbuffer.h"
#include "store/fieldtext.h"
#include "store/recordfile.h"
#include "store/storeerror.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>
#include <latch>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <string>
#include <system_error>
#include <thread>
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

// The shown fields of a table, made once and read by every thread that writes its rows.
struct RowLayout {
    explicit RowLayout(const RecordFile& file) {
        for (int i = 0; i < file.columns().size(); ++i) {
            const Column& c = file.columns()[i];
            if (c.hidden)
                continue;
            cells.push_back({kindOf(c.type), i, c.offset, c.length});
            room += CsvBuffer::roomFor(std::size_t(c.length));
        }
    }

    std::vector<Cell> cells;
    // The room of a row's fields but for its memo texts and other text.
    std::size_t room = 2;
};

class CsvWriter {
public:
    // Memo texts are read one way for a writer alone, the other for writers side by side.
    enum class Memos { Alone, Shared };

    CsvWriter(const RecordFile& file, const RowLayout& layout, const OutputSink& sink,
              CsvBuffer::HandOver handOver, Memos memos)
        : file_(file), layout_(layout), out_(file.codePage(), sink, handOver), memos_(memos),
          padded_(std::size_t(file.header().recordLength) + readAhead, ' ') {}

    void header() {
        out_.beginRow(layout_.cells.size() + 2);
        for (const Cell& cell : layout_.cells) {
            out_.beginField();
            const QByteArray name = file_.columns()[cell.column].def.name.toUtf8();
            out_.utf8(name.constData(), std::size_t(name.size()));
        }
        out_.endRow();
    }

    // The live records from one number up to another in physical order. The last few records are
    // copied out with padding first, so that reading past a field never reads past the end of the
    // mapped file.
    void records(int from, int to) {
        const auto length = std::size_t(file_.header().recordLength);
        const int paddedFrom = file_.count() - int((readAhead + length - 1) / length);
        for (int recno = from; recno < to; ++recno) {
            const char* bytes = file_.record(recno);
            if (bytes[0] == '*')
                continue;
            if (recno > paddedFrom) {
                std::memcpy(padded_.data(), bytes, length);
                bytes = padded_.data();
            }
            record(recno, bytes);
        }
    }

    void finish() { out_.finish(); }

private:
    void record(int recno, const char* bytes) {
        out_.beginRow(layout_.room);
        for (const Cell& cell : layout_.cells) {
            out_.beginField();
            const char* p = bytes + cell.offset;
            switch (cell.kind) {
            case Cell::Kind::Characters:
                out_.text(p, trimmedLength(p, std::size_t(cell.length)), true);
                break;
            case Cell::Kind::Memo: {
                const QByteArrayView text = memos_ == Memos::Alone
                                                ? file_.memoBytes(recno, cell.column, hold_)
                                                : file_.sharedMemoBytes(recno, cell.column, hold_);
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
    const RowLayout& layout_;
    CsvBuffer out_;
    const Memos memos_;
    std::vector<char> padded_;
    QByteArray hold_;
    std::string scratch_;
};

// The records of a large table in runs of about this many bytes, each made by one of several
// threads and handed to the sink in turn, so that the output is the same as one thread's.
constexpr std::int64_t runBytes = 256 << 10;
constexpr int mostThreads = 6;

void writeSerially(const RecordFile& file, const RowLayout& layout, const OutputSink& sink) {
    CsvWriter writer(file, layout, sink, CsvBuffer::HandOver::InBlocks, CsvWriter::Memos::Alone);
    try {
        writer.header();
        writer.records(1, file.count() + 1);
    } catch (const StoreError&) {
        writer.finish();
        throw;
    }
    writer.finish();
}

// Runs of records made side by side and written in their order. A run that meets a damaged
// record keeps the rows before it; when its turn comes they are written and the fault ends the
// dump, as it would end one thread's. A failed write ends it too, and later runs are dropped.
class RunWriter {
public:
    RunWriter(const RecordFile& file, const RowLayout& layout, const OutputSink& sink)
        : file_(file), layout_(layout), sink_(sink),
          perRun_(int(std::max<std::int64_t>(1, runBytes / file.header().recordLength))),
          runs_((file.count() + perRun_ - 1) / perRun_) {}

    int runs() const { return runs_; }

    // Makes and writes runs until none is left or the dump has ended.
    void work() {
        CsvWriter writer(file_, layout_, sink_, CsvBuffer::HandOver::WhenFinished,
                         CsvWriter::Memos::Shared);
        while (!stopped_.load()) {
            const int run = next_.fetch_add(1);
            if (run >= runs_)
                return;
            std::exception_ptr fault;
            try {
                const int from = 1 + run * perRun_;
                writer.records(from, std::min(file_.count() + 1, from + perRun_));
            } catch (...) {
                fault = std::current_exception();
            }
            awaitTurn(run);
            if (!stopped_.load())
                writeRun(writer, fault);
            passTurn();
        }
    }

    // The fault that ended the dump, if any.
    std::exception_ptr error() const { return error_; }

private:
    void awaitTurn(int run) {
        for (int turn = turn_.load(); turn != run; turn = turn_.load())
            turn_.wait(turn);
    }

    void passTurn() {
        turn_.fetch_add(1);
        turn_.notify_all();
    }

    // Only the run whose turn it is writes, and sets the error.
    void writeRun(CsvWriter& writer, const std::exception_ptr& fault) {
        try {
            writer.finish();
        } catch (...) {
            error_ = std::current_exception();
        }
        if (!error_)
            error_ = fault;
        if (error_)
            stopped_.store(true);
    }

    const RecordFile& file_;
    const RowLayout& layout_;
    const OutputSink& sink_;
    const int perRun_;
    const int runs_;
    std::atomic<int> next_{0};
    std::atomic<bool> stopped_{false};
    // The run whose rows are written next.
    std::atomic<int> turn_{0};
    std::exception_ptr error_;
};

// One thread for every few runs, as many as the machine has cores up to a few.
int threadsFor(int runs) {
    const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
    return std::clamp(runs / 2, 1, std::min(cores, mostThreads));
}

void writeInRuns(const RecordFile& file, const RowLayout& layout, const OutputSink& sink,
                 RunWriter& runs, int threads) {
    {
        CsvWriter writer(file, layout, sink, CsvBuffer::HandOver::WhenFinished,
                         CsvWriter::Memos::Shared);
        writer.header();
        writer.finish();
    }
    // Once every run is written, each thread lets its share of the mapped files go.
    std::latch done(threads);
    const auto share = [&](int part) {
        runs.work();
        done.arrive_and_wait();
        file.releaseMappedShare(part, threads);
    };
    std::vector<std::thread> helpers;
    try {
        for (int part = 1; part < threads; ++part)
            helpers.emplace_back(share, part);
    } catch (const std::system_error&) {
        // Fewer threads do the same work; the shares of those missing go with the files.
        done.count_down(threads - 1 - std::ptrdiff_t(helpers.size()));
    }
    share(0);
    for (std::thread& helper : helpers)
        helper.join();
    if (runs.error())
        std::rethrow_exception(runs.error());
}

} // namespace

void dumpCsv(const QString& dbf, const OutputSink& sink) {
    const std::unique_ptr<RecordFile> file = RecordFile::openForReading(dbf);
    const RowLayout layout(*file);
    RunWriter runs(*file, layout, sink);
    if (const int threads = threadsFor(runs.runs()); threads > 1)
        writeInRuns(*file, layout, sink, runs, threads);
    else
        writeSerially(*file, layout, sink);
}

} // namespace kelvara::store
