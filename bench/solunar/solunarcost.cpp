// The cost of the solunar period of a moment, as a hunt patterns pass asks it for every kill and
// sighting, next to its floors measured in the same run: the sun times of a day (the sun and moon
// line's older half) for the day's periods, and the local date of the moment (which any lookup
// by day needs) for the lookup in a day already computed.
//
//   kelvara-bench-solunar [--moments N]

#include "journal/sky/solunar.h"
#include "journal/sky/suntimes.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <cstdio>

using namespace kelvara;

namespace {

struct Moment {
    double latitude;
    double longitude;
    QDateTime at;
};

// Moments over ten seasons at twenty places, as a journal of many years in one region holds.
std::vector<Moment> moments(int count) {
    QRandomGenerator random(24);
    std::vector<std::pair<double, double>> places;
    for (int i = 0; i < 20; ++i)
        places.push_back(
            {42.5 + random.generateDouble() * 4.5, -92.5 + random.generateDouble() * 6});
    const QDateTime first(QDate(2016, 9, 1), QTime(0, 0));
    std::vector<Moment> out;
    for (int i = 0; i < count; ++i) {
        const auto& place = places[random.bounded(int(places.size()))];
        out.push_back(
            {place.first, place.second,
             first.addSecs(qint64(random.bounded(3650)) * 86400 + random.bounded(86400))});
    }
    return out;
}

// Nanoseconds per item of the work.
template <typename Work> double nanosEach(int count, Work work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / count;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOption({"moments", "Moments to classify.", "N", "100000"});
    parser.process(app);
    const int count = parser.value("moments").toInt();
    const std::vector<Moment> all = moments(count);

    int sink = 0;
    const int days = 5000;
    const double dayCost = nanosEach(days, [&] {
        for (int i = 0; i < days; ++i)
            sink += int(journal::SolunarDay(all[i].latitude, all[i].longitude, all[i].at.date())
                            .periods()
                            .size());
    });
    const double sunCost = nanosEach(days, [&] {
        for (int i = 0; i < days; ++i)
            sink += journal::sunTimes(all[i].latitude, all[i].longitude, all[i].at.date())
                        .sunrise.has_value();
    });

    journal::SolunarCalendar calendar;
    const double coldCost = nanosEach(count, [&] {
        for (const Moment& m : all)
            sink += int(calendar.kindAt(m.latitude, m.longitude, m.at));
    });
    const double warmCost = nanosEach(count, [&] {
        for (const Moment& m : all)
            sink += int(calendar.kindAt(m.latitude, m.longitude, m.at));
    });
    const double dateCost = nanosEach(count, [&] {
        for (const Moment& m : all)
            sink += m.at.toLocalTime().date().day();
    });

    std::printf("solunar day (periods of a day and fix): %.1f us, sun times of a day %.1f us: "
                "%.2fx\n",
                dayCost / 1000, sunCost / 1000, dayCost / sunCost);
    std::printf("%d moments, %d days and places, first pass: %.2f us a moment\n", count,
                int(calendar.size()), coldCost / 1000);
    std::printf("lookup in a computed day: %.0f ns, the moment's local date %.0f ns: %.2fx\n",
                warmCost, dateCost, warmCost / dateCost);
    return sink == -1;
}
