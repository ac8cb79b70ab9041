#include "ui/journal/pageframe.h"

#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTabBar>

namespace kelvara::ui {

namespace {

// A tab bar that draws the current tab's caption bold and sizes every tab for a bold caption,
// so the tabs keep their places when another page is shown.
class BoldCurrentTabBar : public QTabBar {
public:
    explicit BoldCurrentTabBar(QWidget* parent) : QTabBar(parent) {
        connect(this, &QTabBar::currentChanged, this, [this] { update(); });
    }

protected:
    QSize tabSizeHint(int index) const override {
        QSize size = QTabBar::tabSizeHint(index);
        const QString caption = tabText(index);
        size.rwidth() += QFontMetrics(boldFont()).horizontalAdvance(caption) -
                         fontMetrics().horizontalAdvance(caption);
        return size;
    }

    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        for (int i = 0; i < count(); ++i)
            if (i != currentIndex())
                drawTab(painter, i, font());
        if (currentIndex() >= 0)
            drawTab(painter, currentIndex(), boldFont());
    }

private:
    QFont boldFont() const {
        QFont bold = font();
        bold.setBold(true);
        return bold;
    }

    void drawTab(QStylePainter& painter, int index, const QFont& captionFont) {
        QStyleOptionTab option;
        initStyleOption(&option, index);
        painter.setFont(captionFont);
        painter.drawControl(QStyle::CE_TabBarTab, option);
    }
};

} // namespace

PageFrame::PageFrame(QWidget* parent) : QTabWidget(parent) {
    setTabBar(new BoldCurrentTabBar(this));
    setTabPosition(QTabWidget::North);
}

} // namespace kelvara::ui
