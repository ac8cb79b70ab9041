#pragma once

#include <QString>
#include <QStringList>

namespace kelvara::data {

class HomeFolder;

// The files a journal backup holds, by their names in it: config.fpw, the table files directly
// inside dbf/ (dbf/hunts.dbf), and the photos of kills and sightings directly inside pictures/
// (pictures/_KEY000001.jpg).
namespace journalfiles {

inline const QString configName = QStringLiteral("config.fpw");
inline const QString picturesFolder = QStringLiteral("pictures");

// True for config.fpw, a table file's name directly inside dbf/ and a JPEG or PNG directly
// inside pictures/.
bool isJournalName(const QString& name);
// The journal files the home holds now.
QStringList inHome(const HomeFolder& home);
// The file of the home a name stands for.
QString homePath(const HomeFolder& home, const QString& name);
// The most files a journal has: its table files and far more photos than a hunter takes.
int mostFiles();
// The most table files a journal has: each table's own, its memo and its tag list, and
// config.fpw.
int mostTableFiles();
// True for a name inside pictures/.
bool isPhotoName(const QString& name);

} // namespace journalfiles

} // namespace kelvara::data
