/*
 * Draws a month of events as a paged table, with Pango shaping the text and cairo writing the PDF
 * into a string. eventsPdf owns the surface and drawing context and lends the context to PdfTable.
 * The table measures all rows, decides the page breaks, then draws page by page. Measuring and
 * drawing share one cache of laid-out cells, so a row is drawn from the same layouts that gave its
 * height. The surface has to be finished before the bytes are complete.
 */
#include "export/pdf_export.h"

#include <cairo-pdf.h>
#include <memory>
#include <numeric>
#include <pango/pangocairo.h>
#include <stdexcept>
#include <unordered_map>

namespace fulvane::exporting {

namespace {

constexpr double kPageWidth = 842; // A4 landscape, in points
constexpr double kPageHeight = 595;
constexpr double kMargin = 36;
constexpr double kCellPadding = 4;
constexpr double kTitleHeight = 52;
constexpr double kFooterHeight = 24;
// Shares of the table's width, in kEventColumns' order.
constexpr std::array<double, kEventColumns.size()> kColumnShares{9, 6, 8, 9, 13, 14, 11, 14, 9, 7};

struct Colour {
    double r, g, b;
};
// Each channel is its byte over 255: 0x63 is 99, and 99 / 255 is about 0.388.
constexpr Colour kHeaderFill{0.043, 0.388, 0.965}; // the app's blue 0x0B63F6
constexpr Colour kStripeFill{0.95, 0.96, 0.98};
constexpr Colour kRuleColour{0.80, 0.83, 0.88};

// Makes a C release function part of the pointer's type, so the unique_ptr needs no stored
// function pointer. unique_ptr doesn't call it for null.
template <typename T, void (*Free)(T*)> struct Deleter {
    void operator()(T* object) const { Free(object); }
};
// g_object_unref takes an untyped pointer, so it doesn't fit Deleter's `void (*)(T*)` parameter;
// this gives it a typed form.
template <typename T> void unrefObject(T* object) {
    g_object_unref(object);
}
using LayoutPtr = std::unique_ptr<PangoLayout, Deleter<PangoLayout, unrefObject<PangoLayout>>>;
using TextContextPtr =
    std::unique_ptr<PangoContext, Deleter<PangoContext, unrefObject<PangoContext>>>;
using FontPtr = std::unique_ptr<PangoFontDescription,
                                Deleter<PangoFontDescription, pango_font_description_free>>;
using SurfacePtr =
    std::unique_ptr<cairo_surface_t, Deleter<cairo_surface_t, cairo_surface_destroy>>;
using ContextPtr = std::unique_ptr<cairo_t, Deleter<cairo_t, cairo_destroy>>;

// cairo calls this repeatedly with consecutive pieces of the file; `closure` is the string that
// eventsPdf handed over.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// Borrows the cairo context and the sheet, so both must outlive the table. Fonts, layouts and
// column positions are its own.
class PdfTable {
public:
    PdfTable(cairo_t* cr, const EventSheet& sheet) : cr_(cr), sheet_(sheet) {
        // DejaVu first; fontconfig falls back for any character it lacks.
        body_.reset(pango_font_description_from_string("DejaVu Sans 8"));
        bold_.reset(pango_font_description_from_string("DejaVu Sans Bold 8"));
        title_.reset(pango_font_description_from_string("DejaVu Sans Bold 15"));
        small_.reset(pango_font_description_from_string("DejaVu Sans 8"));
        // Dividing by the sum lets the shares be changed without making them add up to a fixed
        // total. They now sum to 100 over 770 points, so the first column is 69.3 wide and the
        // second starts at 105.3.
        const double total = std::accumulate(kColumnShares.begin(), kColumnShares.end(), 0.0);
        double x = kMargin;
        for (std::size_t i = 0; i < kColumnShares.size(); ++i) {
            left_[i] = x;
            width_[i] = (kPageWidth - 2 * kMargin) * kColumnShares[i] / total;
            x += width_[i];
        }
        // The page is measured in points, so fonts are sized at 72 dpi: at
        // Pango's default of 96 every text came out a third larger than its
        // size and dates broke across two lines of their cell.
        text_.reset(pango_cairo_create_context(cr_));
        pango_cairo_context_set_resolution(text_.get(), 72);
        // This one layout serves the title, the foot and other loose texts; table cells get their
        // own from cellLayout.
        layout_.reset(pango_layout_new(text_.get()));
        pango_layout_set_wrap(layout_.get(), PANGO_WRAP_WORD_CHAR);
    }

