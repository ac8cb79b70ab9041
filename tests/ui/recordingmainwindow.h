#pragma once

#include "ui/base/mainwindowbase.h"

#include <QList>

namespace kelvara::test {

// Stands in for the main window: records every enableit call and follows it.
class RecordingMainWindow : public ui::MainWindowBase {
public:
    QList<bool> calls;
    void enableit(bool on) override {
        calls.append(on);
        setEnabled(on);
    }
};

} // namespace kelvara::test
