/*
 * Writes and reads zip files through libzip, turning failures into StoreError with the file's
 * path. A writer takes any number of add calls and then one commit, which does the real writing;
 * without it the destructor drops everything. A reader lists the entries at construction, and
 * their positions in that list are the indexes that read and stream take.
 */
#include "data/ziparchive.h"

#include "store/storeerror.h"

#include <QFile>

#include <sys/stat.h>
#include <zip.h>

namespace kelvara::data {

namespace {

// Serves a failed open, where there is no archive to ask and only the code is known. The text is
// copied before zip_error_fini, which frees the string it came from.
QString errorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString text = QString::fromLocal8Bit(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

zip* openArchive(const QString& path, int flags) {
    int code = 0;
    zip* archive = zip_open(QFile::encodeName(path).constData(), flags, &code);
    if (!archive)
        throw store::StoreError(
            QStringLiteral("The zip file %1 could not be opened: %2").arg(path, errorText(code)));
    return archive;
}

// On Unix the upper 16 bits of the attributes hold the file mode: 0xA1FF0000 shifted gives 0xA1FF,
// whose type bits 0xA000 are S_IFLNK. An entry whose attributes cannot be read counts as no link.
bool isLink(zip* archive, zip_uint64_t index) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0)
        return false;
    return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

} // namespace

ZipWriter::ZipWriter(const QString& path)
    : path_(path), archive_(openArchive(path, ZIP_CREATE | ZIP_TRUNCATE)) {}

ZipWriter::~ZipWriter() {
    if (archive_)
        zip_discard(archive_);
}

// Needs archive_ still open, since the message comes from it.
void ZipWriter::fail(const QString& what) const {
    throw store::StoreError(QStringLiteral("The zip file %1 could not be written (%2): %3")
                                .arg(path_, what, QString::fromLocal8Bit(zip_strerror(archive_))));
}

void ZipWriter::add(const QString& name, const QByteArray& bytes) {
    // libzip does not copy the buffer (the last argument 0 leaves it ours), so kept_ must hold the
    // bytes until zip_close has read them.
    kept_.append(bytes);
    const QByteArray& data = kept_.last();
    zip_source_t* source = zip_source_buffer(archive_, data.constData(), data.size(), 0);
    if (!source)
        fail(name);
    const zip_int64_t index =
        zip_file_add(archive_, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
    // The archive owns the source only once the add succeeds; before that it must be freed here.
    if (index < 0) {
        zip_source_free(source);
        fail(name);
    }
    // Fast deflate: a journal is mostly blank-padded records, which compress well at any level.
    zip_set_file_compression(archive_, zip_uint64_t(index), ZIP_CM_DEFLATE, 1);
}

void ZipWriter::commit() {
    // A failed zip_close leaves the archive open, so fail can read its message and the destructor
    // still discards it. After success the handle is gone, hence the null.
    if (zip_close(archive_) != 0)
        fail(QStringLiteral("closing"));
    archive_ = nullptr;
    kept_.clear();
}

qint64 ZipReader::countEntries(const QString& path) {
    zip* archive = openArchive(path, ZIP_RDONLY);
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    zip_discard(archive);
    return count;
}

ZipReader::ZipReader(const QString& path)
    : path_(path), archive_(openArchive(path, ZIP_RDONLY | ZIP_CHECKCONS)) {
    const zip_int64_t count = zip_get_num_entries(archive_, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        if (zip_stat_index(archive_, zip_uint64_t(i), 0, &stat) != 0)
            fail(QStringLiteral("entry %1").arg(i));
        entries_.append(
            {QString::fromUtf8(stat.name), qint64(stat.size), isLink(archive_, zip_uint64_t(i))});
    }
}

ZipReader::~ZipReader() {
    zip_discard(archive_);
}

void ZipReader::fail(const QString& what) const {
    throw store::StoreError(QStringLiteral("The zip file %1 could not be read (%2): %3")
                                .arg(path_, what, QString::fromLocal8Bit(zip_strerror(archive_))));
}

QByteArray ZipReader::read(int index, qint64 limit) const {
    QByteArray bytes;
    stream(index, limit, [&bytes](const char* data, qint64 size) { bytes.append(data, size); });
    return bytes;
}

// The limit is tested between pieces, so the total can pass it by up to one buffer. With limit
// 100000 and full pieces, 65536 reads on and 131072 stops. A result above limit therefore means
// the entry is longer than limit.
qint64 ZipReader::stream(int index, qint64 limit,
                         const std::function<void(const char*, qint64)>& sink) const {
    zip_file_t* file = zip_fopen_index(archive_, zip_uint64_t(index), 0);
    if (!file)
        fail(entries_.value(index).name);
    qint64 total = 0;
    char buffer[65536];
    zip_int64_t got = 0;
    try {
        while (total <= limit && (got = zip_fread(file, buffer, sizeof buffer)) > 0) {
            sink(buffer, got);
            total += got;
        }
    } catch (...) {
        zip_fclose(file);
        throw;
    }
    zip_fclose(file);
    if (got < 0)
        fail(entries_.value(index).name);
    return total;
}

} // namespace kelvara::data
