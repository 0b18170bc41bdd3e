#pragma once

#include <QString>

namespace timetable {

enum class MessageKind {
    Ordinary,  // a notice
    Error,     // a notice with the error picture
    Fatal,     // acknowledging it ends the program
};

// How an operation talks to the user in the middle of its work: the window answers with its
// in-window panels, tests with scripted answers.
class UserDialog {
public:
    virtual ~UserDialog() = default;
    // A Yes/No question; true only when the answer is "Да".
    virtual bool ask(const QString &question) = 0;
    virtual void inform(const QString &message, MessageKind kind = MessageKind::Ordinary) = 0;
};

}  // namespace timetable