    // Rows laid out once to know where each page breaks, so that the foot can
    // say how many pages there are.
    void draw() {
        std::vector<EventRow> rows;
        std::vector<double> heights;
        rows.reserve(sheet_.events.size());
        for (const auto& event : sheet_.events) {
            rows.push_back(eventCells(event));
            heights.push_back(rowHeight(rows.back(), body_.get()));
        }
        EventRow header;
        for (std::size_t i = 0; i < header.size(); ++i) {
            header[i] = kEventColumns[i];
        }
        const double headerHeight = rowHeight(header, bold_.get());

        // Holds the index of each page's first row. Starting with 0 gives an empty month one page
        // and keeps back() valid.
        std::vector<std::size_t> pageStarts{0};
        double y = tableTop(true) + headerHeight;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // Rows must end by 595 - 36 - 24 = 535 points. The second test keeps a row taller than
            // a page where it is: without it, row 0 could be pushed again and leave a page with no
            // rows.
            if (y + heights[i] > kPageHeight - kMargin - kFooterHeight && i != pageStarts.back()) {
                pageStarts.push_back(i);
                y = tableTop(false) + headerHeight;
            }
            y += heights[i];
        }

        for (std::size_t page = 0; page < pageStarts.size(); ++page) {
            const bool first = page == 0;
            if (first) {
                drawTitle();
            }
            double top = tableTop(first);
            drawRow(header, top, headerHeight, bold_.get(), true, false);
            top += headerHeight;
            // A page ends where the next one starts; the last runs to the end of the rows.
            const std::size_t end =
                page + 1 < pageStarts.size() ? pageStarts[page + 1] : rows.size();
            // Stripes follow the index in the whole list, so the alternation carries on across
            // page breaks.
            for (std::size_t i = pageStarts[page]; i < end; ++i) {
                drawRow(rows[i], top, heights[i], body_.get(), false, (i % 2) == 1);
                top += heights[i];
            }
            if (rows.empty()) {
                drawText("No hay eventos en este mes.", kMargin + kCellPadding, top + kCellPadding,
                         kPageWidth, small_.get());
            }
            drawFooter(page + 1, pageStarts.size());
            // Emits the finished page; what is drawn next goes on a new one.
            cairo_show_page(cr_);
        }
    }

private:
    static double tableTop(bool firstPage) { return kMargin + (firstPage ? kTitleHeight : 0); }

    // Cells repeat (days, types, pitches, places), and shaping text is most
    // of the work: each text is laid out once per column and font.
    PangoLayout* cellLayout(const std::string& text, std::size_t column,
                            const PangoFontDescription* font) {
        // The column is in the key because the same text wraps differently at another width, and
        // the font because bold measures differently. "Partido" in column 2 gives the text, the
        // separator, "2" and "r". The suffix has a fixed length of three, so two different cells
        // can't share a key; one character holds the column as long as there are at most ten.
        std::string key = text;
        key += '\x1f';
        key += static_cast<char>('0' + column);
        key += font == bold_.get() ? 'b' : 'r';
        auto found = cells_.find(key);
        if (found == cells_.end()) {
            LayoutPtr layout(pango_layout_new(text_.get()));
            pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
            pango_layout_set_font_description(layout.get(), font);
            // The wrap width leaves out the padding on both sides and is in Pango units, 1024 to a
            // point: 69.3 - 8 = 61.3 points become 62771.
            pango_layout_set_width(
                layout.get(), static_cast<int>((width_[column] - 2 * kCellPadding) * PANGO_SCALE));
            pango_layout_set_text(layout.get(), text.data(), static_cast<int>(text.size()));
            found = cells_.emplace(std::move(key), std::move(layout)).first;
        }
        // The map keeps ownership. Entries are not erased while the table lives, so the pointer
        // stays good until then.
        return found->second.get();
    }

    // The tallest cell decides, so one wrapped text raises the whole row. Padding adds 4 points
    // above and 4 below.
    double rowHeight(const EventRow& cells, const PangoFontDescription* font) {
        double height = 0;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            int w = 0, h = 0;
            pango_layout_get_size(cellLayout(cells[i], i, font), &w, &h);
            height = std::max(height, static_cast<double>(h) / PANGO_SCALE);
        }
        return height + 2 * kCellPadding;
    }

    // Sets font, width and text afresh on the shared layout, but not its alignment. (x, y) is the
    // top left corner of the text box, and the colour is whatever is current on the context.
    void drawText(const std::string& text, double x, double y, double width,
                  const PangoFontDescription* font) {
        pango_layout_set_font_description(layout_.get(), font);
        pango_layout_set_width(layout_.get(), static_cast<int>(width * PANGO_SCALE));
        pango_layout_set_text(layout_.get(), text.data(), static_cast<int>(text.size()));
        cairo_move_to(cr_, x, y);
        pango_cairo_show_layout(cr_, layout_.get());
    }

