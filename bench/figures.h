#pragma once

#include <QString>
#include <vector>

namespace kelvara::bench {

// One measured figure next to its floor, measured in the same run.
struct Figure {
    QString name;
    double value = 0;
    QString floorName;
    double floor = 0;
    QString unit; // "ms" or "MB"

    double ratio() const { return floor > 0 ? value / floor : 0; }
};

// The figures of every journal size the bench ran, printed as each is measured and, at the end,
// side by side with the growth from one size to the next.
class Figures {
public:
    void startSize(int hunts);
    void add(const QString& name, double value, const QString& floorName, double floor,
             const QString& unit = QStringLiteral("ms"));
    void printSummary() const;

private:
    struct Size {
        int hunts;
        std::vector<Figure> figures;
    };
    const Figure* find(const Size& size, const QString& name) const;

    std::vector<Size> sizes_;
};

Figures& figures();

} // namespace kelvara::bench
