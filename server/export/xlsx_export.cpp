/*
 * Builds the event sheet as an .xlsx workbook and returns its bytes. The library writes to a path,
 * so a scratch file is made first, the workbook is filled and closed on it, and the file is then
 * read back; its destructor removes it on each way out, exceptions included. Closing has to come
 * before reading, because the library puts the package on disk only at that point. The title takes
 * row 0, the headers row 1 and the events the rows from 2 on.
 */
#include "export/xlsx_export.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <unistd.h>
#include <xlsxwriter.h>

namespace fulvane::exporting {

namespace {

// The workbook library of Debian 12 writes only to a named file: each export
// gets a private one that is removed once read.
class ScratchFile {
public:
    ScratchFile() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "fulvane-export-XXXXXX").string();
        // mkstemp creates the file and overwrites the six X in place, so `pattern` holds the real
        // name only after this call.
        const int fd = mkstemp(pattern.data());
        if (fd < 0) {
            throw std::runtime_error("no scratch file for the workbook");
        }
        // The descriptor served only to claim the name; the library opens the path itself.
        close(fd);
        path_ = pattern;
    }
    ~ScratchFile() { std::remove(path_.c_str()); }
    // A copy would own the same path, and the first of the two destroyed would remove the file
    // under the other.
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    const std::string& path() const { return path_; }
    std::string read() const {
        std::ifstream in(path_, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return std::move(bytes).str();
    }

private:
    std::string path_;
};

std::optional<lxw_datetime> dateTimeOf(const std::string& fecPar) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    // The count of fields read decides: "2031-03-08 17:30" gives 5, "2031-03-08" gives 3 and keeps
    // midnight, and fewer than 3 gives nothing, so the caller falls back to text.
    if (std::sscanf(fecPar.c_str(), "%4d-%2d-%2d %2d:%2d", &year, &month, &day, &hour, &minute) <
        3) {
        return std::nullopt;
    }
    return lxw_datetime{year, month, day, hour, minute, 0};
}

// One width per entry of kEventColumns, in the same order; a column added there needs its width
// here, or it gets 0.
constexpr std::array<double, kEventColumns.size()> kColumnWidths{12, 8, 14, 14, 26, 30,
                                                                20, 26, 12, 10};

} // namespace

std::string eventsXlsx(const EventSheet& sheet) {
    ScratchFile file;
    lxw_workbook_options options{
        .constant_memory = LXW_FALSE, .tmpdir = nullptr, .use_zip64 = LXW_FALSE};
    lxw_workbook* workbook = workbook_new_opt(file.path().c_str(), &options);
    if (workbook == nullptr) {
        throw std::runtime_error("the workbook could not be started");
    }
    lxw_worksheet* worksheet = workbook_add_worksheet(workbook, "Eventos");

    lxw_format* title = workbook_add_format(workbook);
    format_set_bold(title);
    format_set_font_size(title, 14);
    lxw_format* header = workbook_add_format(workbook);
    format_set_bold(header);
    format_set_font_color(header, LXW_COLOR_WHITE);
    format_set_bg_color(header, 0x0B63F6);
    format_set_border(header, LXW_BORDER_THIN);
    lxw_format* day = workbook_add_format(workbook);
    // Dates are stored as plain numbers; without this format the cell would show the serial
    // number.
    format_set_num_format(day, "yyyy-mm-dd");
    lxw_format* time = workbook_add_format(workbook);
    format_set_num_format(time, "hh:mm");

    worksheet_write_string(worksheet, 0, 0, sheetTitle(sheet).c_str(), title);
    constexpr lxw_row_t kHeaderRow = 1;
    for (std::size_t column = 0; column < kEventColumns.size(); ++column) {
        const auto col = static_cast<lxw_col_t>(column);
        worksheet_write_string(worksheet, kHeaderRow, col,
                               std::string(kEventColumns[column]).c_str(), header);
        worksheet_set_column(worksheet, col, col, kColumnWidths[column], nullptr);
    }

    lxw_row_t row = kHeaderRow + 1;
    for (const auto& event : sheet.events) {
        const auto cells = eventCells(event);
        if (auto when = dateTimeOf(event.fecPar)) {
            lxw_datetime dayOnly{when->year, when->month, when->day, 0, 0, 0};
            worksheet_write_datetime(worksheet, row, 0, &dayOnly, day);
            // With a zero date the library stores just the fraction of a day: 17:30 becomes about
            // 0.729.
            lxw_datetime timeOnly{0, 0, 0, when->hour, when->min, 0};
            worksheet_write_datetime(worksheet, row, 1, &timeOnly, time);
        } else {
            worksheet_write_string(worksheet, row, 0, cells[0].c_str(), nullptr);
            worksheet_write_string(worksheet, row, 1, cells[1].c_str(), nullptr);
        }
        for (lxw_col_t column = 2; column < cells.size(); ++column) {
            // A text cell is shown as text even when it begins with "=".
            worksheet_write_string(worksheet, row, column, cells[column].c_str(), nullptr);
        }
        ++row;
    }
    worksheet_freeze_panes(worksheet, kHeaderRow + 1, 0);
    // `row` is one past the last event: three events leave it at 5 and the filter spans rows 1 to
    // 4; with none it stays 2 and the filter covers the header alone.
    worksheet_autofilter(worksheet, kHeaderRow, 0, row > kHeaderRow + 1 ? row - 1 : kHeaderRow,
                         static_cast<lxw_col_t>(kEventColumns.size() - 1));

    // This call also frees the workbook and its formats, so none of those pointers may be used
    // after it.
    if (workbook_close(workbook) != LXW_NO_ERROR) {
        throw std::runtime_error("the workbook could not be written");
    }
    return file.read();
}

} // namespace fulvane::exporting
