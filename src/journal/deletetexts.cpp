#include "journal/deletetexts.h"

#include <QStringList>

namespace kelvara::journal {

namespace {

// Status names as the delete hunts window's texts use them.
QString statusName(HuntStatus status) {
    static const QStringList names{"Planned", "Active", "Kill", "Sighting", "Completed"};
    return names.value(storedNumber(status) - 1);
}

} // namespace

QString shortDate(const QDate& date) {
    return date.isValid() ? date.toString(QStringLiteral("MM/dd/yyyy"))
                          : QStringLiteral("  /  /    ");
}

QString deleteListText(const QList<HuntStatus>& statuses, const QDate& first, const QDate& last) {
    QString list;
    for (int i = 0; i < statuses.size(); ++i) {
        if (i > 0)
            list += i == statuses.size() - 1 ? QStringLiteral(" and ") : QStringLiteral(", ");
        list += statusName(statuses[i]);
    }
    return list + QStringLiteral(" Hunts dated from ") + shortDate(first) + QStringLiteral(" to ") +
           shortDate(last);
}

QString deleteQuestion(const QString& listText) {
    return QStringLiteral("Delete all ") + listText + QStringLiteral("?");
}

QString deleteClosing(const QString& listText) {
    return QStringLiteral("Permanent delete of ") + listText + QStringLiteral(" is complete");
}

QString deleteProgressMessage(HuntStatus status) {
    return QStringLiteral("Deleting ") + statusName(status) + QStringLiteral(" Hunts...");
}

} // namespace kelvara::journal
