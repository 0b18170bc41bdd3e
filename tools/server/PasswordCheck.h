#pragma once

#include <QString>

#include <functional>

namespace timetable::schoolserver {

// How one password is found right or wrong. A slow check (a password hash) runs on a worker
// thread, so it must own everything it reads; a quick one runs on the event loop.
struct PasswordCheck {
    enum class Cost { Quick, Slow };
    Cost cost = Cost::Slow;
    std::function<bool()> isRight;
};

// The login a client asks to be let in with, and the check of the password it gave.
struct LoginAttempt {
    QString login;
    PasswordCheck check;
};

}  // namespace timetable::schoolserver
