/*
 * Builds the whole report in memory, an introduction and then one block per change in the order
 * the changes were added, and hands it to the file writer in a single call.
 */
#include "data/conversionlog.h"

#include "store/filewriter.h"

#include <QDir>

namespace kelvara::data {

namespace {

// A value on its own line after its label; further lines of a memo are indented beneath it.
QString labelled(const QString& label, const QString& text) {
    QString value = text.isEmpty() ? QStringLiteral("(empty)") : text;
    value.replace("\r\n", "\n");
    // Line ends are made uniform first, so this step meets only \n. The label "  was: " has seven
    // characters, so a memo's second line starts seven blanks in.
    value.replace('\n', "\n" + QString(label.size(), ' '));
    return label + value + '\n';
}

} // namespace

void ConversionLog::write(const QString& path) const {
    QString text = QStringLiteral(
        "Values the conversion could not carry exactly into the new version's tables.\n"
        "The tables as they were before the conversion are in this folder.\n\n");
    for (const ValueChange& change : changes_) {
        text += QStringLiteral("Table %1, record %2, field %3\n")
                    .arg(change.table, change.key, change.field);
        text += labelled("  was: ", change.oldText);
        text += labelled("  now: ", change.newText);
        text += '\n';
    }
    store::FileWriter::write(path, text.toUtf8(), QStringLiteral("The list of changed values"));
}

} // namespace kelvara::data
