#pragma once

#include <QString>

namespace kelvara::manual {

// Lays the manual's HTML out on Letter pages and writes them to a PDF: the text stays text,
// pictures are taken from files beside the HTML, every page but the first gets a footer with
// the page number, and each <h1> is listed with its page in the contents (the element with
// id "contents"). Throws std::runtime_error with a message naming the file on failure.
void writeManualPdf(const QString& htmlPath, const QString& pdfPath);

} // namespace kelvara::manual
