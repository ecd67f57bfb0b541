/*
 * Writes a chart layout as a PDF 1.4 file of one or several pages. pagesOf picks the paper size,
 * the scale and each page's chart area. writeHead then emits the catalog, the page tree and two
 * standard fonts, and writePage emits three objects per page. PdfOut records each object's byte
 * offset, so that finish can write the cross-reference table and trailer. All output goes into
 * PdfOut's buffer, which is written out at 64 KiB and at the end. Drawing works in chart units
 * under a transform set for each page, using the boxes that drawBox lays out.
 */
#include "chart/ChartExport.h"
#include "chart/ChartPaging.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <string_view>

namespace kestrel::chart {

namespace {

// 0.75 points per chart unit.
constexpr double kPointsPerUnit = 72.0 / 96.0; // 96 chart units to the inch
// PDF readers refuse pages beyond 200 inches; a larger chart is shrunk.
constexpr double kMaxPagePoints = 14400;
// A4 sides, in points.
constexpr double kA4Short = 595.28;
constexpr double kA4Long = 841.89;
constexpr double kMargin = 28.35; // 10 mm
constexpr double kMarkSize = 8;   // points
constexpr std::size_t kFlushSize = 1 << 16;
// Bézier control distance of a quarter ellipse, as a share of its radius.
constexpr double kKappa = 0.5523;

// Writes the file, counting bytes for the cross-reference table.
class PdfOut {
public:
    // written_ counts the bytes already sent to the stream, so written_ plus the buffer's size is
    // the current file offset whether or not a flush has happened.
    explicit PdfOut(std::ostream& out) : out_(out) {}

    std::string buffer;

    // Records the object's offset before its header is appended; numbers that are never begun stay
    // 0 in the table.
    void beginObject(std::size_t number)
    {
        if (offsets_.size() < number + 1)
            offsets_.resize(number + 1, 0);
        offsets_[number] = written_ + buffer.size();
        buffer += std::to_string(number) + " 0 obj\n";
    }
    std::size_t written() const { return written_ + buffer.size(); }
    // Returns true without writing while the buffer is under the threshold, so callers can call it
    // after every piece.
    bool flushIfFull() { return buffer.size() < kFlushSize || flush(); }
    bool flush()
    {
        out_.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        written_ += buffer.size();
        buffer.clear();
        return out_.good();
    }
    // Each entry line is exactly 20 bytes, as the cross-reference format requires, and entry 0
    // heads the free list. startxref gives the offset at which xref begins, taken before the table
    // is appended.
    bool finish(std::size_t catalog)
    {
        const std::size_t xref = written();
        buffer += "xref\n0 " + std::to_string(offsets_.size()) + "\n0000000000 65535 f \n";
        std::array<char, 24> line{};
        for (std::size_t i = 1; i < offsets_.size(); ++i) {
            std::snprintf(line.data(), line.size(), "%010zu 00000 n \n", offsets_[i]);
            buffer += line.data();
        }
        buffer += "trailer\n<< /Size " + std::to_string(offsets_.size()) + " /Root " + std::to_string(catalog)
                  + " 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
        return flush();
    }

private:
    std::ostream& out_;
    std::size_t written_ = 0;
    std::vector<std::size_t> offsets_;
};

// Two decimals, with trailing zeros and a bare point removed and a space added so an operator can
// follow. 12.50 gives "12.5 ", 3.00 gives "3 ", 100 stays "100 " because it has no point, and
// anything smaller than 0.005 in size prints as "0 " rather than "-0 ".
void number(std::string& out, double value)
{
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%.2f", std::abs(value) < 0.005 ? 0.0 : value);
    std::string_view shown(text.data());
    while (shown.find('.') != std::string_view::npos && (shown.back() == '0' || shown.back() == '.'))
        shown.remove_suffix(1);
    out += shown;
    out += ' ';
}

void point(std::string& out, Point p, const char* op)
{
    number(out, p.x);
    number(out, p.y);
    out += op;
    out += '\n';
}

// A rectangle path ("x y w h re") and the operator that paints or clips it.
void rectangle(std::string& out, const Rect& r, const char* op)
{
    number(out, r.x);
    number(out, r.y);
    number(out, r.width);
    number(out, r.height);
    out += "re ";
    out += op;
    out += '\n';
}

// A PDF string of Latin-1 text in the standard font's WinAnsi encoding,
// which agrees with Latin-1 on the printable characters; the echelon mark's
// UTF-8 bullets become WinAnsi bullets.
void appendPdfString(std::string& out, std::string_view text)
{
    out += '(';
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The three-byte bullet is matched before single bytes; otherwise its middle byte would
        // fall in the range turned into '?'.
        if (text.substr(i, 3) == "\u2022") {
            out += "\\225";
            i += 2;
        } else if (c == '(' || c == ')' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || (c >= 0x7F && c < 0xA0)) {
            out += '?';
        } else {
            out += static_cast<char>(c);
        }
    }
    out += ')';
}

// Widths of the standard sans-serif font's characters that centred texts
// use, in thousandths of the size; others count as 600.
double textWidth(std::string_view text, double size)
{
    // For example, "IX" at size 10 is (278 + 667) × 10 / 1000 = 9.45 points. Only a few letters
    // have their own widths, so centring other text is approximate.
    double width = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.substr(i, 3) == "\u2022") {
            width += 350;
            i += 2;
            continue;
        }
        switch (text[i]) {
        case 'I': width += 278; break;
        case 'X':
        case 'P': width += 667; break;
        case 'M': width += 833; break;
        default: width += 600;
        }
    }
    return width * size / 1000;
}

