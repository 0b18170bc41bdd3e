#pragma once

// For the widget tests only: the rest of the test support does without widgets.

#include <QList>
#include <QWidget>

#include <functional>

namespace timetable::test {

// A shown window for in-window panels to open over, keeping each call that enables or
// disables it (a panel makes the window inert while it is open).
struct HostWindow {
    HostWindow()
    {
        window.resize(1000, 700);
        window.show();
    }

    std::function<void(bool)> enabler()
    {
        return [this](bool on) { enabledCalls << on; };
    }

    QWidget window;
    QList<bool> enabledCalls;
};

}  // namespace timetable::test
