#include "print/paginator.h"

#include "print/bandvalues.h"
#include "print/fonts.h"
#include "print/printedtext.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>
#include <QTextLayout>
#include <algorithm>
#include <map>
#include <optional>
#include <vector>

namespace kelvara::print {

namespace {

// Positions closer than this are the same: keeps sums of point sizes from breaking a page early.
constexpr qreal tolerance = 0.01;

// A band turned into items, relative to the band's top, with the height it takes.
struct RenderedBand {
    QList<PageItem> items;
    qreal height = 0;
};

// A text that names the page count, placed before the count is known: where it went and how to
// fill it again.
struct LateText {
    int page;
    int item;
    const Element* element;
    qreal left;
    qreal right;
    Scope scope;
};

QStringList paragraphsOf(const QString& text) {
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    QStringList paragraphs = text.split(breaks);
    while (!paragraphs.isEmpty() && paragraphs.last().trimmed().isEmpty())
        paragraphs.removeLast();
    return paragraphs;
}

} // namespace

// Lays a report out step by step; see layOut().
class Paginator {
public:
    Paginator(const Layout& layout, const ReportRows& rows, const ReportValues& values,
              const PrintOptions& options)
        : layout_(layout), rows_(rows), values_(values), options_(options) {
        model_.paper = options.paper;
        left_ = layout.margin;
        right_ = options.paper.width() - layout.margin;
        bodyTop_ = layout.margin + (layout.pageHeader ? layout.pageHeader->height : 0);
        bodyBottom_ = options.paper.height() - layout.margin -
                      (layout.pageFooter ? layout.pageFooter->height : 0);
        opened_.assign(std::size_t(layout.groups.size()), 0);
    }

    // Lays out the next step: the first page with the title, one row, or after the last row the
    // groups' last footers, the summary and the page count. False once everything is laid out.
    bool step() {
        const int count = rows_.count();
        if (next_ < 0) {
            newPage(0);
            if (layout_.title)
                place(render(*layout_.title, at(0, {0, count - 1})), 0);
        } else if (next_ < count) {
            printRow(next_);
        } else if (!complete_) {
            finish(count);
        } else {
            return false;
        }
        ++next_;
        return true;
    }

    bool complete() const { return complete_; }

    // Pages that change no more: every page once the report is laid out, else those before the
    // page being filled (their page count still shows as pending).
    int readyPages() const {
        return complete_ ? model_.pageCount() : std::max(0, model_.pageCount() - 1);
    }

    const PageModel& model() const { return model_; }

private:
    void finish(int count) {
        if (count > 0)
            closeGroups(0, count - 1);
        if (layout_.summary)
            place(render(*layout_.summary, at(count - 1, {0, count - 1})), count - 1);
        finishPage();
        complete_ = true;
        for (const LateText& late : late_)
            fillLate(late, model_.pageCount());
    }

    // The scope of a band printed now, on the page being filled.
    Scope at(int row, Range range) const { return {row, range, int(model_.pages.size()), 0}; }

    // Rows print under the groups they belong to; a change in an outer group closes the inner
    // ones too. The first row opens every group.
    void printRow(int row) {
        const bool first = row == 0;
        const int changed = first ? 0 : firstChangedGroup(row);
        if (!first)
            closeGroups(changed, row - 1);
        QList<RenderedBand> kept = openGroups(changed, row, !first);
        const int headers = int(kept.size());
        const Scope scope = at(row, {0, row});
        for (const Band& band : layout_.details)
            if (BandValues(rows_, values_, scope).holds(band.when))
                kept.append(render(band, scope));
        const qreal footers = closingFootersHeight(row);
        if (footers > 0)
            keepWithFooters(kept, footers, row);
        if (!kept.isEmpty())
            placeTogether(kept.mid(0, headers + 1), row);
        for (int i = headers + 1; i < kept.size(); ++i)
            place(kept[i], row);
    }

