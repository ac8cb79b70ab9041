/*
 * Draws random weather for generated records from the single engine random_, so what a call
 * returns depends on the seed and on the calls made before it. conditions() first decides whether
 * anything was recorded; weather() then builds a full set in which later values lean on earlier
 * ones: the barometer's trend, then pressure and sky, then wind, precipitation and humidity.
 * leaveSomeOut() blanks fields last. Adding, removing or moving a draw changes what is generated
 * after it.
 */
#include "conditionsgenerator.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>

namespace kelvara::bench {

namespace {

// Mean temperatures (degrees Fahrenheit) of the months in the north of the Midwest, where the
// generated locations lie.
constexpr std::array<double, 12> monthMeans{24, 27, 37, 49, 60, 69, 73, 71, 64, 52, 40, 29};
// Half the difference between the warmest hour (15:00) and the coldest (03:00).
constexpr double dailySwing = 9;

// Each point is paired by index with its weight in resultWindWeights, so the two must keep the
// same order. The weights add up to 27, of which NW, NNW and N hold 12, or about 44%.
const QStringList windPoints{"N", "NNE", "NE", "ENE", "E", "ESE", "SE", "SSE",
                             "S", "SSW", "SW", "WSW", "W", "WNW", "NW", "NNW"};
// How much likelier game is seen in a wind from each point, N first: the north to northwest.
constexpr std::array<int, 16> resultWindWeights{4, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 4, 4};

// The chances of each sky under a rising, steady and falling barometer: clear, part cloudy,
// overcast, fog, and rain or snow.
constexpr std::array<std::array<int, 5>, 3> skyWeights{
    {{45, 35, 12, 4, 4}, {30, 35, 20, 8, 7}, {8, 22, 35, 8, 27}}};
// Indexed by the first four columns of skyWeights; the fifth column has no name here because sky()
// picks rain, sleet or snow by temperature.
const QStringList drySkies{"Clear", "Part cloudy", "Overcast", "Fog"};

const QStringList scents{"Wind in my face",    "Crosswind",  "Scent blocker spray",
                         "Cover scent: earth", "Doe estrus", "Showered, no cover",
                         "Wind swirling"};
const QStringList noteWords{"front",  "coming",  "in",  "clearing", "after", "dawn",
                            "frost",  "on",      "the", "grass",    "calm",  "then",
                            "breezy", "drizzle", "off", "and",      "on",    "cold"};

double tenths(double value) {
    return std::round(value * 10) / 10;
}

// A barometer's reading in inches of mercury.
double hundredths(double value) {
    return std::round(value * 100) / 100;
}

// Returns an index from 0 to count - 1, each with the chance weight / sum of weights, so a row
// need not add up to 100.
int weighted(std::mt19937& random, const int* weights, int count) {
    return std::discrete_distribution<int>(weights, weights + count)(random);
}

} // namespace

double ConditionsGenerator::uniform(double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random_);
}

double ConditionsGenerator::normal(double mean, double spread) {
    return std::normal_distribution<double>(mean, spread)(random_);
}

bool ConditionsGenerator::chance(double probability) {
    return uniform(0, 1) < probability;
}

// Gives 0 to n - 1; n must be at least 1, or the distribution's range is upside down.
int ConditionsGenerator::below(int n) {
    return std::uniform_int_distribution<int>(0, n - 1)(random_);
}

QString ConditionsGenerator::clock(double hours) {
    // Cuts to whole minutes: 6.75 hours is 405 minutes, or "06:45". The clamp keeps the far tails
    // of the normal draws within 00:00 to 23:59.
    const int minutes = std::clamp(int(hours * 60), 0, 24 * 60 - 1);
    return QString("%1:%2")
        .arg(minutes / 60, 2, 10, QChar('0'))
        .arg(minutes % 60, 2, 10, QChar('0'));
}

ResultMoment ConditionsGenerator::resultMoment(const QDate& drawnDay) {
    QDate day = drawnDay;
    // 45% of results move to October 15 plus 0 to 61 days, that is up to December 15 of the same
    // year; the rest keep the drawn day.
    if (chance(0.45))
        day = QDate(drawnDay.year(), 10, 15).addDays(below(62));
    // One roll against running totals: 38% fall around 06:45, the next 38% around 17:30 and the
    // last 24% evenly between 05:00 and 19:00.
    const double roll = uniform(0, 1);
    const double hours = roll < 0.38   ? normal(6.75, 0.7)
                         : roll < 0.76 ? normal(17.5, 0.7)
                                       : uniform(5, 19);
    return {day, clock(hours)};
}

QString ConditionsGenerator::trend(bool result) {
    // The limits are running totals: results get F, S, R at 50, 30 and 20%, other hunts at 30, 35
    // and 35%.
    const double roll = uniform(0, 1);
    if (result)
        return roll < 0.5 ? "F" : roll < 0.8 ? "S" : "R";
    return roll < 0.3 ? "F" : roll < 0.65 ? "S" : "R";
}

