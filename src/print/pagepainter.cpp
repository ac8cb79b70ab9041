/*
 * Draws a finished page model on any painter, and on paged devices and into PDF files. writePdf()
 * sets up a PDF device and hands it to paintPages(), which scales points to device units and calls
 * paintPage() for each page. Positions come ready from the model, so nothing is laid out or
 * measured here.
 */
#include "print/pagepainter.h"

#include "print/fonts.h"
#include "store/filewriter.h"

#include <QBuffer>
#include <QCache>
#include <QImage>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

namespace kelvara::print {

namespace {

// The cache owns its images and keeps at most 16, so a returned pointer holds only until a later
// insert evicts it. A file that cannot be read gives null and is tried again next time.
const QImage* pictureOf(const QString& path) {
    static QCache<QString, QImage> cache(16);
    if (QImage* image = cache.object(path))
        return image;
    auto* image = new QImage(path);
    if (image->isNull()) {
        delete image;
        return nullptr;
    }
    cache.insert(path, image);
    return cache.object(path);
}

void paintPicture(QPainter& painter, const PageItem& item) {
    // An image held by the item wins over its file.
    if (const QImage* image = item.image.isNull() ? pictureOf(item.text) : &item.image) {
        // A 200 by 100 image in a 100 by 100 box is drawn 100 by 50, centred with 25 free above
        // and below.
        const QSizeF fitted = QSizeF(image->size()).scaled(item.rect.size(), Qt::KeepAspectRatio);
        const QRectF target(item.rect.center() - QPointF(fitted.width(), fitted.height()) / 2,
                            fitted);
        painter.drawImage(target, *image);
    }
    // The thin frame follows the whole box and is drawn even when there is no image.
    painter.setPen(QPen(Qt::gray, 0.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(item.rect);
}

} // namespace

void paintPage(QPainter& painter, const Page& page) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const PageItem& item : page.items) {
        switch (item.kind) {
        case PageItem::Text:
            painter.setPen(Qt::black);
            painter.setFont(fontOf(item.font));
            painter.drawText(QPointF(item.rect.left(), item.baseline), item.text);
            break;
        case PageItem::Line:
            painter.setPen(QPen(Qt::black, item.pen));
            painter.drawLine(item.rect.topLeft(), item.rect.bottomRight());
            break;
        case PageItem::Box:
            painter.setPen(QPen(Qt::black, item.pen));
            // Keeps the box an outline, so what was painted before it stays visible.
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(item.rect);
            break;
        case PageItem::Picture:
            paintPicture(painter, item);
            break;
        }
    }
}

void paintPages(QPagedPaintDevice& device, const PageModel& model, int first, int last) {
    // A last page of 0, or one past the end, means the final page.
    if (last <= 0 || last > model.pageCount())
        last = model.pageCount();
    first = std::max(first, 1);
    QPainter painter;
    if (!painter.begin(&device))
        return;
    // At 1200 dots per inch one point becomes about 16.67 device units.
    const qreal scale = device.logicalDpiX() / 72.0;
    painter.scale(scale, scale);
    for (int page = first; page <= last; ++page) {
        // The device already has its first page once the painter begins, so only later pages ask
        // for a new one.
        if (page > first)
            device.newPage();
        paintPage(painter, model.pages[page - 1]);
    }
    painter.end();
}

void writePdf(const PageModel& model, const QString& path, const QString& title) {
    // The PDF is built in memory, and the file is written only after the writer's scope has
    // closed.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Kelvara"));
        writer.setResolution(1200);
        writer.setPageSize(QPageSize(model.paper, QPageSize::Point));
        // Margins are zero because the model's positions count from the paper's corner and already
        // include them.
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        paintPages(writer, model);
    }
    store::FileWriter::write(path, pdf.data(), QStringLiteral("The PDF file"));
}

} // namespace kelvara::print
