#include "print/paginator.h"

#include "print/fonts.h"
#include "print/printedtext.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextLayout>
#include <algorithm>
#include <map>
#include <optional>
#include <vector>

namespace kelvara::print {

namespace {

// Rows an aggregate counts over, first to last inclusive; empty when last < first.
struct Range {
    int first = 0;
    int last = -1;
};

// A band turned into items, relative to the band's top, with the height it takes.
struct RenderedBand {
    QList<PageItem> items;
    qreal height = 0;
};

// A text whose value is only known once every page is laid out ("{pages}").
struct LateText {
    int page;
    int item;
    const Element* element;
    qreal left;
    qreal right;
};

const QString pagesName = QStringLiteral("pages");

bool isFilled(const QVariant& value) {
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Int ||
        value.typeId() == QMetaType::LongLong)
        return value.toDouble() != 0;
    return !printedValue(value).trimmed().isEmpty();
}

QStringList paragraphsOf(const QString& text) {
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    QStringList paragraphs = text.split(breaks);
    while (!paragraphs.isEmpty() && paragraphs.last().trimmed().isEmpty())
        paragraphs.removeLast();
    return paragraphs;
}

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

    PageModel run() {
        newPage(0);
        const int count = rows_.count();
        if (layout_.title) {
            range_ = {0, count - 1};
            place(render(*layout_.title));
        }
        for (int row = 0; row < count; ++row)
            printRow(row);
        if (count > 0)
            closeGroups(0, count - 1);
        if (layout_.summary) {
            range_ = {0, count - 1};
            row_ = count - 1;
            place(render(*layout_.summary));
        }
        finishPage();
        fillLateTexts();
        return std::move(model_);
    }

private:
    // Rows print under the groups they belong to; a change in an outer group closes the inner
    // ones too.
    void printRow(int row) {
        int changed = row == 0 ? 0 : firstChangedGroup(row);
        if (row > 0 && changed < int(layout_.groups.size()))
            closeGroups(changed, row - 1);
        if (row == 0)
            changed = 0;
        QList<RenderedBand> kept;
        for (int g = changed; g < int(layout_.groups.size()); ++g) {
            const Group& group = layout_.groups[g];
            opened_[std::size_t(g)] = row;
            if (row > 0 && g == changed && startsNewPage(group) && pageHasBody())
                newPage(row);
            if (group.header) {
                row_ = row;
                range_ = {row, row};
                kept.append(render(*group.header));
            }
        }
        row_ = row;
        range_ = {0, row};
        const int headers = int(kept.size());
        for (const Band& band : layout_.details)
            if (holds(band.when))
                kept.append(render(band));
        const qreal footers = closingFootersHeight(row);
        row_ = row;
        range_ = {0, row};
        if (footers > 0)
            keepWithFooters(kept, footers);
        if (!kept.isEmpty())
            placeTogether(kept.mid(0, headers + 1));
        for (int i = headers + 1; i < kept.size(); ++i)
            place(kept[i]);
    }

    // The footers that close after this row, measured as they will print: those of every group
    // whose column changes at the next row, or of all groups after the last row.
    qreal closingFootersHeight(int row) {
        const int outermost = row + 1 < rows_.count() ? firstChangedGroup(row + 1) : 0;
        qreal height = 0;
        for (int g = outermost; g < int(layout_.groups.size()); ++g) {
            const Group& group = layout_.groups[g];
            if (!group.footer)
                continue;
            row_ = row;
            range_ = {opened_[std::size_t(g)], row};
            height += render(*group.footer).height;
        }
        return height;
    }

    // A group's last row goes to the next page with its footers when they would not fit under
    // it, so that no footer starts a page alone; unless the row (with the headers above it) and
    // the footers would not fit on an empty page either.
    void keepWithFooters(const QList<RenderedBand>& bands, qreal footers) {
        qreal needed = footers;
        for (const RenderedBand& band : bands)
            needed += band.height;
        if (y_ + needed > bodyBottom_ + 0.01 && needed <= bodyHeight() + 0.01 && pageHasBody())
            newPage(row_);
    }

