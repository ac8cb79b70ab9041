#pragma once

#include "journal/conditions.h"
#include "journal/huntstatus.h"

#include <QDate>
#include <QString>

#include <optional>
#include <random>

namespace kelvara::bench {

// When a generated kill or sighting happened.
struct ResultMoment {
    QDate day;
    QString time; // "HH:MM"
};

// Makes the weather of generated hunts, kills and sightings, with the patterns a hunter's journal
// shows after some seasons: game seen most at dawn and dusk, in October to December, on a falling
// barometer and in a north to northwest wind, while the hunts themselves go out in any weather.
// Temperatures follow the month and the hour, gusts are at least the wind, the barometer stays
// between 29.2 and 30.8 inHg and falls with cloud and rain. Some records have no conditions, and
// some a field or two not recorded. The same seed gives the same values.
class ConditionsGenerator {
public:
    explicit ConditionsGenerator(unsigned seed) : random_(seed) {}

    // The moment of a kill or sighting first drawn at the given day: moved to dawn or dusk, and
    // into the fall, more often than not.
    ResultMoment resultMoment(const QDate& drawnDay);

    // The conditions recorded for a record of the status starting at the day and time, or
    // nullopt when none were recorded.
    std::optional<journal::Conditions> conditions(journal::HuntStatus status, const QDate& day,
                                                  const QString& time);

private:
    double uniform(double low, double high);
    double normal(double mean, double spread);
    bool chance(double probability);
    int below(int n);
    QString clock(double hours);

    QString trend(bool result);
    QString wind(bool result);
    QString sky(const QString& trend, double temp);
    journal::Conditions weather(bool result, const QDate& day, const QString& time);
    void leaveSomeOut(journal::Conditions& c);

    std::mt19937 random_;
};

} // namespace kelvara::bench