void text(std::string& out, Point at, double size, bool bold, std::string_view latin1)
{
    // F1 is the regular font, object 3, and F2 the bold one, object 4, as writePage's resources
    // name them.
    out += "BT /";
    out += bold ? "F2 " : "F1 ";
    number(out, size);
    // The text matrix flips y back, because page content runs under a y-down transform that would
    // otherwise draw glyphs upside down.
    out += "Tf 1 0 0 -1 ";
    number(out, at.x);
    number(out, at.y);
    out += "Tm ";
    appendPdfString(out, latin1);
    out += " Tj ET\n";
}

void ellipse(std::string& out, const Rect& r)
{
    // Starts at the rightmost point and draws four quarter arcs, each a cubic Bézier whose control
    // points lie kKappa times the radius along the tangents.
    const double cx = r.x + r.width / 2;
    const double cy = r.y + r.height / 2;
    const double rx = r.width / 2;
    const double ry = r.height / 2;
    const double kx = rx * kKappa;
    const double ky = ry * kKappa;
    point(out, {cx + rx, cy}, "m");
    const std::array<std::array<Point, 3>, 4> quarters{{
        {{{cx + rx, cy + ky}, {cx + kx, cy + ry}, {cx, cy + ry}}},
        {{{cx - kx, cy + ry}, {cx - rx, cy + ky}, {cx - rx, cy}}},
        {{{cx - rx, cy - ky}, {cx - kx, cy - ry}, {cx, cy - ry}}},
        {{{cx + kx, cy - ry}, {cx + rx, cy - ky}, {cx + rx, cy}}},
    }};
    for (const auto& q : quarters) {
        number(out, q[0].x);
        number(out, q[0].y);
        number(out, q[1].x);
        number(out, q[1].y);
        point(out, q[2], "c");
    }
}

void box(std::string& out, const BoxDrawing& d)
{
    // The frame is filled white and stroked, and then the fill colour for the symbol is set by
    // side.
    out += "1 1 1 rg ";
    rectangle(out, d.frame, "B");
    out += d.hostile ? "1 0.502 0.502 rg\n" : "0.502 0.878 1 rg\n";
    const Rect& s = d.symbol;
    // A hostile symbol is a diamond through the midpoints of its rectangle's sides, closed, filled
    // and stroked by b; a friendly symbol is the rectangle itself.
    if (d.hostile) {
        point(out, {s.x + s.width / 2, s.y}, "m");
        point(out, {s.right(), s.y + s.height / 2}, "l");
        point(out, {s.x + s.width / 2, s.bottom()}, "l");
        point(out, {s.x, s.y + s.height / 2}, "l");
        out += "b\n";
    } else {
        rectangle(out, s, "B");
    }
    // Black fill for the icon's dots and text; strokes use the black stroke colour that
    // writePageContent set before the boxes.
    out += "0 0 0 rg\n";
    for (const IconPart& part : d.icon) {
        switch (part.kind) {
        case IconPart::Kind::Line:
            for (std::size_t i = 0; i < part.points.size(); ++i)
                point(out, part.points[i], i == 0 ? "m" : "l");
            out += "S\n";
            break;
        case IconPart::Kind::Ellipse:
        case IconPart::Kind::Dot:
            ellipse(out, part.rect);
            out += part.kind == IconPart::Kind::Dot ? "f\n" : "S\n";
            break;
        case IconPart::Kind::Text: {
            const double width = textWidth(part.text, part.size);
            // Centred across the part's rectangle by the estimated width. The baseline sits a
            // third of the size below the centre, with y growing downward, so the glyphs look
            // vertically centred.
            text(out, {part.rect.x + (part.rect.width - width) / 2, part.rect.y + part.rect.height / 2 + part.size / 3},
                 part.size, true, part.text);
            break;
        }
        }
    }
    if (!d.echelonMark.empty()) {
        // The echelon mark is centred on its point in the same way, but in the regular font.
        const double width = textWidth(d.echelonMark, d.echelonMarkSize);
        text(out, {d.echelonMarkCentre.x - width / 2, d.echelonMarkCentre.y + d.echelonMarkSize / 3}, d.echelonMarkSize,
             false, d.echelonMark);
    }
    for (const TextLine& line : d.lines)
        text(out, line.baseline, line.size, line.bold, line.text);
}

