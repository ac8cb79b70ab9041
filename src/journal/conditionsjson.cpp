/*
 * Writes Conditions to a JSON object and reads them back. Two tables pair a JSON key with a
 * member, and both directions loop over them, so a new number or text field needs one more row
 * there. Humidity is handled apart because it is a whole number.
 */
#include "journal/conditionsjson.h"

#include <cmath>

namespace kelvara::journal {

namespace {

struct NumberField {
    const char* name;
    // A pointer to member: it names the field without an object, and .* applies it to the
    // Conditions at hand.
    std::optional<double> Conditions::*value;
};

struct TextField {
    const char* name;
    QString Conditions::*value;
};

// The keys are the stored format. After a renaming, a number in an object written earlier would be
// passed over as not recorded, and a text would make the whole object fail.
const NumberField numberFields[] = {{"temp", &Conditions::temp},
                                    {"windspeed", &Conditions::windspeed},
                                    {"gusts", &Conditions::gusts},
                                    {"pressure", &Conditions::pressure}};

const TextField textFields[] = {
    {"windfrom", &Conditions::windfrom}, {"ptrend", &Conditions::ptrend},
    {"sky", &Conditions::sky},           {"precip", &Conditions::precip},
    {"scent", &Conditions::scent},       {"notes", &Conditions::notes}};

} // namespace

QJsonObject conditionsToJson(const Conditions& conditions) {
    QJsonObject json;
    // Tests presence, not value, so a recorded 0 is written.
    for (const NumberField& field : numberFields)
        if (const auto& value = conditions.*field.value)
            json[field.name] = *value;
    if (conditions.humidity)
        json["humidity"] = *conditions.humidity;
    for (const TextField& field : textFields)
        json[field.name] = conditions.*field.value;
    return json;
}

std::optional<Conditions> conditionsFromJson(const QJsonObject& json) {
    Conditions conditions;
    for (const NumberField& field : numberFields) {
        // A missing number stays unrecorded, but one that is present with another type, null
        // included, rejects the whole object.
        if (!json.contains(field.name))
            continue;
        if (!json[field.name].isDouble())
            return std::nullopt;
        conditions.*field.value = json[field.name].toDouble();
    }
    if (json.contains("humidity")) {
        const double humidity = json["humidity"].toDouble(-1);
        if (!json["humidity"].isDouble() || humidity != std::floor(humidity))
            return std::nullopt;
        conditions.humidity = int(humidity);
    }
    for (const TextField& field : textFields) {
        // Texts are always written, so a missing key, which reads as undefined, is refused like a
        // wrong type.
        if (!json[field.name].isString())
            return std::nullopt;
        conditions.*field.value = json[field.name].toString();
    }
    return conditions;
}

} // namespace kelvara::journal
