#pragma once

#include "analysis/UserDialog.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <initializer_list>

namespace timetable::test {

// Answers questions from a queue and keeps every question and message in order. A question
// nobody scripted an answer for fails the test and is answered "Нет", so that no test lets
// the code ask more than it expects.
class ScriptedDialog : public UserDialog {
public:
    struct Said {
        bool question = false;
        QString text;
        MessageKind kind = MessageKind::Ordinary;
    };

    void answer(std::initializer_list<bool> answers) { m_answers.append(answers); }
    bool ask(const QString &question) override;
    void inform(const QString &message, MessageKind kind = MessageKind::Ordinary) override;

    QStringList asked() const;
    QStringList told() const;
    int unansweredLeft() const { return int(m_answers.size()); }

    QList<Said> said;

private:
    QList<bool> m_answers;
};

}  // namespace timetable::test
