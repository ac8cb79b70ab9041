#pragma once

#include <QByteArray>
#include <ctime>

namespace kelvara::test {

// Runs the machine in a time zone (a tz database name) for the life of the object.
class TimeZone {
public:
    explicit TimeZone(const QByteArray& zone)
        : old_(qgetenv("TZ")), had_(qEnvironmentVariableIsSet("TZ")) {
        qputenv("TZ", zone);
        tzset();
    }
    ~TimeZone() {
        if (had_)
            qputenv("TZ", old_);
        else
            qunsetenv("TZ");
        tzset();
    }
    TimeZone(const TimeZone&) = delete;
    TimeZone& operator=(const TimeZone&) = delete;

private:
    QByteArray old_;
    bool had_;
};

} // namespace kelvara::test
