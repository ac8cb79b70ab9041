#pragma once

#include "print/layout.h"

#include <QByteArray>
#include <QString>
#include <stdexcept>

namespace kelvara::print {

// A layout file that cannot be read. The message names the file, the line and column, and the
// fault.
class LayoutError : public std::runtime_error {
public:
    LayoutError(const QString& file, qint64 line, qint64 column, const QString& fault);
    const QString& message() const { return message_; }
    qint64 line() const { return line_; }
    qint64 column() const { return column_; }

private:
    QString message_;
    qint64 line_;
    qint64 column_;
};

// Reads a layout from its XML text. The file name is used in error messages only.
//
//   <layout margin="36">
//     <pageheader height="50"> elements </pageheader>
//     <title height="60"> elements </title>   (once, before the first row)
//     <group column="sortfield" newpage="mejectgroup">
//       <header height="20"> elements </header>  <footer height="16"> elements </footer>
//     </group>
//     <detail height="40" when="sortorder=0"> elements </detail>   (one or more)
//     <summary height="30"> elements </summary>
//     <pagefooter height="20"> elements </pagefooter>
//   </layout>
//
// Elements, all measured in points: <text x y w h font size bold italic align grow when>template
// </text>, <line x y w h pen when/> (from x,y to x+w,y+h), <box x y w h pen when/>,
// <picture x y w h src empty when/>. A width of -1 reaches to the right margin.
Layout parseLayout(const QByteArray& xml, const QString& fileName);

// The layout compiled in under that name (":/frm/NAME.xml").
Layout loadLayout(const QString& name);

} // namespace kelvara::print
