/*
 * Collects the strings of a page's text items, passing over lines, boxes and pictures.
 */
#include "print/pagemodel.h"

namespace kelvara::print {

QStringList Page::texts() const {
    QStringList out;
    for (const PageItem& item : items)
        if (item.kind == PageItem::Text)
            out << item.text;
    return out;
}

} // namespace kelvara::print
