/*
 * Keeps every question and message in one log, `said`, in call order, and answers questions from
 * the scripted queue, front first. asked() and told() both filter that same log.
 */
#include "ScriptedDialog.h"

#include <gtest/gtest.h>

namespace timetable::test {

bool ScriptedDialog::ask(const QString &question)
{
    said.append({true, question, MessageKind::Ordinary});
    // An unscripted question fails the test but still gets false, so the code under test carries
    // on as if refused.
    if (m_answers.isEmpty()) {
        ADD_FAILURE() << "unexpected question: " << question.toStdString();
        return false;
    }
    return m_answers.takeFirst();
}

void ScriptedDialog::inform(const QString &message, MessageKind kind)
{
    said.append({false, message, kind});
}

QStringList ScriptedDialog::asked() const
{
    QStringList texts;
    for (const Said &s : said) {
        if (s.question)
            texts << s.text;
    }
    return texts;
}

QStringList ScriptedDialog::told() const
{
    QStringList texts;
    for (const Said &s : said) {
        if (!s.question)
            texts << s.text;
    }
    return texts;
}

}  // namespace timetable::test