    int firstChangedGroup(int row) const {
        for (int g = 0; g < int(layout_.groups.size()); ++g) {
            const int column = rows_.column(layout_.groups[g].column);
            if (printedValue(rows_.value(row, column)) !=
                printedValue(rows_.value(row - 1, column)))
                return g;
        }
        return int(layout_.groups.size());
    }

    // Footers from the innermost group out to `outermost`, each over its own rows.
    void closeGroups(int outermost, int lastRow) {
        for (int g = int(layout_.groups.size()) - 1; g >= outermost; --g) {
            const Group& group = layout_.groups[g];
            if (!group.footer)
                continue;
            row_ = lastRow;
            range_ = {opened_[std::size_t(g)], lastRow};
            place(render(*group.footer));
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
        if (layout_.pageHeader) {
            row_ = row;
            range_ = {0, row};
            append(render(*layout_.pageHeader), layout_.margin);
        }
        footerRow_ = row;
    }

    void finishPage() {
        if (!layout_.pageFooter)
            return;
        row_ = footerRow_;
        range_ = {0, footerRow_};
        append(render(*layout_.pageFooter), bodyBottom_);
    }

    void fillLateTexts() {
        for (const LateText& late : late_) {
            currentPage_ = late.page + 1;
            PageItem& item = model_.pages[late.page].items[late.item];
            const QString text = fillTemplate(late.element->text, lookup());
            item.text = text;
            const qreal width = widthOf(late.element->font, text);
            item.rect.setLeft(alignedLeft(late.element->align, late.left, late.right, width));
            item.rect.setWidth(width);
        }
    }

    // Placing bands.

    void append(const RenderedBand& band, qreal top) {
        Page& page = model_.pages.last();
        for (PageItem item : band.items) {
            item.rect.translate(0, top);
            item.baseline += top;
            if (item.kind == PageItem::Text && item.text.contains(QChar(0xFFFC)))
                lateItem(page, item);
            page.items.append(item);
        }
    }

    void lateItem(Page& page, PageItem& item) {
        const int index = int(page.items.size());
        const auto& pending = pendingLate_.at(item.text);
        late_.push_back(
            {int(model_.pages.size()) - 1, index, pending.element, pending.left, pending.right});
        item.text.clear();
    }

    qreal bodyHeight() const { return bodyBottom_ - bodyTop_; }

    void place(const RenderedBand& band) {
        if (y_ + band.height > bodyBottom_ + 0.01) {
            if (band.height > bodyHeight()) {
                split(band);
                return;
            }
            newPage(row_);
        }
        append(band, y_);
        y_ += band.height;
    }

    // Group headers with the first row under them: on the same page when they fit together, and
    // with at least a few lines of a row too long for any page.
    void placeTogether(const QList<RenderedBand>& bands) {
        qreal headers = 0;
        for (int i = 0; i + 1 < bands.size(); ++i)
            headers += bands[i].height;
        const qreal needed =
            headers + std::min(bands.last().height, std::max<qreal>(0, bodyHeight() / 4));
        if (y_ + needed > bodyBottom_ + 0.01 && pageHasBody())
            newPage(row_);
        for (const RenderedBand& band : bands)
            place(band);
    }

    // Puts what fits of a band on this page and the rest on the next pages, cutting between
    // items (a long memo is one item per line).
    void split(const RenderedBand& band) {
        QList<PageItem> items = band.items;
        std::stable_sort(items.begin(), items.end(), [](const PageItem& a, const PageItem& b) {
            return a.rect.top() < b.rect.top();
        });
        qreal offset = y_; // where the band's top stands on the current page
        Page* page = &model_.pages.last();
        qreal lowest = y_;
        for (PageItem item : items) {
            if (offset + item.rect.bottom() > bodyBottom_ + 0.01 &&
                offset + item.rect.top() > bodyTop_ + 0.01) {
                newPage(row_);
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

    RenderedBand render(const Band& band) {
        RenderedBand out;
        struct Growth {
            qreal from;
            qreal extra;
        };
        std::vector<Growth> growths;
        QList<QList<PageItem>> grownItems;
        for (const Element& element : band.elements) {
            if (element.kind != Element::Text || !element.grow)
                continue;
            QList<PageItem> lines;
            qreal height = 0;
            if (holds(element.when))
                lines = wrapped(element, height);
            const qreal declared = element.height > 0 ? element.height : 0;
            growths.push_back({element.y + declared, height - declared});
            grownItems.append(lines);
        }
        const auto shiftAt = [&](qreal y) {
            qreal shift = 0;
            for (const Growth& g : growths)
                if (g.from <= y + 0.01)
                    shift += g.extra;
            return shift;
        };
        int grown = 0;
        for (const Element& element : band.elements) {
            if (element.kind == Element::Text && element.grow) {
                const qreal shift = shiftAt(element.y) - growths[std::size_t(grown)].extra;
                for (PageItem item : grownItems[grown]) {
                    item.rect.translate(0, shift);
                    item.baseline += shift;
                    out.items.append(item);
                }
                ++grown;
                continue;
            }
            if (!holds(element.when))
                continue;
            if (auto item = single(element)) {
                const qreal shift = shiftAt(element.y);
                item->rect.translate(0, shift);
                item->baseline += shift;
                out.items.append(*item);
            }
        }
        qreal total = 0;
        for (const Growth& g : growths)
            total += g.extra;
        out.height = std::max<qreal>(0, band.height + total);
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

    std::optional<PageItem> single(const Element& element) {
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
            return item;
        case Element::Box:
            item.kind = PageItem::Box;
            item.rect = QRectF(left, element.y, right - left, element.height);
            item.pen = element.pen;
            return item;
        case Element::Picture:
            item.kind = PageItem::Picture;
            item.rect = QRectF(left, element.y, right - left, element.height);
            item.text = picturePath(fillTemplate(element.text, lookup()), element.emptyPicture);
            return item;
        case Element::Text:
            break;
        }
        QString text = fillTemplate(element.text, lookup());
        if (text.isEmpty())
            return std::nullopt;
        const QFontMetricsF& metrics = metricsOf(element.font);
        if (text.contains(QChar(0xFFFC))) {
            const QString key = QChar(0xFFFC) + QString::number(pendingLate_.size());
            pendingLate_.emplace(key, PendingLate{&element, left, right});
            text = key;
        } else if (widthOf(element.font, text) > right - left) {
            text = metrics.elidedText(text, Qt::ElideRight, right - left);
        }
        const qreal width = widthOf(element.font, text);
        item.text = text;
        item.font = element.font;
        item.rect = QRectF(alignedLeft(element.align, left, right, width), element.y, width,
                           metrics.height());
        item.baseline = element.y + metrics.ascent();
        return item;
    }

    // A growing text: one item per printed line.
    QList<PageItem> wrapped(const Element& element, qreal& height) {
        QList<PageItem> items;
        const QString text = fillTemplate(element.text, lookup());
        const QFontMetricsF& metrics = metricsOf(element.font);
        const QFont font = fontOf(element.font);
        const qreal left = leftOf(element);
        const qreal width = rightOf(element) - left;
        const qreal step = metrics.lineSpacing();
        qreal y = element.y;
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        option.setUseDesignMetrics(true);
        for (const QString& paragraph : paragraphsOf(text)) {
            if (paragraph.isEmpty()) {
                y += step;
                continue;
            }
            QTextLayout layout(paragraph, font);
            layout.setTextOption(option);
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(width);
                QString part = paragraph.mid(line.textStart(), line.textLength());
                while (part.endsWith(QLatin1Char(' ')))
                    part.chop(1);
                if (!part.isEmpty()) {
                    PageItem item;
                    item.text = part;
                    item.font = element.font;
                    const qreal partWidth = widthOf(element.font, part);
                    item.rect = QRectF(alignedLeft(element.align, left, left + width, partWidth), y,
                                       partWidth, metrics.height());
                    item.baseline = y + metrics.ascent();
                    items.append(item);
                }
                y += step;
            }
            layout.endLayout();
        }
        height = y - element.y;
        return items;
    }

    QString picturePath(const QString& name, const QString& empty) const {
        const QString fallback = QStringLiteral(":/frm/") + (empty.isEmpty() ? name : empty);
        if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
            name == QLatin1String("..") || options_.pictureFolder.isEmpty())
            return fallback;
        const QString path = QDir(options_.pictureFolder).filePath(name);
        return QFileInfo(path).isFile() ? path : fallback;
    }

    // Values.

    bool holds(const Condition& condition) {
        if (condition.test == Condition::Always)
            return true;
        bool found = true;
        const QVariant value = valueOf(condition.name, found);
        switch (condition.test) {
        case Condition::Filled:
            return isFilled(value);
        case Condition::Empty:
            return !isFilled(value);
        case Condition::Equals:
            return printedValue(value) == condition.value;
        case Condition::Differs:
            return printedValue(value) != condition.value;
        case Condition::Always:
            break;
        }
        return true;
    }

    ValueLookup lookup() {
        return [this](const QString& name, bool& found) { return valueOf(name, found); };
    }

    QVariant valueOf(const QString& name, bool& found) {
        found = true;
        if (name == QLatin1String("page"))
            return currentPage_ > 0 ? currentPage_ : int(model_.pages.size());
        if (name == pagesName)
            return currentPage_ > 0 ? QVariant(int(model_.pages.size())) : QVariant(QChar(0xFFFC));
        if (name.endsWith(QLatin1Char(')')))
            return aggregate(name, found);
        const int column = rows_.column(name);
        if (column >= 0)
            return rows_.value(row_, column);
        const auto value = values_.constFind(name);
        if (value != values_.constEnd())
            return *value;
        found = false;
        return {};
    }

    QVariant aggregate(const QString& name, bool& found) {
        const qsizetype open = name.indexOf(QLatin1Char('('));
        const QString function = name.left(open);
        const QString argument = name.mid(open + 1, name.size() - open - 2).trimmed();
        if (function == QLatin1String("count")) {
            if (argument.isEmpty())
                return std::max(0, range_.last - range_.first + 1);
            const qsizetype eq = argument.indexOf(QLatin1Char('='));
            const int column = rows_.column(argument.left(eq));
            const QString wanted = argument.mid(eq + 1);
            int count = 0;
            for (int row = range_.first; row <= range_.last; ++row)
                if (printedValue(rows_.value(row, column)) == wanted)
                    ++count;
            return count;
        }
        if (function == QLatin1String("days"))
            return daysBetween(argument, found);
        if (function == QLatin1String("sum")) {
            const int column = rows_.column(argument);
            double sum = 0;
            for (int row = range_.first; row <= range_.last; ++row)
                sum += rows_.value(row, column).toDouble();
            return sum;
        }
        found = false;
        return {};
    }

    // days(first,last): the days from one date to the other, both counted; empty unless both
    // are dates.
    QVariant daysBetween(const QString& argument, bool& found) {
        const QStringList names = argument.split(QLatin1Char(','));
        if (names.size() != 2) {
            found = false;
            return {};
        }
        const QDate first = valueOf(names[0].trimmed(), found).toDate();
        const QDate last = valueOf(names[1].trimmed(), found).toDate();
        if (!first.isValid() || !last.isValid())
            return QString();
        return int(first.daysTo(last) + 1);
    }

    struct PendingLate {
        const Element* element;
        qreal left;
        qreal right;
    };

    const Layout& layout_;
    const ReportRows& rows_;
    const ReportValues& values_;
    const PrintOptions& options_;
    PageModel model_;
    qreal left_, right_, bodyTop_, bodyBottom_;
    qreal y_ = 0;
    int row_ = 0;
    int footerRow_ = 0;
    int currentPage_ = 0;
    Range range_;
    std::vector<int> opened_;
    std::vector<LateText> late_;
    std::map<QString, PendingLate> pendingLate_;
};

} // namespace

PageModel layOut(const Layout& layout, const ReportRows& rows, const ReportValues& values,
                 const PrintOptions& options) {
    return Paginator(layout, rows, values, options).run();
}

} // namespace kelvara::print