    // Order matters, since cairo paints over what is there: the fill goes first, then the rule
    // along the bottom edge, then the text. A header's fill takes precedence over a stripe.
    void drawRow(const EventRow& cells, double top, double height,
                 const PangoFontDescription* font, bool header, bool striped) {
        const double width = kPageWidth - 2 * kMargin;
        if (header || striped) {
            const Colour fill = header ? kHeaderFill : kStripeFill;
            cairo_set_source_rgb(cr_, fill.r, fill.g, fill.b);
            cairo_rectangle(cr_, kMargin, top, width, height);
            cairo_fill(cr_);
        }
        cairo_set_source_rgb(cr_, kRuleColour.r, kRuleColour.g, kRuleColour.b);
        cairo_set_line_width(cr_, 0.5);
        cairo_move_to(cr_, kMargin, top + height);
        cairo_line_to(cr_, kMargin + width, top + height);
        cairo_stroke(cr_);
        if (header) {
            cairo_set_source_rgb(cr_, 1, 1, 1);
        } else {
            cairo_set_source_rgb(cr_, 0.07, 0.09, 0.15);
        }
        for (std::size_t i = 0; i < cells.size(); ++i) {
            cairo_move_to(cr_, left_[i] + kCellPadding, top + kCellPadding);
            pango_cairo_show_layout(cr_, cellLayout(cells[i], i, font));
        }
    }

    void drawTitle() {
        cairo_set_source_rgb(cr_, 0.07, 0.09, 0.15);
        drawText("Eventos de " + sheet_.clubName, kMargin, kMargin, kPageWidth - 2 * kMargin,
                 title_.get());
        cairo_set_source_rgb(cr_, 0.35, 0.40, 0.48);
        std::string month = monthTitle(sheet_.year, sheet_.month);
        // Changing one byte is enough, because the month names begin with ASCII letters: "marzo de
        // 2025" becomes "Marzo de 2025". monthTitle never returns an empty text, so index 0
        // exists.
        month[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(month[0])));
        drawText(month + " · " + std::to_string(sheet_.events.size()) + " eventos", kMargin,
                 kMargin + 24, kPageWidth - 2 * kMargin, small_.get());
    }

    void drawFooter(std::size_t page, std::size_t pages) {
        cairo_set_source_rgb(cr_, 0.35, 0.40, 0.48);
        const std::string text = "Página " + std::to_string(page) + " de " + std::to_string(pages);
        // Right alignment works against the width drawText sets, so the text ends at the right
        // margin. It is set back to left afterwards because later texts use the same layout. The
        // foot starts at 549 points, under the 535 where rows stop.
        pango_layout_set_alignment(layout_.get(), PANGO_ALIGN_RIGHT);
        drawText(text, kMargin, kPageHeight - kMargin - 10, kPageWidth - 2 * kMargin, small_.get());
        pango_layout_set_alignment(layout_.get(), PANGO_ALIGN_LEFT);
    }

    cairo_t* cr_;
    const EventSheet& sheet_;
    FontPtr body_, bold_, title_, small_;
    TextContextPtr text_;
    LayoutPtr layout_;
    std::array<double, kEventColumns.size()> left_{};
    std::array<double, kEventColumns.size()> width_{};
    std::unordered_map<std::string, LayoutPtr> cells_;
};

} // namespace

std::string eventsPdf(const EventSheet& sheet) {
    // Declared outside the block so that it outlives the surface, which holds its address for
    // appendBytes.
    std::string bytes;
    {
        SurfacePtr surface(
            cairo_pdf_surface_create_for_stream(appendBytes, &bytes, kPageWidth, kPageHeight));
        cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE,
                                       sheetTitle(sheet).c_str());
        ContextPtr cr(cairo_create(surface.get()));
        // The table is a temporary, gone at the end of this statement and so before the context it
        // borrows.
        PdfTable(cr.get(), sheet).draw();
        // Finishing writes out what cairo still holds, including the end of the file. cairo
        // doesn't throw but remembers an error in its status, so the test comes after this call
        // and turns a failure into an exception instead of returning a partial PDF.
        cairo_surface_finish(surface.get());
        if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
            throw std::runtime_error("the PDF could not be written");
        }
    }
    return bytes;
}

} // namespace fulvane::exporting
