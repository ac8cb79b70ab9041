/*
 * Turns the XML text of a report layout into a Layout, and stops at the first fault with a
 * LayoutError. Parser walks the text once, with one method for each level: run() reads the root,
 * section() its children, group() and band() what they contain, and element() the leaves. Each of
 * these starts with the shared reader on a start tag and leaves it on the matching end tag, so the
 * caller's loop can go on to the next sibling. Attributes have to be read before the reader moves
 * to a child.
 */
#include "print/layoutfile.h"

#include <QFile>
#include <QXmlStreamReader>

namespace kelvara::print {

// The base class is built first, so message_ can be taken back from what() and both carry the same
// text.
LayoutError::LayoutError(const QString& file, qint64 line, qint64 column, const QString& fault)
    : std::runtime_error(QStringLiteral("%1, line %2, column %3: %4")
                             .arg(file)
                             .arg(line)
                             .arg(column)
                             .arg(fault)
                             .toStdString()),
      message_(QString::fromStdString(what())), line_(line), column_(column) {}

namespace {

// Empty text leaves the test at Always. Blanks around the name are dropped, but the value keeps
// its own, since it is compared exactly with the printed value.
Condition parseCondition(const QString& text) {
    Condition c;
    if (text.isEmpty())
        return c;
    // Looked for before "=", which "!=" also contains: "state!=open" has to give the name "state"
    // and the value "open", not the name "state!".
    if (const int at = text.indexOf(QLatin1String("!=")); at > 0) {
        c.name = text.left(at);
        c.value = text.mid(at + 2);
        c.test = Condition::Differs;
    } else if (const int eq = text.indexOf(QLatin1Char('=')); eq > 0) {
        c.name = text.left(eq);
        c.value = text.mid(eq + 1);
        c.test = Condition::Equals;
    } else if (text.startsWith(QLatin1Char('!'))) {
        c.name = text.mid(1);
        c.test = Condition::Empty;
    } else {
        c.name = text;
        c.test = Condition::Filled;
    }
    c.name = c.name.trimmed();
    return c;
}

class Parser {
public:
    Parser(const QByteArray& xml, const QString& file) : reader_(xml), file_(file) {}

    Layout run() {
        // Text that is not XML at all ends here too, with the same message.
        if (!reader_.readNextStartElement() || reader_.name() != QLatin1String("layout"))
            fail(QStringLiteral("the file does not start with <layout>"));
        Layout layout;
        layout.margin = number("margin", 36);
        // The loop ends at </layout> and also on an XML error; check() below tells the two apart.
        while (reader_.readNextStartElement())
            section(layout);
        check();
        return layout;
    }

private:
    // A repeated detail or group is added after the earlier ones, so file order is print order for
    // details and outermost-first for groups. Any other section given twice replaces the first.
    void section(Layout& layout) {
        const auto name = reader_.name();
        if (name == QLatin1String("pageheader"))
            layout.pageHeader = band();
        else if (name == QLatin1String("pagefooter"))
            layout.pageFooter = band();
        else if (name == QLatin1String("title"))
            layout.title = band();
        else if (name == QLatin1String("detail"))
            layout.details.append(band());
        else if (name == QLatin1String("summary"))
            layout.summary = band();
        else if (name == QLatin1String("group"))
            layout.groups.append(group());
        else
            fail(QStringLiteral("unknown section <%1>").arg(name));
    }

    Group group() {
        Group g;
        // Both attributes are read before the loop, which moves the reader on to the header and
        // footer.
        g.column = attribute("column");
        if (g.column.isEmpty())
            fail(QStringLiteral("a group needs a column"));
        g.newPage = attribute("newpage");
        while (reader_.readNextStartElement()) {
            if (reader_.name() == QLatin1String("header"))
                g.header = band();
            else if (reader_.name() == QLatin1String("footer"))
                g.footer = band();
            else
                fail(QStringLiteral("unknown part of a group <%1>").arg(reader_.name()));
        }
        check();
        return g;
    }

    Band band() {
        Band b;
        b.height = number("height", 0);
        b.when = parseCondition(attribute("when"));
        while (reader_.readNextStartElement())
            b.elements.append(element());
        check();
        return b;
    }

