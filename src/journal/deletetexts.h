#pragma once

#include "journal/huntstatus.h"

#include <QDate>
#include <QList>
#include <QString>

namespace kelvara::journal {

// A hunt status by its number, 1 "Planned" to 5 "Completed"; empty for any other number.
QString huntStatusName(int status);

// A date in the program's short form, month/day/four-digit year; an empty date gives the blanks
// of that form.
QString shortDate(const QDate& date);

// The hunts a bulk delete removes, as the question and the closing message name them: the chosen
// statuses (in their order, Planned first) joined by ", " and, before the last, " and ", then the
// date range.
QString deleteListText(const QList<HuntStatus>& statuses, const QDate& first, const QDate& last);

QString deleteQuestion(const QString& listText);
QString deleteClosing(const QString& listText);
// A question that deletes a single record, followed by the way back.
QString withRecallHint(const QString& question);
// The progress message shown while one status is being deleted.
QString deleteProgressMessage(HuntStatus status);

} // namespace kelvara::journal
