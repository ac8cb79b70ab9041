#pragma once

#include "print/pagemodel.h"

#include <QString>

class QPainter;
class QPagedPaintDevice;

namespace kelvara::print {

// Paints one page of the model on a painter whose units are points from the paper's top-left
// corner. Texts stay texts (searchable in a PDF); pictures keep their proportions inside their box.
void paintPage(QPainter& painter, const Page& page);

// Paints every page on a paged device (a printer or a PDF writer) set to full-page mode, from
// the first page to the last, or only pages first..last (1-based) when given.
void paintPages(QPagedPaintDevice& device, const PageModel& model, int first = 1, int last = 0);

// Writes the model to a PDF file whole, replacing any file there; a StoreError says why it could
// not be written.
void writePdf(const PageModel& model, const QString& path, const QString& title);

} // namespace kelvara::print
