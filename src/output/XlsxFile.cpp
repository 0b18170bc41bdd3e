#include "XlsxFile.h"

#include "storage/SystemErrors.h"

#include <QFile>
#include <QRegularExpression>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <map>
#include <memory>
#include <tuple>

#include <xlsxwriter.h>

namespace timetable {

namespace {

constexpr double kLineHeight = 15;  // points a line of the default font takes
constexpr int kColumnLetters = 8;   // letters of the default font a column of the default width holds
constexpr int kWideLetters = 1000;  // a merged title is as wide as its table

struct WorkbookCloser {
    void operator()(lxw_workbook *workbook) const { workbook_close(workbook); }
};

// The workbook's formats, one for each look that occurs.
class Formats {
public:
    explicit Formats(lxw_workbook *workbook) : m_workbook(workbook) {}

    lxw_format *of(const CellLook &look, bool wrapped)
    {
        const auto key = std::make_tuple(look.bold, look.centred, look.upward, look.bordered, wrapped);
        const auto found = m_formats.find(key);
        if (found != m_formats.end())
            return found->second;
        lxw_format *format = workbook_add_format(m_workbook);
        if (look.bold)
            format_set_bold(format);
        if (look.centred)
            format_set_align(format, LXW_ALIGN_CENTER);
        if (look.upward)
            format_set_rotation(format, 90);
        if (look.bordered)
            format_set_border(format, LXW_BORDER_THIN);
        if (wrapped)
            format_set_text_wrap(format);
        m_formats.emplace(key, format);
        return format;
    }

private:
    lxw_workbook *m_workbook;
    std::map<std::tuple<bool, bool, bool, bool, bool>, lxw_format *> m_formats;
};

// Spreadsheet programs read "_x000D_" in a text as the character it names; a text that holds
// such a sequence itself keeps it by an escaped underscore.
QByteArray storedText(const QString &text)
{
    static const QRegularExpression escape(QStringLiteral("_(x[0-9A-Fa-f]{4}_)"));
    QString stored = text;
    stored.replace(escape, QStringLiteral("_x005F_\\1"));
    return stored.toUtf8();
}

bool isWrapped(const SheetCell &cell)
{
    return cell.text.contains(QLatin1Char('\n')) || cell.text.contains(QLatin1Char('\r'));
}

// The lines a wrapped text takes in a column of the default width, which holds about eight
// letters: words go on a line while they fit, a longer word is cut.
int wrappedLineCount(const QString &text, int columnLetters)
{
    int lines = 0;
    for (const QString &paragraph : QString(text).remove(QLatin1Char('\r')).split(QLatin1Char('\n'))) {
        int used = -1;  // letters on the current line; -1 before its first word
        int paragraphLines = 1;
        for (const QString &word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const int needed = int(word.size()) + (used < 0 ? 0 : used + 1);
            if (used >= 0 && needed <= columnLetters) {
                used = needed;
                continue;
            }
            if (used >= 0)
                ++paragraphLines;
            paragraphLines += (int(word.size()) - 1) / columnLetters;
            used = (int(word.size()) - 1) % columnLetters + 1;
        }
        lines += paragraphLines;
    }
    return std::max(lines, 1);
}

bool mergedAcross(const SheetModel &sheet, int row, int column)
{
    for (const CellRange &range : sheet.merges()) {
        if (range.firstRow <= row && row <= range.lastRow && range.firstColumn <= column && column <= range.lastColumn
            && range.lastColumn > range.firstColumn)
            return true;
    }
    return false;
}

// Rows of wrapped texts are as tall as their lines, as a spreadsheet program makes them when
// such a text is put into a cell; a height the layout sets stands.
QMap<int, double> rowHeights(const SheetModel &sheet)
{
    QMap<int, double> heights;
    for (auto it = sheet.cells().cbegin(); it != sheet.cells().cend(); ++it) {
        if (!it.value().look.upward && isWrapped(it.value())) {
            const int row = it.key().first;
            const int letters = mergedAcross(sheet, row, it.key().second) ? kWideLetters : kColumnLetters;
            const double tall = kLineHeight * wrappedLineCount(it.value().text, letters);
            heights[row] = std::max(heights.value(row), tall);
        }
    }
    for (auto it = sheet.rowHeights().cbegin(); it != sheet.rowHeights().cend(); ++it)
        heights[it.key()] = it.value();
    return heights;
}

// Why the workbook could not be written, in Russian; a failure of the file itself gives the
// system's reason when the C library left one (errorNumber).
Status failure(lxw_error error, int errorNumber = 0)
{
    switch (error) {
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
        return Status::failure(errorNumber != 0 ? systemProblem(errorNumber)
                                                : QStringLiteral("файл книги Excel не удалось записать"));
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
        return Status::failure(QStringLiteral("не хватает памяти"));
    case LXW_ERROR_SHEETNAME_LENGTH_EXCEEDED:
    case LXW_ERROR_INVALID_SHEETNAME_CHARACTER:
    case LXW_ERROR_SHEETNAME_START_END_APOSTROPHE:
    case LXW_ERROR_SHEETNAME_ALREADY_USED:
        return Status::failure(QStringLiteral("такое имя листа Excel не принимает"));
    case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED:
        return Status::failure(QStringLiteral("текст ячейки длиннее, чем принимает Excel"));
    default:
        return Status::failure(QStringLiteral("книгу Excel не удалось составить (ошибка %1)").arg(int(error)));
    }
}

}  // namespace

Status writeWorkbook(const SheetModel &sheet, const QString &path)
{
    const QByteArray file = QFile::encodeName(path);
    lxw_workbook_options options{};
    QByteArray temporary = QFile::encodeName(QFileInfo(path).absolutePath());
    options.tmpdir = temporary.data();
    std::unique_ptr<lxw_workbook, WorkbookCloser> owner(workbook_new_opt(file.constData(), &options));
    if (!owner)
        return failure(LXW_ERROR_CREATING_XLSX_FILE);
    lxw_workbook *workbook = owner.get();
    const QByteArray name = sheet.name().toUtf8();
    const char *sheetName = name.isEmpty() ? nullptr : name.constData();
    if (sheetName) {
        const lxw_error refused = workbook_validate_sheet_name(workbook, sheetName);
        if (refused != LXW_NO_ERROR)
            return failure(refused);
    }
    lxw_worksheet *worksheet = workbook_add_worksheet(workbook, sheetName);
    if (!worksheet)
        return failure(LXW_ERROR_MEMORY_MALLOC_FAILED);
    Formats formats(workbook);

    for (const CellRange &range : sheet.merges()) {
        const SheetCell corner = sheet.cell(range.firstRow, range.firstColumn);
        lxw_error error = worksheet_merge_range(worksheet, lxw_row_t(range.firstRow - 1), lxw_col_t(range.firstColumn - 1),
                                                lxw_row_t(range.lastRow - 1), lxw_col_t(range.lastColumn - 1), "",
                                                formats.of(corner.look, isWrapped(corner)));
        if (error != LXW_NO_ERROR)
            return failure(error);
    }
    for (auto it = sheet.cells().cbegin(); it != sheet.cells().cend(); ++it) {
        const lxw_row_t row = lxw_row_t(it.key().first - 1);
        const lxw_col_t column = lxw_col_t(it.key().second - 1);
        const SheetCell &cell = it.value();
        lxw_format *format = formats.of(cell.look, isWrapped(cell));
        lxw_error error;
        if (cell.number)
            error = worksheet_write_number(worksheet, row, column, cell.text.toDouble(), format);
        else if (cell.text.isEmpty())
            error = worksheet_write_blank(worksheet, row, column, format);
        else
            error = worksheet_write_string(worksheet, row, column, storedText(cell.text).constData(), format);
        if (error != LXW_NO_ERROR)
            return failure(error);
    }
    const QMap<int, double> heights = rowHeights(sheet);
    for (auto it = heights.cbegin(); it != heights.cend(); ++it)
        worksheet_set_row(worksheet, lxw_row_t(it.key() - 1), it.value(), nullptr);
    // Printed, the sheet is as wide as one page (as many pages down as it needs) and its titles
    // stand on every page; the cells themselves are not changed.
    worksheet_fit_to_pages(worksheet, 1, 0);
    if (const auto [first, last] = sheet.titleRows(); first > 0 && last >= first) {
        const lxw_error error = worksheet_repeat_rows(worksheet, lxw_row_t(first - 1), lxw_row_t(last - 1));
        if (error != LXW_NO_ERROR)
            return failure(error);
    }

    // The file is opened and written only now; the C library's reason of a failure is kept.
    errno = 0;
    const lxw_error closed = workbook_close(owner.release());
    if (closed != LXW_NO_ERROR)
        return failure(closed, errno);
    return Status::success();
}

}  // namespace timetable