    // Opens the groups from `outermost` in at this row and renders their headers; the outermost
    // one may start a new page first.
    QList<RenderedBand> openGroups(int outermost, int row, bool mayEject) {
        QList<RenderedBand> headers;
        for (int g = outermost; g < int(layout_.groups.size()); ++g) {
            const Group& group = layout_.groups[g];
            opened_[std::size_t(g)] = row;
            if (mayEject && g == outermost && startsNewPage(group) && pageHasBody())
                newPage(row);
            if (group.header)
                headers.append(render(*group.header, at(row, {row, row})));
        }
        return headers;
    }

    // The footers that close after this row, measured as they will print: those of every group
    // whose column changes at the next row, or of all groups after the last row.
    qreal closingFootersHeight(int row) {
        const int outermost = row + 1 < rows_.count() ? firstChangedGroup(row + 1) : 0;
        qreal height = 0;
        for (int g = outermost; g < int(layout_.groups.size()); ++g) {
            const Group& group = layout_.groups[g];
            if (group.footer)
                height += render(*group.footer, at(row, {opened_[std::size_t(g)], row})).height;
        }
        return height;
    }

    // A group's last row goes to the next page with its footers when they would not fit under
    // it, so that no footer starts a page alone; unless the row (with the headers above it) and
    // the footers would not fit on an empty page either.
    void keepWithFooters(const QList<RenderedBand>& bands, qreal footers, int row) {
        qreal needed = footers;
        for (const RenderedBand& band : bands)
            needed += band.height;
        if (y_ + needed > bodyBottom_ + tolerance && needed <= bodyHeight() + tolerance &&
            pageHasBody())
            newPage(row);
    }

    int firstChangedGroup(int row) const { return print::firstChangedGroup(layout_, rows_, row); }

    // Footers from the innermost group out to `outermost`, each over its own rows.
    void closeGroups(int outermost, int lastRow) {
        for (int g = int(layout_.groups.size()) - 1; g >= outermost; --g) {
            const Group& group = layout_.groups[g];
            if (group.footer)
                place(render(*group.footer, at(lastRow, {opened_[std::size_t(g)], lastRow})),
                      lastRow);
        }
    }

    bool startsNewPage(const Group& group) const {
        if (group.newPage.isEmpty())
            return false;
        if (group.newPage == QLatin1String("true"))
            return true;
        return isFilled(values_.value(group.newPage));
    }

    bool pageHasBody() const { return y_ > bodyTop_; }

    // Page furniture.

    void newPage(int row) {
        if (!model_.pages.isEmpty())
            finishPage();
        model_.pages.append(Page{});
        y_ = bodyTop_;
        if (layout_.pageHeader)
            append(render(*layout_.pageHeader, at(row, {0, row})), layout_.margin);
        footerRow_ = row;
    }

    void finishPage() {
        if (layout_.pageFooter)
            append(render(*layout_.pageFooter, at(footerRow_, {0, footerRow_})), bodyBottom_);
    }

    // Fills a text that names the page count: with the count, or while it is not known with
    // an ellipsis in its place.
    void fillLate(const LateText& late, int pages) {
        Scope scope = late.scope;
        scope.pages = pages;
        QString text = BandValues(rows_, values_, scope).fill(late.element->text);
        text.replace(pagesPending, QStringLiteral("…"));
        PageItem& item = model_.pages[late.page].items[late.item];
        item.text = text;
        const qreal width = widthOf(late.element->font, text);
        item.rect.setLeft(alignedLeft(late.element->align, late.left, late.right, width));
        item.rect.setWidth(width);
    }

    // Placing bands.

    void append(const RenderedBand& band, qreal top) {
        Page& page = model_.pages.last();
        for (PageItem item : band.items) {
            item.rect.translate(0, top);
            item.baseline += top;
            if (item.kind == PageItem::Text && item.text.startsWith(pagesPending))
                lateItem(page, item);
            else
                page.items.append(item);
        }
    }

    void lateItem(Page& page, PageItem& item) {
        const int index = int(page.items.size());
        const auto pending = pendingLate_.find(item.text);
        late_.push_back({int(model_.pages.size()) - 1, index, pending->second.element,
                         pending->second.left, pending->second.right, pending->second.scope});
        pendingLate_.erase(pending);
        page.items.append(item);
        fillLate(late_.back(), 0);
    }

