/*
 * Writes the shown board page to a Word or Excel file: a day's timetable after a confirmation
 * question, or the whole grid with no question. A scoped guard wraps the busy callback around the
 * write alone.
 */
#include "DocumentExport.h"

#include "model/NameTables.h"

namespace timetable {

namespace {

// Tells the window it is busy for as long as it lives.
class BusySpell {
public:
    // Holds a reference to the callback, which must outlive the guard; it calls the callback with
    // true on construction and false on destruction, even when the write returns early or throws.
    explicit BusySpell(const std::function<void(bool)> &busy) : m_busy(busy) { m_busy(true); }
    ~BusySpell() { m_busy(false); }
    // Copying is deleted so that false is reported exactly once.
    BusySpell(const BusySpell &) = delete;
    BusySpell &operator=(const BusySpell &) = delete;

private:
    const std::function<void(bool)> &m_busy;
};

}  // namespace

QString dayExportQuestion(const QDate &date, DocumentFormat format)
{
    const QString program = format == DocumentFormat::Excel ? QStringLiteral("Excel") : QStringLiteral("Word");
    return QStringLiteral("Сохранить расписание на ") + weekdayAccusative(date) + QStringLiteral(" в файл ") + program
        + QStringLiteral("?\r\nРанее сохраненный файл будет удален.");
}

std::optional<QString> exportDocument(BoardContext &ctx, const SchoolData &school, DocumentFormat format,
                                      const std::function<void(bool)> &busy)
{
    // Pages other than timetable and grid export nothing and show no message.
    if (ctx.page != Page::Timetable && ctx.page != Page::Grid)
        return std::nullopt;
    const bool day = ctx.page == Page::Timetable;
    if (day && !ctx.dialog.ask(dayExportQuestion(ctx.date, format)))
        return std::nullopt;
    const QString path = day ? dayDocumentPath(school.programFolder, ctx.date, format)
                             : gridDocumentPath(school.programFolder, format);
    // The lambda limits the guard to the write, so busy is false again before any error message is
    // shown.
    const Status written = [&] {
        const BusySpell spell(busy);
        return day ? writeDayDocument(dayExportData(ctx, school.settings), format, path)
                   : writeGridDocument(gridExportData(ctx, school.settings), format, path);
    }();
    if (!written.ok()) {
        ctx.dialog.inform(written.message(), MessageKind::Error);
        return std::nullopt;
    }
    return path;
}

}  // namespace timetable
