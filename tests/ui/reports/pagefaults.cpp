/*
 * Turns a laid-out report into a list of readable complaints and, when the environment asks for
 * it, into PDF files. The page check only reads the model and goes on after a fault, so one call
 * can report several. The writer takes the Letter and A4 pages of a single preview.
 */
#include "pagefaults.h"

#include "print/pagepainter.h"

#include <QDir>
#include <QTest>

namespace kelvara::test {

QStringList pageFaults(const print::PageModel& model) {
    QStringList out;
    for (int p = 0; p < model.pageCount(); ++p) {
        const auto& items = model.pages[p].items;
        for (int i = 0; i < items.size(); ++i) {
            const auto& item = items[i];
            // The 35 margin comes off both sides, hence 70 off the size: a page 612 wide leaves 35
            // to 577.
            const QRectF paper(QPointF(35, 35), model.paper - QSizeF(70, 70));
            // Normalized first, since a rect may have a negative width or height; an overshoot of
            // up to half a unit passes.
            if (!paper.contains(item.rect.normalized().adjusted(0.5, 0.5, -0.5, -0.5)))
                out << QString("page %1: outside the margins: %2").arg(p + 1).arg(item.text);
            if (item.kind == print::PageItem::Text && item.text.contains("?}"))
                out << QString("page %1: unknown value: %2").arg(p + 1).arg(item.text);
            if (item.kind != print::PageItem::Text)
                continue;
            if (item.text.contains(QChar(0x2026)))
                out << QString("page %1: cut: %2").arg(p + 1).arg(item.text);
            // Starting at i + 1 reports each pair once and never sets an item against itself.
            for (int j = i + 1; j < items.size(); ++j)
                if (items[j].kind == print::PageItem::Text &&
                    item.rect.adjusted(0.5, 1, -0.5, -1).intersects(items[j].rect))
                    out << QString("page %1: \"%2\" overlaps \"%3\"")
                               .arg(p + 1)
                               .arg(item.text, items[j].text);
        }
    }
    return out;
}

void writeForLooking(const ScriptedPrompts::Previewed& shown, const QString& name) {
    const QString folder = qEnvironmentVariable("KELVARA_REPORT_PDFS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    QVERIFY(print::writePdf(shown.pages, QDir(folder).filePath(name + ".pdf"), shown.title));
    QVERIFY(print::writePdf(shown.a4, QDir(folder).filePath(name + "-a4.pdf"), shown.title));
}

} // namespace kelvara::test