// The size of the pages, the chart's scale on them and the charts' pages.
struct PdfPages {
    // Page size in points; the margin is 0 for a single page and 10 mm on A4.
    double width = 0; // points
    double height = 0;
    double scale = kPointsPerUnit; // points per chart unit
    double margin = 0;
    std::vector<ChartPage> pages;
};

PdfPages pagesOf(const ChartLayout& layout, PdfPaging paging)
{
    const Rect& b = layout.bounds;
    PdfPages result;
    if (paging == PdfPaging::OnePage) {
        // For a chart 30000 units wide, 30000 × 0.75 = 22500 points exceeds 14400, so fit is 0.64
        // and the scale becomes 0.48 points per unit; a chart that fits keeps a fit of 1. The max
        // with 1 guards the division for empty bounds and keeps the page at least one point.
        const double fit = std::min({1.0, kMaxPagePoints / std::max(1.0, b.width * result.scale),
                                     kMaxPagePoints / std::max(1.0, b.height * result.scale)});
        result.scale *= fit;
        result.width = std::max(1.0, b.width * result.scale);
        result.height = std::max(1.0, b.height * result.scale);
    } else {
        // Landscape A4 when the chart is wider than it is tall, portrait otherwise, including
        // square charts.
        const bool wide = b.width > b.height;
        result.width = wide ? kA4Long : kA4Short;
        result.height = wide ? kA4Short : kA4Long;
        result.margin = kMargin;
    }
    // The printable area in chart units. On portrait A4 it is (595.28 − 56.7) / 0.75 ≈ 718 units
    // wide and (841.89 − 56.7) / 0.75 ≈ 1047 units high, and cutIntoPages cuts the bounds into
    // such areas with its default overlap.
    const double areaWidth = (result.width - 2 * result.margin) / result.scale;
    const double areaHeight = (result.height - 2 * result.margin) / result.scale;
    if (paging != PdfPaging::OnePage)
        result.pages = cutIntoPages(layout, areaWidth, areaHeight);
    // cutIntoPages returns nothing for a layout without boxes or with empty bounds; falling back
    // to the whole chart keeps every PDF at least one page long.
    if (paging == PdfPaging::OnePage || result.pages.empty()) {
        // The whole chart, everything on it.
        ChartPage whole{b, {}, {}};
        for (std::size_t i = 0; i < layout.boxes.size(); ++i)
            whole.boxes.push_back(static_cast<std::int32_t>(i));
        for (std::size_t i = 0; i < layout.connectors.size(); ++i)
            whole.connectors.push_back(static_cast<std::int32_t>(i));
        result.pages.clear();
        result.pages.push_back(std::move(whole));
    }
    return result;
}

// 1 catalog, 2 page tree, 3 and 4 fonts, then per page its page object,
// its content stream and the stream's length.
constexpr std::size_t kFirstPageObject = 5;

// Must come before any page. The page tree lists its kids as objects 5, 8, 11 and so on, matching
// the numbers writePage uses, so pageCount must equal the number of pages written later.
void writeHead(PdfOut& pdf, std::size_t pageCount)
{
    std::string& out = pdf.buffer;
    out += "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    pdf.beginObject(1);
    out += "<< /Type /Catalog /Pages 2 0 R >>\nendobj\n";
    pdf.beginObject(2);
    out += "<< /Type /Pages /Count " + std::to_string(pageCount) + " /Kids [";
    for (std::size_t p = 0; p < pageCount; ++p)
        out += std::to_string(kFirstPageObject + 3 * p) + " 0 R ";
    out += "] >>\nendobj\n";
    pdf.beginObject(3);
    out += "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>\nendobj\n";
    pdf.beginObject(4);
    out += "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold /Encoding /WinAnsiEncoding >>\nendobj\n";
}