    qreal bodyHeight() const { return bodyBottom_ - bodyTop_; }

    void place(const RenderedBand& band, int row) {
        if (y_ + band.height > bodyBottom_ + tolerance) {
            if (band.height > bodyHeight()) {
                split(band, row);
                return;
            }
            newPage(row);
        }
        append(band, y_);
        y_ += band.height;
    }

    // Group headers with the first row under them: on the same page when they fit together, and
    // with at least a few lines of a row too long for any page.
    void placeTogether(const QList<RenderedBand>& bands, int row) {
        qreal headers = 0;
        for (int i = 0; i + 1 < bands.size(); ++i)
            headers += bands[i].height;
        const qreal needed =
            headers + std::min(bands.last().height, std::max<qreal>(0, bodyHeight() / 4));
        if (y_ + needed > bodyBottom_ + tolerance && pageHasBody())
            newPage(row);
        for (const RenderedBand& band : bands)
            place(band, row);
    }

    // Puts what fits of a band on this page and the rest on the next pages, cutting between
    // items (a long memo is one item per line).
    void split(const RenderedBand& band, int row) {
        QList<PageItem> items = band.items;
        std::stable_sort(items.begin(), items.end(), [](const PageItem& a, const PageItem& b) {
            return a.rect.top() < b.rect.top();
        });
        qreal offset = y_; // where the band's top stands on the current page
        Page* page = &model_.pages.last();
        qreal lowest = y_;
        for (PageItem item : items) {
            if (offset + item.rect.bottom() > bodyBottom_ + tolerance &&
                offset + item.rect.top() > bodyTop_ + tolerance) {
                newPage(row);
                page = &model_.pages.last();
                offset = bodyTop_ - item.rect.top();
            }
            item.rect.translate(0, offset);
            item.baseline += offset;
            lowest = std::max(lowest, item.rect.bottom());
            page->items.append(item);
        }
        y_ = std::max(lowest, offset + band.height);
    }

    // Rendering bands.

    // A growing text takes as many lines as it needs instead of its declared height (at least
    // that height), and so does a text too wide for its box: it wraps instead of being cut. What
    // it takes beyond its declared height (one line for a text that does not grow) is its growth.
    // Every element that starts at or below a grown text's declared bottom moves down by as much
    // as that text's bottom moved: by its own growth plus what moved the text itself. Texts side
    // by side move what is under them by the most any of them grew, texts one under the other by
    // the sum; the band grows by the most anything in it moved.
    struct Growth {
        qreal from;  // the declared bottom of the grown text
        qreal moved; // how far its bottom moves down
    };

    // One element of a band as rendered: its items, where it starts, and its growth.
    struct Rendered {
        QList<PageItem> items;
        qreal top = 0;
        qreal from = 0;
        qreal extra = -1; // < 0: it does not grow
        qreal shift = 0;  // a grown text: how far the growths above it move it
    };

    static qreal shiftAt(const std::vector<Growth>& growths, qreal y) {
        qreal shift = 0;
        for (const Growth& g : growths)
            if (g.from <= y + tolerance)
                shift = std::max(shift, g.moved);
        return shift;
    }

    static void shiftDown(PageItem& item, qreal shift) {
        item.rect.translate(0, shift);
        item.baseline += shift;
    }

    RenderedBand render(const Band& band, const Scope& scope) {
        const BandValues values(rows_, values_, scope);
        QList<Rendered> rendered;
        for (const Element& element : band.elements)
            if (values.holds(element.when))
                rendered.append(renderElement(element, values, scope));
        // Growths in the order of their texts from the top, each text moved by those above it.
        QList<Rendered*> grown;
        for (Rendered& r : rendered)
            if (r.extra >= 0)
                grown.append(&r);
        std::stable_sort(grown.begin(), grown.end(),
                         [](const Rendered* a, const Rendered* b) { return a->top < b->top; });
        std::vector<Growth> growths;
        for (Rendered* r : grown) {
            r->shift = shiftAt(growths, r->top);
            growths.push_back({r->from, r->shift + r->extra});
        }
        RenderedBand out;
        for (const Rendered& r : rendered) {
            const qreal shift = r.extra >= 0 ? r.shift : shiftAt(growths, r.top);
            for (PageItem item : r.items) {
                shiftDown(item, shift);
                out.items.append(item);
            }
        }
        qreal moved = 0;
        for (const Growth& g : growths)
            moved = std::max(moved, g.moved);
        out.height = band.height + moved;
        return out;
    }

