#pragma once

#include <QString>
#include <QStringList>

namespace kelvara::data {

class HomeFolder;

// The files a journal backup holds, by their names in it: config.fpw, and the table files
// directly inside dbf/ (dbf/hunts.dbf).
namespace journalfiles {

inline const QString configName = QStringLiteral("config.fpw");

// True for config.fpw and a table file's name directly inside dbf/.
bool isJournalName(const QString& name);
// The journal files the home holds now.
QStringList inHome(const HomeFolder& home);
// The file of the home a name stands for.
QString homePath(const HomeFolder& home, const QString& name);
// The most files a journal has: each table's own, its memo and its tag list, and config.fpw.
int mostFiles();

} // namespace journalfiles

} // namespace kelvara::data
