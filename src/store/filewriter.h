#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace kelvara::store {

// Writes a file whole or not at all. The content goes to a temporary name beside the file; every
// write is checked, and commit() syncs it to disk, renames it over the file and syncs the folder.
// On any failure the temporary file is removed, the old file stays as it was, and a StoreError
// says "<file> could not be written: <reason>".
class FileWriter {
public:
    // What names the file in messages ("The GPS file"); the path alone when empty.
    explicit FileWriter(const QString& path, const QString& what = {});
    // Removes the temporary file unless commit() finished.
    ~FileWriter();
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    void append(const QByteArray& bytes);
    void commit();

    // Writes the content as the whole of the file.
    static void write(const QString& path, const QByteArray& content, const QString& what = {});
    // The temporary name of a file being written.
    static QString temporaryPath(const QString& path);

private:
    [[noreturn]] void fail(const QString& reason);
    QString failure(const QString& reason) const;
    void discard();

    QString path_;
    QString what_;
    QString temporary_;
    int fd_ = -1;
    std::int64_t written_ = 0;
    bool committed_ = false;
};

} // namespace kelvara::store
