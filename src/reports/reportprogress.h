#pragma once

#include <QString>

namespace kelvara::reports {

// Where a long pass over a report's rows shows how far it is: a message, the number of steps,
// and the steps done so far. The windows show it in the progress window.
class ReportProgress {
public:
    virtual ~ReportProgress() = default;
    virtual void start(const QString& message, int max) = 0;
    virtual void advance(int done) = 0;
    virtual void finish() = 0;
};

} // namespace kelvara::reports