    Rendered renderElement(const Element& element, const BandValues& values, const Scope& scope) {
        Rendered out;
        out.top = element.y;
        if (element.kind != Element::Text) {
            out.items.append(figure(element, values));
            return out;
        }
        const QString text = values.fill(element.text);
        const qreal width = rightOf(element) - leftOf(element);
        qreal declared = element.height;
        if (!element.grow) {
            if (text.isEmpty())
                return out;
            const qreal textWidth = widthOf(element.font, text);
            if (text.contains(pagesPending) || textWidth <= width) {
                out.items.append(oneLine(element, text, textWidth, scope));
                return out;
            }
            declared = metricsOf(element.font).lineSpacing();
        }
        qreal height = 0;
        out.items = wrapped(element, text, height);
        out.from = element.y + declared;
        out.extra = std::max<qreal>(0, height - declared);
        return out;
    }

    qreal leftOf(const Element& element) const { return left_ + element.x; }
    qreal rightOf(const Element& element) const {
        return element.width < 0 ? right_ : left_ + element.x + element.width;
    }

    static qreal alignedLeft(Qt::Alignment align, qreal left, qreal right, qreal width) {
        if (align & Qt::AlignRight)
            return right - width;
        if (align & Qt::AlignHCenter)
            return left + (right - left - width) / 2;
        return left;
    }

    // A line, a box or a picture.
    PageItem figure(const Element& element, const BandValues& values) const {
        PageItem item;
        const qreal left = leftOf(element);
        const qreal right = rightOf(element);
        switch (element.kind) {
        case Element::Line:
            item.kind = PageItem::Line;
            item.rect = QRectF(QPointF(left, element.y),
                               QPointF(element.width < 0 ? right_ : left + element.width,
                                       element.y + element.height));
            item.pen = element.pen;
            break;
        case Element::Box:
            item.kind = PageItem::Box;
            item.rect = QRectF(left, element.y, right - left, element.height);
            item.pen = element.pen;
            break;
        case Element::Picture:
            item.kind = PageItem::Picture;
            item.rect = QRectF(left, element.y, right - left, element.height);
            item.text = values.fill(element.text);
            item.image = options_.pictures.value(item.text);
            if (item.image.isNull())
                item.text = picturePath(item.text, element.emptyPicture);
            break;
        case Element::Text:
            break;
        }
        return item;
    }

    // A text that fits on one line, or one that names the page count (filled again later).
    PageItem oneLine(const Element& element, QString text, qreal width, const Scope& scope) {
        const qreal left = leftOf(element);
        const qreal right = rightOf(element);
        if (text.contains(pagesPending)) {
            // Stands in for the text until the page count is known; append() finds it by this.
            const QString key = pagesPending + QString::number(lateKeys_++);
            pendingLate_.emplace(key, PendingLate{&element, left, right, scope});
            text = key;
            width = widthOf(element.font, text);
        }
        const QFontMetricsF& metrics = metricsOf(element.font);
        PageItem item;
        item.text = text;
        item.font = element.font;
        item.rect = QRectF(alignedLeft(element.align, left, right, width), element.y, width,
                           metrics.height());
        item.baseline = element.y + metrics.ascent();
        return item;
    }

