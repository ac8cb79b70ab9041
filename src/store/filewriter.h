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
    explicit FileWriter(const QString& path);
    // Removes the temporary file unless commit() finished.
    ~FileWriter();
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    void append(const QByteArray& bytes);
    void commit();

    // Writes the content as the whole of the file.
    static void write(const QString& path, const QByteArray& content);
    // The temporary name of a file being written.
    static QString temporaryPath(const QString& path);

private:
    [[noreturn]] void fail(const QString& reason);
    void discard();

    QString path_;
    QString temporary_;
    int fd_ = -1;
    std::int64_t written_ = 0;
    bool committed_ = false;
};

} // namespace kelvara::store
