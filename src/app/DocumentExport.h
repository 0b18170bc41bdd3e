#pragma once

#include "analysis/BoardContext.h"
#include "output/DocumentFiles.h"
#include "storage/SchoolLoader.h"

#include <functional>
#include <optional>

namespace timetable {

// The question of the day export: "Сохранить расписание на среду в файл Excel?" and the
// warning that the older file goes.
QString dayExportQuestion(const QDate &date, DocumentFormat format);

// The buttons "Word" and "Excel": on the timetable page, after the question, the board as it
// is into "raspisanie"; on the grid page, without a question, the whole grid into "setka";
// on other pages nothing. `busy` is told true before the file is written and false after,
// whatever happens. A failure is told to the user. Returns the path of the written file.
std::optional<QString> exportDocument(BoardContext &ctx, const SchoolData &school, DocumentFormat format,
                                      const std::function<void(bool)> &busy);

}  // namespace timetable