    // A text on as many lines as it needs: one item per printed line. A paragraph that fits its
    // width is one line as it stands; only longer ones are broken by a text layout.
    QList<PageItem> wrapped(const Element& element, const QString& text, qreal& height) {
        QList<PageItem> items;
        const QFontMetricsF& metrics = metricsOf(element.font);
        const qreal left = leftOf(element);
        const qreal width = rightOf(element) - left;
        const qreal step = metrics.lineSpacing();
        qreal y = element.y;
        const auto addLine = [&](const QString& line, qreal lineWidth) {
            if (!line.isEmpty()) {
                PageItem item;
                item.text = line;
                item.font = element.font;
                item.rect = QRectF(alignedLeft(element.align, left, left + width, lineWidth), y,
                                   lineWidth, metrics.height());
                item.baseline = y + metrics.ascent();
                items.append(item);
            }
            y += step;
        };
        for (const QString& paragraph : paragraphsOf(text)) {
            if (paragraph.isEmpty()) {
                y += step;
                continue;
            }
            const QString line = withoutTrailingBlanks(paragraph);
            const qreal lineWidth = widthOf(element.font, line);
            if (lineWidth <= width)
                addLine(line, lineWidth);
            else
                breakLines(paragraph, element.font, width, addLine);
        }
        height = y - element.y;
        return items;
    }

    static QString withoutTrailingBlanks(const QString& text) {
        qsizetype end = text.size();
        while (end > 0 && text[end - 1] == QLatin1Char(' '))
            --end;
        return text.left(end);
    }

    // Breaks a paragraph into lines of at most that width, at word boundaries where it can,
    // and hands each line with its width to addLine.
    template <typename AddLine>
    static void breakLines(const QString& paragraph, const FontSpec& font, qreal width,
                           const AddLine& addLine) {
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        option.setUseDesignMetrics(true);
        QTextLayout layout(paragraph, fontOf(font));
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            addLine(withoutTrailingBlanks(paragraph.mid(line.textStart(), line.textLength())),
                    line.naturalTextWidth());
        }
        layout.endLayout();
    }

    QString picturePath(const QString& name, const QString& empty) const {
        const QString fallback = QStringLiteral(":/frm/") + (empty.isEmpty() ? name : empty);
        if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
            name == QLatin1String("..") || options_.pictureFolder.isEmpty())
            return fallback;
        // A file that is there but is no picture (or one of a kind that cannot be read) prints as
        // the empty picture too; reading its header is enough to tell.
        const QString path = QDir(options_.pictureFolder).filePath(name);
        return QFileInfo(path).isFile() && QImageReader(path).canRead() ? path : fallback;
    }

    struct PendingLate {
        const Element* element;
        qreal left;
        qreal right;
        Scope scope;
    };

    const Layout& layout_;
    const ReportRows& rows_;
    const ReportValues& values_;
    const PrintOptions options_;
    PageModel model_;
    qreal left_, right_, bodyTop_, bodyBottom_;
    qreal y_ = 0;
    int footerRow_ = 0;
    std::vector<int> opened_; // the row each group was opened at
    std::vector<LateText> late_;
    std::map<QString, PendingLate> pendingLate_; // by the key a late text stands in as
    int lateKeys_ = 0;
    int next_ = -1; // the row laid out next; -1 before the first page
    bool complete_ = false;
};

Pagination::Pagination(const Layout& layout, const ReportRows& rows, const ReportValues& values,
                       const PrintOptions& options)
    : paginator_(std::make_unique<Paginator>(layout, rows, values, options)) {}

Pagination::~Pagination() = default;

void Pagination::layOutTo(int page) {
    while (paginator_->readyPages() < page && paginator_->step()) {
    }
}

bool Pagination::layOutFor(std::chrono::milliseconds budget) {
    QElapsedTimer timer;
    timer.start();
    while (!timer.hasExpired(budget.count()) && paginator_->step()) {
    }
    return paginator_->complete();
}

bool Pagination::complete() const {
    return paginator_->complete();
}

int Pagination::readyPages() const {
    return paginator_->readyPages();
}

const PageModel& Pagination::model() const {
    return paginator_->model();
}

const PageModel& Pagination::completed() {
    while (paginator_->step()) {
    }
    return paginator_->model();
}

PageModel layOut(const Layout& layout, const ReportRows& rows, const ReportValues& values,
                 const PrintOptions& options) {
    Pagination pagination(layout, rows, values, options);
    return pagination.completed();
}

} // namespace kelvara::print
