#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace kelvara::journal {

// The units the hunter sees and types conditions in. The conditions table keeps one system
// (degrees Fahrenheit, miles per hour, inches of mercury); these convert on entry and display.
enum class TemperatureUnit { Fahrenheit, Celsius };
enum class WindUnit { Mph, Kmh };
enum class PressureUnit { InHg, Hpa, Mbar };

struct ConditionUnits {
    TemperatureUnit temperature = TemperatureUnit::Fahrenheit;
    WindUnit wind = WindUnit::Mph;
    PressureUnit pressure = PressureUnit::InHg;
    bool operator==(const ConditionUnits&) const = default;
};

// How many decimals a stored value keeps: the temp, windspeed and gusts fields hold tenths, the
// pressure field thousandths of an inch, so that a reading in tenths of a hectopascal comes back
// as it was typed.
constexpr int storedTemperatureDecimals = 1;
constexpr int storedWindDecimals = 1;
constexpr int storedPressureDecimals = 3;

// How many decimals a box takes and shows in each unit. Each is chosen so that a value typed in
// it, converted to the stored unit and rounded to the stored decimals, converts back to the very
// value typed: the stored rounding moves it by less than half a step of the box.
//   °F, °C: tenths (a tenth of a °C is 0.18 °F; rounding to 0.1 °F moves it at most 0.028 °C);
//   mph: tenths; km/h: whole (rounding to 0.1 mph moves it at most 0.08 km/h);
//   inHg: hundredths; hPa, mbar: tenths (rounding to 0.001 inHg moves it at most 0.017 hPa).
int decimalsOf(TemperatureUnit unit);
int decimalsOf(WindUnit unit);
int decimalsOf(PressureUnit unit);

// The unit's suffix: "°F", "°C", "mph", "km/h", "inHg", "hPa", "mbar".
QString suffixOf(TemperatureUnit unit);
QString suffixOf(WindUnit unit);
QString suffixOf(PressureUnit unit);

// A value rounded half away from zero to the decimals, after dropping the binary noise of the
// arithmetic (20.3 × 1.8 + 32 is 68.54, not 68.539999...).
double roundedTo(double value, int decimals);

// Conversions between a box's unit and the stored one. toStored rounds to the stored decimals,
// toShown to the box's decimals.
double temperatureToStored(double shown, TemperatureUnit unit);
double temperatureToShown(double stored, TemperatureUnit unit);
double windToStored(double shown, WindUnit unit);
double windToShown(double stored, WindUnit unit);
double pressureToStored(double shown, PressureUnit unit);
double pressureToShown(double stored, PressureUnit unit);

// A stored value as a box shows it: the number in the unit with the unit's decimals, a
// temperature or wind without a trailing ".0" ("45", "45.5"; a barometer keeps its "29.90").
QString temperatureBoxText(double stored, TemperatureUnit unit);
QString windBoxText(double stored, WindUnit unit);
QString pressureBoxText(double stored, PressureUnit unit);

// A stored value as printed, with its unit: "45.5 °F", "12 km/h", "1013.2 hPa", "85%".
QString temperatureText(double stored, TemperatureUnit unit);
QString windText(double stored, WindUnit unit);
QString pressureText(double stored, PressureUnit unit);
QString humidityText(int percent);

// What a box holds once checked: the stored value (none when the box is empty, which means "not
// recorded") or the message that refuses what was typed.
template <typename T> struct CheckedBox {
    std::optional<T> value;
    QString message;
    bool refused() const { return !message.isEmpty(); }
};

// The checks of the boxes, each taking the typed text in the box's unit. A number is digits
// with at most one point and the unit's decimals, and a minus sign for a temperature;
// blanks around it are ignored.
CheckedBox<double> checkTemperature(const QString& typed, TemperatureUnit unit);
CheckedBox<double> checkWindSpeed(const QString& typed, WindUnit unit);
// Gusts are the wind at its strongest, so they are refused below the (stored) wind speed.
CheckedBox<double> checkGusts(const QString& typed, WindUnit unit,
                              std::optional<double> storedWindSpeed);
CheckedBox<double> checkPressure(const QString& typed, PressureUnit unit);
CheckedBox<int> checkHumidity(const QString& typed);

// The 16 wind points, N first, clockwise: N, NNE, NE, ..., NNW.
const QStringList& windPoints();

// A pressure trend as stored (R, S, F) and as shown (Rising, Steady, Falling).
struct PressureTrend {
    QString code;
    QString name;
};
const QList<PressureTrend>& pressureTrends();
// The shown name of a stored trend; the code itself when it is none of them.
QString pressureTrendName(const QString& code);

// The sky choices, each short enough for the sky field: Clear, Part cloudy, Overcast, Fog, Rain,
// Snow, Sleet.
const QStringList& skyChoices();
// Suggestions for the precipitation box, which also takes any other short text.
const QStringList& precipitationChoices();

} // namespace kelvara::journal
