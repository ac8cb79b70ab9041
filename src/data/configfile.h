#pragma once

#include <QString>
#include <QStringList>

namespace kelvara::data {

// Configuration files (config.fpw and the one an installation brings) are text in the Windows
// code page, one setting per line. Every byte is a character of that code page, so no byte stops
// the reading and a line written back is, byte for byte, the line that was read.

// The lines of the file, without their line ends (CR LF or LF). Throws StoreError naming the
// file when it cannot be read.
QStringList readConfigLines(const QString& path);

// Writes the lines ended by CR LF, each padded with blanks to width (longer lines stay whole),
// replacing the file in one step. Throws StoreError naming the file when it cannot be written.
void writeConfigLines(const QString& path, const QStringList& lines, int width);

} // namespace kelvara::data
