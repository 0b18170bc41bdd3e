/*
 * Checks a day file against the school's classes and the board's slot count, producing questions
 * and messages with the date formatted by dateText. When a file is loaded, askForRenamedClasses
 * can map unknown file classes onto missing school classes, and whatever it leaves in `unknown` is
 * then reported by notShownOfDayFile along with lessons past the last slot. Before a save,
 * lossOfDaySave compares the stored file's shape with the content to be written. It lists the cuts
 * and decides whether the old file is kept as a copy.
 */
#include "DayFileFit.h"

#include "model/DateText.h"
#include "model/TextRules.h"

namespace timetable {

namespace {

QString quotedName(const QString &name)
{
    // The name is cut to kLongestTypedSubject characters and put in «» quotes.
    return QStringLiteral("«%1»").arg(name.left(kLongestTypedSubject));
}

// The board classes, from 1, whose names the file does not have.
QList<int> schoolClassesNotInFile(const DayFileBuffer &buffer, const ReferenceData &reference)
{
    QStringList fileNames;
    // File classes are numbered from 1 up to visibleClasses.
    for (int c = 1; c <= buffer.visibleClasses(); ++c)
        fileNames << buffer.className(c);
    QList<int> missing;
    // Reference classes count from 0 and board classes from 1, hence k + 1 here and boardClass - 1
    // in the question.
    for (int k = 0; k < reference.classCount(); ++k) {
        if (!fileNames.contains(reference.className(k)))
            missing << k + 1;
    }
    return missing;
}

}  // namespace

QList<QPair<int, int>> askForRenamedClasses(UserDialog &dialog, const QDate &date, const DayFileBuffer &buffer,
                                            const ReferenceData &reference, QList<int> &unknown)
{
    const QList<int> missing = schoolClassesNotInFile(buffer, reference);
    // Nothing is asked unless the two counts match: one unknown and one missing class gives one
    // question, while two unknown and one missing gives none and leaves `unknown` unchanged.
    if (unknown.isEmpty() || missing.size() != unknown.size())
        return {};
    QList<QPair<int, int>> accepted;
    QList<int> declined;
    // Pairs are made by position, so the nth unknown file class is offered for the nth missing
    // school class.
    for (qsizetype n = 0; n < unknown.size(); ++n) {
        const int fileClass = unknown.at(n);
        const int boardClass = missing.at(n);
        const QString question = QStringLiteral("В файле расписания на %1 есть класс %2, которого нет в школе. "
                                                "Показать его уроки в классе %3?")
                                     .arg(dateText(date), quotedName(buffer.className(fileClass)),
                                          quotedName(reference.className(boardClass - 1)));
        if (dialog.ask(question))
            accepted.append({fileClass, boardClass});
        else
            declined << fileClass;
    }
    // Only the declined classes remain, so notShownOfDayFile reports just those.
    unknown = declined;
    return accepted;
}

QStringList notShownOfDayFile(const QDate &date, const DayFileBuffer &buffer, const QList<int> &unknown,
                              const std::optional<StoredDayShape> &stored, int lessonSlots)
{
    QStringList messages;
    if (!unknown.isEmpty()) {
        QStringList names;
        for (const int fileClass : unknown)
            names << quotedName(buffer.className(fileClass));
        messages << QStringLiteral("В файле расписания на %1 есть классы, которых нет в школе: %2. Их уроки не показаны; "
                                   "при сохранении расписания на эту дату прежний файл останется копией рядом с новым.")
                        .arg(dateText(date), names.join(QStringLiteral(", ")));
    }
    // With no stored shape this message is skipped; a file with lessons up to slot 8 and 7 slots
    // in the settings gives it.
    if (stored && stored->lastSlotWithLesson > lessonSlots)
        messages << QStringLiteral("В файле расписания на %1 есть уроки до %2-го, а уроков в день в настройках %3: "
                                   "уроки после %3-го не показаны.")
                        .arg(dateText(date))
                        .arg(stored->lastSlotWithLesson)
                        .arg(lessonSlots);
    return messages;
}

DaySaveLoss lossOfDaySave(const QDate &date, const std::optional<StoredDayShape> &stored, const DayFileContent &content)
{
    DaySaveLoss loss;
    // Without a stored file nothing is lost, and no copy is kept.
    if (!stored)
        return loss;
    const int storedClasses = int(stored->classNames.size());
    if (content.classNames.size() < storedClasses)
        loss.cuts << QStringLiteral("В файле расписания на %1 классов %2, а сохраняется %3.")
                         .arg(dateText(date))
                         .arg(storedClasses)
                         .arg(content.classNames.size());
    if (stored->lastSlotWithLesson > content.slots())
        loss.cuts << QStringLiteral("В файле расписания на %1 есть уроки до %2-го, а сохраняется уроков в день %3: "
                                    "уроки после %3-го будут удалены из файла.")
                         .arg(dateText(date))
                         .arg(stored->lastSlotWithLesson)
                         .arg(content.slots());
    // Empty stored names are ignored. A class that is renamed but keeps the count adds no cut, yet
    // it still keeps the old file as a copy.
    const bool classLeftOut = std::any_of(stored->classNames.begin(), stored->classNames.end(), [&](const QString &name) {
        return !name.isEmpty() && !content.classNames.contains(name);
    });
    loss.keepPrevious = classLeftOut || !loss.cuts.isEmpty();
    return loss;
}

}  // namespace timetable