    // Reads one leaf. All attributes are taken before the content, because reading the text moves
    // the reader to the end tag and the attributes are gone by then.
    Element element() {
        Element e;
        const auto name = reader_.name();
        if (name == QLatin1String("text"))
            e.kind = Element::Text;
        else if (name == QLatin1String("line"))
            e.kind = Element::Line;
        else if (name == QLatin1String("box"))
            e.kind = Element::Box;
        else if (name == QLatin1String("picture"))
            e.kind = Element::Picture;
        else
            fail(QStringLiteral("unknown element <%1>").arg(name));
        e.x = number("x", 0);
        e.y = number("y", 0);
        // A text without a width reaches to the right margin; the other kinds get a width of 0,
        // which for a line means vertical.
        e.width = number("w", e.kind == Element::Text ? -1 : 0);
        e.height = number("h", 0);
        e.pen = number("pen", 0.5);
        e.when = parseCondition(attribute("when"));
        e.font = font();
        e.align = alignment();
        // Only the exact word "true" switches this on; any other value counts as false.
        e.grow = attribute("grow") == QLatin1String("true");
        // Names are lowered and split at blanks, and repeated blanks add no empty names: "Temp_F
        // wind_mph" gives temp_f and wind_mph.
        e.csvColumns = attribute("csv").toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (e.kind == Element::Picture) {
            e.text = attribute("src");
            e.emptyPicture = attribute("empty");
        }
        // Both branches end on the element's end tag. A tag nested inside a text is an XML error
        // here, which check() reports.
        if (e.kind == Element::Text)
            e.text = reader_.readElementText();
        else
            reader_.skipCurrentElement();
        check();
        return e;
    }

    FontSpec font() {
        FontSpec f;
        const QString family = attribute("font");
        if (family == QLatin1String("serif"))
            f.family = FontSpec::Serif;
        else if (family == QLatin1String("mono"))
            f.family = FontSpec::Mono;
        else if (!family.isEmpty() && family != QLatin1String("sans"))
            fail(QStringLiteral("unknown font \"%1\" (sans, serif or mono)").arg(family));
        // The fraction is cut off before the range is tested, so 9.7 becomes 9, and 3.9 becomes 3
        // and is refused.
        f.size = int(number("size", 9));
        if (f.size < 4 || f.size > 72)
            fail(QStringLiteral("font size %1 is outside 4 to 72").arg(f.size));
        f.bold = attribute("bold") == QLatin1String("true");
        f.italic = attribute("italic") == QLatin1String("true");
        return f;
    }

    Qt::Alignment alignment() {
        const QString align = attribute("align");
        if (align.isEmpty() || align == QLatin1String("left"))
            return Qt::AlignLeft;
        if (align == QLatin1String("right"))
            return Qt::AlignRight;
        if (align == QLatin1String("center"))
            return Qt::AlignHCenter;
        fail(QStringLiteral("unknown alignment \"%1\" (left, right or center)").arg(align));
    }

    // A missing attribute and an empty one both give an empty string, so callers treat them alike.
    QString attribute(const char* name) const {
        return reader_.attributes().value(QLatin1String(name)).toString();
    }

    // The fallback stands in only for a missing or empty attribute; text that does not parse is an
    // error. The decimal sign is a point whatever the locale.
    qreal number(const char* name, qreal fallback) {
        const QString text = attribute(name);
        if (text.isEmpty())
            return fallback;
        bool ok = false;
        const qreal value = text.toDouble(&ok);
        if (!ok)
            fail(QStringLiteral("%1=\"%2\" is not a number").arg(QLatin1String(name), text));
        return value;
    }

    // Needed after each reading loop, since readNextStartElement() returns false on an error just
    // as it does at an end tag.
    void check() {
        if (reader_.hasError())
            fail(reader_.errorString());
    }

    // Reports where the reader stands now, which for a bad attribute is after its start tag has
    // been read. It never returns, so alignment() can end with it.
    [[noreturn]] void fail(const QString& fault) {
        throw LayoutError(file_, reader_.lineNumber(), reader_.columnNumber(), fault);
    }

    QXmlStreamReader reader_;
    QString file_;
};

} // namespace

Layout parseLayout(const QByteArray& xml, const QString& fileName) {
    return Parser(xml, fileName).run();
}

// A missing layout is reported with line and column 0, as there is no text to point into.
Layout loadLayout(const QString& name) {
    const QString path = QStringLiteral(":/frm/%1.xml").arg(name);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw LayoutError(QStringLiteral("frm/%1.xml").arg(name), 0, 0,
                          QStringLiteral("there is no report layout of that name"));
    Layout layout = parseLayout(file.readAll(), QStringLiteral("frm/%1.xml").arg(name));
    // The XML carries no name, so it is set here; a layout from parseLayout() alone has an empty
    // one.
    layout.name = name;
    return layout;
}

} // namespace kelvara::print
