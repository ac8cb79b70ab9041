#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

struct zip;

namespace kelvara::data {

// A zip file being written through libzip. Entries are kept in memory and written at commit(),
// which libzip does into a scratch file renamed over the target, so the file is complete or
// absent. Errors throw StoreError naming the file.
class ZipWriter {
public:
    explicit ZipWriter(const QString& path);
    ~ZipWriter(); // discards an archive that was not committed
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    void add(const QString& name, const QByteArray& bytes);
    void commit();

private:
    [[noreturn]] void fail(const QString& what) const;
    QString path_;
    zip* archive_ = nullptr;
    QList<QByteArray> kept_;
};

// One entry of a zip file being read.
struct ZipEntry {
    QString name;
    qint64 size = 0;
    bool isLink = false;
};

// A zip file opened for reading, its consistency checked at open.
class ZipReader {
public:
    explicit ZipReader(const QString& path);
    // The entries its directory announces, read without looking at any of them.
    static qint64 countEntries(const QString& path);
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    const QList<ZipEntry>& entries() const { return entries_; }
    // The bytes of an entry; at most limit bytes are read, so a lying size cannot fill memory.
    QByteArray read(int index, qint64 limit) const;
    // Hands the entry's bytes to sink in pieces as they are unpacked; stops after the piece that
    // passes limit bytes. Returns the bytes handed over.
    qint64 stream(int index, qint64 limit,
                  const std::function<void(const char*, qint64)>& sink) const;

private:
    [[noreturn]] void fail(const QString& what) const;
    QString path_;
    zip* archive_ = nullptr;
    QList<ZipEntry> entries_;
};

} // namespace kelvara::data
