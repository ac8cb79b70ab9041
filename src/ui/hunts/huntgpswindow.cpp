/*
 * Lets the hunter type GPS fixes for one result page into a grid over that page's catch table. The
 * model in the grid works on the table while the window is open, so there is no separate save
 * step: Save, Esc and the close box all end in done(). That commits the open editor, offers to
 * turn positive West values round, and then closes the dialog. Store errors thrown while the
 * window is built or open end in a notice from run().
 */
#include "ui/hunts/huntgpswindow.h"

#include "data/appvars.h"
#include "data/database.h"
#include "journal/westlongitude.h"
#include "store/storeerror.h"
#include "ui/base/appcontext.h"
#include "ui/base/prompts.h"
#include "ui/hunts/gpsgrid.h"
#include "ui/hunts/gpsgridmodel.h"
#include "ui/widgets/windowplacement.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvara::ui {

namespace {

constexpr int gameWidth = 230;
constexpr int coordinateWidth = 110;
constexpr int gridHeight = 200;

} // namespace

HuntGpsWindow::HuntGpsWindow(AppContext& context, journal::CatchTable& table, ResultsPage page,
                             QWidget* parent)
    : QDialog(parent), context_(context), page_(page), Grid1(new GpsGrid(this)),
      cmdsave(new QPushButton(QStringLiteral("&Save"), this)) {
    setObjectName(QStringLiteral("huntgps"));
    setWindowTitle(page == ResultsPage::Sightings ? QStringLiteral("GPS Coordinates for Sightings")
                                                  : QStringLiteral("GPS Coordinates for Kills"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);

    auto* model = new GpsGridModel(table, this);
    // A failed write comes as a signal, so it is shown over the open window and the hunter can go
    // on typing.
    connect(model, &GpsGridModel::writeFailed, this, [this](const QString& message) {
        prompts().notice(this, context_.vars.winmsgname, message);
    });
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->setAccessibleName(windowTitle());
    Grid1->setModel(model);
    Grid1->setColumnWidth(GpsGridModel::Game, gameWidth);
    Grid1->setColumnWidth(GpsGridModel::North, coordinateWidth);
    Grid1->setColumnWidth(GpsGridModel::West, coordinateWidth);
    Grid1->horizontalHeader()->setStretchLastSection(true);
    // The width is the sum of the three columns plus a margin: 230 + 2 * 110 + 24 = 474 pixels.
    Grid1->setFixedSize(gameWidth + 2 * coordinateWidth + 24, gridHeight);
    // Typing can start at once in the first row's North cell; with no rows there is no cell to
    // make current.
    if (model->rowCount() > 0)
        Grid1->setCurrentIndex(model->index(0, GpsGridModel::North));
    connect(Grid1, &GpsGrid::escapePressed, this, &HuntGpsWindow::reject);

    cmdsave->setObjectName(QStringLiteral("cmdsave"));
    cmdsave->setAutoDefault(false);
    connect(cmdsave, &QPushButton::clicked, this, &HuntGpsWindow::accept);

    auto* hint = new QLabel(journal::westSouthHint(), this);
    hint->setObjectName(QStringLiteral("lblgpshint"));
    Grid1->setStatusTip(journal::gpsStatusTip());

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Grid1);
    layout->addWidget(hint);
    layout->addWidget(cmdsave, 0, Qt::AlignHCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    centreOnScreen(this);
}

void HuntGpsWindow::run(AppContext& context, journal::CatchTable& table, ResultsPage page,
                        QWidget* parent) {
    try {
        HuntGpsWindow window(context, table, page, parent);
        window.exec();
    } catch (const store::StoreError& error) {
        prompts().notice(parent, context.vars.winmsgname, error.message());
    }
}

// Whichever way the window closes, a value still being typed is kept.
void HuntGpsWindow::done(int result) {
    // The commit must come before askWest(), which reads the model: a West value still in the
    // editor would otherwise be missed by the question.
    Grid1->commitOpenEditor();
    askWest();
    QDialog::done(result);
}

// One question for every West typed positive where the hunter likely lives west of Greenwich.
void HuntGpsWindow::askWest() {
    auto* model = static_cast<GpsGridModel*>(Grid1->model());
    const QList<int> east = model->typedEast();
    if (east.isEmpty() || !journal::hunterLikelyWest(context_.db))
        return;
    // The question quotes the value of the first row concerned, together with the number of rows,
    // and is asked before makeWest() changes them. One answer covers all the rows in the list.
    const double first = model->index(east.first(), GpsGridModel::West).data().toDouble();
    if (prompts().ask(this, context_.vars.winmsgname,
                      journal::westQuestion(int(east.size()), first)))
        model->makeWest(east);
}

} // namespace kelvara::ui
