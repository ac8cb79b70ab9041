/*
 * Turns one HTML file into a paged PDF. The text is read and its pictures are checked, then a Book
 * lays it out against the PDF writer's own metrics, reports on which page each top-level heading
 * falls, and is laid out again with those pages in the contents table. Painting comes last and
 * uses the layout then in place. Failures are thrown as std::runtime_error and pass through to the
 * caller.
 */
#include "manualbook.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>

#include <stdexcept>

namespace kelvara::manual {

namespace {

struct Chapter {
    QString title;
    // Counted from 1, as printed in the footer.
    int page = 0;
};

QString readHtml(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            QString("cannot read %1: %2").arg(path, file.errorString()).toStdString());
    return QString::fromUtf8(file.readAll());
}

// A picture that is not there would be laid out at a nonsense size, so it stops the build.
void requirePictures(const QString& html, const QString& folder) {
    // Finds only src values in double quotes; a relative path is resolved against the given
    // folder.
    static const QRegularExpression image(R"re(<img[^>]*\ssrc="([^"]+)")re");
    for (const QRegularExpressionMatch& match : image.globalMatch(html)) {
        const QString path = QDir(folder).filePath(match.captured(1));
        if (!QFileInfo::exists(path))
            throw std::runtime_error(QString("picture %1 not found").arg(path).toStdString());
    }
}

// The contents table: one row per chapter with its page number.
QString contentsHtml(const QList<Chapter>& chapters) {
    QString rows;
    for (const Chapter& chapter : chapters)
        rows += QString("<tr><td>%1</td><td align=\"right\">%2</td></tr>")
                    .arg(chapter.title.toHtmlEscaped())
                    .arg(chapter.page);
    return "<table width=\"100%\" cellpadding=\"3\">" + rows + "</table>";
}

QString withContents(QString html, const QList<Chapter>& chapters) {
    // The match is lazy and ends at the first closing div, so the placeholder must not hold a
    // nested div. The dot also matches line breaks, so the placeholder may span several lines.
    // HTML without this exact opening tag comes back unchanged.
    static const QRegularExpression placeholder(R"((<div id="contents">)(.*?)(</div>))",
                                                QRegularExpression::DotMatchesEverythingOption);
    return html.replace(placeholder, "\\1" + contentsHtml(chapters) + "\\3");
}

class Book {
public:
    Book(const QString& htmlPath, QPdfWriter& writer) : writer_(writer) {
        document_.setBaseUrl(QUrl::fromLocalFile(QFileInfo(htmlPath).absolutePath() + "/"));
        // Set before any text is laid out, so that fonts are measured at the PDF's resolution and
        // not the screen's.
        document_.documentLayout()->setPaintDevice(&writer_);
        footer_ = writer_.height() / 18;
        // The layout's page is shorter than the paper by the footer strip, one eighteenth of the
        // height, so body text cannot run into the footer.
        document_.setPageSize(QSizeF(writer_.width(), writer_.height() - footer_));
    }

    // setHtml replaces the whole document, so each pass starts afresh.
    void lay(const QString& html) { document_.setHtml(html); }

    QList<Chapter> chapters() const {
        QList<Chapter> found;
        const qreal pageHeight = document_.pageSize().height();
        for (QTextBlock block = document_.begin(); block.isValid(); block = block.next()) {
            if (block.blockFormat().headingLevel() != 1)
                continue;
            // The layout is one tall column cut into pages of equal height. With a page height of
            // 1000, a heading at 2500 gives int(2.5) + 1, page 3.
            const qreal top = document_.documentLayout()->blockBoundingRect(block).top();
            found.append({block.text().trimmed(), int(top / pageHeight) + 1});
        }
        return found;
    }

    void paint(const QString& pdfPath) {
        QPainter painter;
        if (!painter.begin(&writer_))
            throw std::runtime_error(QString("cannot write %1").arg(pdfPath).toStdString());
        const qreal height = document_.pageSize().height();
        for (int page = 0; page < document_.pageCount(); ++page) {
            // The writer already has its first page when painting begins, so a new one is started
            // only from the second on.
            if (page > 0)
                writer_.newPage();
            painter.save();
            // Moves the strip of the column that belongs to this page up to the top of the paper;
            // the rectangle below limits drawing to that strip.
            painter.translate(0, -page * height);
            document_.drawContents(&painter, QRectF(0, page * height, writer_.width(), height));
            // The footer is placed in paper coordinates, so the shift has to be undone first.
            painter.restore();
            if (page > 0)
                paintFooter(painter, page + 1, height);
        }
    }

private:
    void paintFooter(QPainter& painter, int number, qreal top) {
        QFont font("Liberation Sans");
        font.setPointSizeF(8.5);
        painter.setFont(font);
        painter.setPen(QColor("#56704a"));
        // Leaves the top third of the strip empty and uses the rest: a strip of 90 gives a gap of
        // 30, then the rule with 60 below it for the text.
        const QRectF line(0, top + footer_ / 3, writer_.width(), footer_ * 2 / 3);
        painter.drawLine(line.topLeft(), line.topRight());
        painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, "Kelvara Users Manual");
        painter.drawText(line, Qt::AlignRight | Qt::AlignVCenter, QString("Page %1").arg(number));
    }

    // Held by reference, so the writer must outlive the Book; writeManualPdf declares it first for
    // that reason.
    QPdfWriter& writer_;
    QTextDocument document_;
    int footer_ = 0;
};

} // namespace

void writeManualPdf(const QString& htmlPath, const QString& pdfPath) {
    const QString html = readHtml(htmlPath);
    requirePictures(html, QFileInfo(htmlPath).absolutePath());
    QPdfWriter writer(pdfPath);
    writer.setTitle("Kelvara Users Manual");
    writer.setCreator("Kelvara");
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                     QMarginsF(20, 18, 20, 14), QPageLayout::Millimeter));
    Book book(htmlPath, writer);
    // The first pass finds the chapters, the second their pages with the contents filled in
    // (a page number does not change the contents' length), the third prints those pages.
    book.lay(html);
    book.lay(withContents(html, book.chapters()));
    // Starts again from the original html, whose placeholder is still in place, while chapters()
    // reads the pages of the pass before.
    book.lay(withContents(html, book.chapters()));
    book.paint(pdfPath);
}

} // namespace kelvara::manual