// The connectors and boxes of one page, in chart units clipped to its area.
bool writePageContent(PdfOut& pdf, const ChartLayout& layout, const ChartOptions& options, const PdfPages& paper,
                      const ChartPage& page)
{
    std::string& out = pdf.buffer;
    // Chart units to points, y downwards, the page's area at the margin.
    out += "q ";
    number(out, paper.scale);
    out += "0 0 ";
    number(out, -paper.scale);
    number(out, paper.margin - paper.scale * page.area.x);
    number(out, paper.height - paper.margin + paper.scale * page.area.y);
    out += "cm\n";
    // Clipping to the area keeps anything lying partly on a neighbouring page from spilling into
    // the margin.
    rectangle(out, page.area, "W n");
    // The line width is one chart unit because it is set under the transform. All connectors form
    // one path, stroked after the loop, and they are drawn before the boxes so the boxes cover
    // their ends.
    out += "1 w 0.251 0.251 0.251 RG\n";
    for (const std::int32_t i : page.connectors) {
        const Segment& s = layout.connectors[static_cast<std::size_t>(i)];
        point(out, s.from, "m");
        point(out, s.to, "l");
        // Flushing mid-stream does not upset the length, because writePage measures it with
        // written(), which counts flushed bytes.
        if (!pdf.flushIfFull())
            return false;
    }
    out += "S\n0 0 0 RG\n";
    for (const std::int32_t i : page.boxes) {
        box(out, drawBox(layout.boxes[static_cast<std::size_t>(i)], options));
        if (!pdf.flushIfFull())
            return false;
    }
    // Q restores the untransformed state, so the page mark is placed in points.
    out += "Q\n";
    return true;
}

// Page p of the pages: its page object, its content stream with the page
// mark, and the stream's length.
bool writePage(PdfOut& pdf, const ChartLayout& layout, const ChartOptions& options, const PdfPages& paper,
               std::size_t p)
{
    std::string& out = pdf.buffer;
    // Page p owns objects 5 + 3p to 7 + 3p: its page, its content stream and the stream's length.
    const std::size_t object = kFirstPageObject + 3 * p;
    pdf.beginObject(object);
    out += "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 ";
    number(out, paper.width);
    number(out, paper.height);
    out += "] /Resources << /Font << /F1 3 0 R /F2 4 0 R >> >> /Contents " + std::to_string(object + 1)
           + " 0 R >>\nendobj\n";
    pdf.beginObject(object + 1);
    // The length is an indirect object written after the stream, because it is known only once the
    // content is done. start is taken after the stream keyword's newline.
    out += "<< /Length " + std::to_string(object + 2) + " 0 R >>\nstream\n";
    const std::size_t start = pdf.written();
    if (!writePageContent(pdf, layout, options, paper, paper.pages[p]))
        return false;
    // A mark appears only when there are two or more pages. It is right-aligned at the right
    // margin, with its baseline a third of the margin above the bottom, in default PDF
    // coordinates.
    if (const std::string mark = pageMark(p, paper.pages.size()); !mark.empty()) {
        out += "0 0 0 rg BT /F1 ";
        number(out, kMarkSize);
        out += "Tf ";
        number(out, paper.width - paper.margin - textWidth(mark, kMarkSize));
        number(out, paper.margin / 3);
        out += "Td ";
        appendPdfString(out, mark);
        out += " Tj ET\n";
    }
    const std::size_t length = pdf.written() - start;
    out += "endstream\nendobj\n";
    pdf.beginObject(object + 2);
    out += std::to_string(length) + "\nendobj\n";
    return pdf.flushIfFull();
}

} // namespace

bool writePdf(std::ostream& stream, const ChartLayout& layout, const ChartOptions& options, PdfPaging paging)
{
    const PdfPages paper = pagesOf(layout, paging);
    PdfOut pdf(stream);
    writeHead(pdf, paper.pages.size());
    for (std::size_t p = 0; p < paper.pages.size(); ++p) {
        if (!writePage(pdf, layout, options, paper, p))
            return false;
    }
    // finish writes the table and a trailer that names object 1, the catalog written by writeHead.
    return pdf.finish(1);
}

} // namespace kestrel::chart
