#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <initializer_list>

namespace kelvara::fuzz {

// A folder of this process's own in memory (/dev/shm, else the temporary folder), made on first
// use with the given subfolders and removed when the process ends.
const QString& scratchFolder(const char* name, std::initializer_list<const char*> subfolders = {});

// Writes bytes over a file, making it when missing. The path is in the file system's encoding
// (QFile::encodeName), made once, so that a run spends nothing on names.
void writeFile(const QByteArray& path, const char* data, std::size_t size);
void writeFile(const QByteArray& path, const QByteArray& data);

// Removes every file and folder inside a folder, leaving the folder.
void emptyFolder(const QByteArray& path);

} // namespace kelvara::fuzz