QString ConditionsGenerator::wind(bool result) {
    if (!result)
        return windPoints[below(16)];
    return windPoints[weighted(random_, resultWindWeights.data(), 16)];
}

QString ConditionsGenerator::sky(const QString& trend, double temp) {
    // Rows follow skyWeights: rising, steady, falling. Whatever is neither "R" nor "S" takes the
    // falling row.
    const int row = trend == "R" ? 0 : trend == "S" ? 1 : 2;
    const int choice = weighted(random_, skyWeights[row].data(), 5);
    if (choice < 4)
        return drySkies[choice];
    if (temp <= 30)
        return "Snow";
    if (temp <= 35)
        return chance(0.5) ? "Sleet" : "Snow";
    return "Rain";
}

journal::Conditions ConditionsGenerator::weather(bool result, const QDate& day,
                                                 const QString& time) {
    journal::Conditions c;
    // Needs "HH:MM" with a two-digit hour, as clock() writes it: "06:45" becomes 6.75.
    const double hour = time.left(2).toInt() + time.mid(3, 2).toInt() / 60.0;
    // The sine is 0 at 09:00, 1 at 15:00 and -1 at 03:00, so an October day averages 52 + 9 = 61
    // at 15:00 before the random spread of 7. The day must be valid, since its month is the index.
    const double temp = monthMeans[std::size_t(day.month() - 1)] +
                        dailySwing * std::sin(M_PI * (hour - 9) / 12) + normal(0, 7);
    c.temp = tenths(temp);
    c.ptrend = trend(result);
    const double pressureMean = c.ptrend == "F" ? 29.85 : c.ptrend == "S" ? 30.05 : 30.1;
    c.pressure = hundredths(std::clamp(normal(pressureMean, 0.2), 29.2, 30.8));
    c.sky = sky(c.ptrend, *c.temp);
    const bool fog = c.sky == "Fog";
    // The gamma draw averages 2 * 4 = 8 and is capped at 40 before fog cuts it to 40%, so fog
    // never comes with more than 16.
    const double speed =
        tenths(std::min(std::gamma_distribution<double>(2, 4)(random_), 40.0) * (fog ? 0.4 : 1.0));
    c.windspeed = speed;
    c.gusts = std::max(speed, tenths(speed + std::gamma_distribution<double>(1.5, 3)(random_)));
    // In a near calm no direction is drawn.
    if (speed >= 1.5)
        c.windfrom = wind(result);
    // The second chance is drawn only when the first fails: 40% drizzle, 0.6 * 0.67 or about 40%
    // light rain, and about 20% heavy rain.
    if (c.sky == "Rain")
        c.precip = chance(0.4) ? "Drizzle" : chance(0.67) ? "Light rain" : "Heavy rain";
    else if (c.sky == "Snow")
        c.precip = chance(0.7) ? "Light snow" : "Heavy snow";
    else if (c.sky == "Sleet")
        c.precip = "Sleet";
    else
        c.precip = "None";
    const double humidity = c.sky == "Clear"         ? uniform(30, 70)
                            : c.sky == "Part cloudy" ? uniform(40, 80)
                            : c.sky == "Overcast"    ? uniform(55, 90)
                            : fog                    ? uniform(92, 100)
                                                     : uniform(80, 100);
    c.humidity = std::clamp(int(std::lround(humidity)), 0, 100);
    if (chance(0.5))
        c.scent = scents[below(int(scents.size()))];
    if (chance(0.08)) {
        QStringList words;
        for (int i = 0, count = 3 + below(8); i < count; ++i)
            words.append(noteWords[below(int(noteWords.size()))]);
        c.notes = words.join(' ');
    }
    return c;
}

// Blanks what a hunter often leaves out: gusts and humidity most, the rest now and then.
void ConditionsGenerator::leaveSomeOut(journal::Conditions& c) {
    // Blanking waits until the whole set is drawn, so the sky still fits a trend that is no longer
    // recorded.
    if (chance(0.2))
        c.gusts.reset();
    if (chance(0.15))
        c.humidity.reset();
    if (chance(0.04))
        c.temp.reset();
    if (chance(0.08))
        c.pressure.reset();
    if (chance(0.05))
        c.ptrend.clear();
    if (chance(0.04)) {
        c.sky.clear();
        c.precip.clear();
    }
    if (chance(0.1))
        c.precip.clear();
    // Direction, speed and gusts go together, so that gusts never stay behind without a speed.
    if (chance(0.04)) {
        c.windfrom.clear();
        c.windspeed.reset();
        c.gusts.reset();
    }
}

std::optional<journal::Conditions>
ConditionsGenerator::conditions(journal::HuntStatus status, const QDate& day, const QString& time) {
    if (chance(status == journal::HuntStatus::Planned ? 0.85 : 0.12))
        return std::nullopt;
    journal::Conditions c = weather(journal::isKillOrSighting(status), day, time);
    leaveSomeOut(c);
    // Blanking can leave nothing, which counts as no conditions at all.
    if (c.isEmpty())
        return std::nullopt;
    return c;
}

} // namespace kelvara::bench
