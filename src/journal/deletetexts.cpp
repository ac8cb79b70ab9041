/*
 * Words the messages around deleting hunts and records. The list text is built once from the
 * statuses and dates, and the question and the closing message each wrap that same text.
 */
#include "journal/deletetexts.h"

#include <QStringList>

namespace kelvara::journal {

namespace {

const QString recallHint = QStringLiteral("Deleted records can be brought back with Utility, "
                                          "Deleted Records until the next Rebuild Index Files.");

} // namespace

QString huntStatusName(int status) {
    static const QStringList names{"Planned", "Active", "Kill", "Sighting", "Completed"};
    // Statuses count from 1 and the list from 0, so 5 takes names[4], "Completed". For 0 or 6
    // value() is out of range and gives an empty string.
    return names.value(status - 1);
}

QString shortDate(const QDate& date) {
    return date.isValid() ? date.toString(QStringLiteral("MM/dd/yyyy"))
                          : QStringLiteral("  /  /    ");
}

QString deleteListText(const QList<HuntStatus>& statuses, const QDate& first, const QDate& last) {
    QString list;
    for (int i = 0; i < statuses.size(); ++i) {
        // The joint is added before each entry but the first: three statuses read "Planned, Active
        // and Kill", two read "Planned and Active".
        if (i > 0)
            list += i == statuses.size() - 1 ? QStringLiteral(" and ") : QStringLiteral(", ");
        list += huntStatusName(storedNumber(statuses[i]));
    }
    return list + QStringLiteral(" Hunts dated from ") + shortDate(first) + QStringLiteral(" to ") +
           shortDate(last);
}

QString deleteQuestion(const QString& listText) {
    return QStringLiteral("Delete all ") + listText + QStringLiteral("?");
}

QString deleteClosing(const QString& listText) {
    return QStringLiteral("Permanent delete of ") + listText + QStringLiteral(" is complete\n\n") +
           recallHint;
}

QString withRecallHint(const QString& question) {
    return question + QStringLiteral("\n\n") + recallHint;
}

QString deleteProgressMessage(HuntStatus status) {
    return QStringLiteral("Deleting ") + huntStatusName(storedNumber(status)) +
           QStringLiteral(" Hunts...");
}

} // namespace kelvara::journal
