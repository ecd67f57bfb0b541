/*
 * Serialises a finished chart layout as one SVG document on an output stream. writeSvg builds the
 * text in a string buffer in a fixed order: a white background, then every connector as path data
 * in one stroked group, then each box as its own group. Later shapes paint over earlier ones. The
 * buffer goes to the stream each time it passes kFlushSize and once more at the end, and a failing
 * stream ends the export with false. All numbers go through appendNumber and all names through the
 * TextEncoding helpers.
 */
#include "chart/ChartExport.h"

#include "chart/TextEncoding.h"

#include <array>
#include <charconv>
#include <ostream>
#include <string>
#include <system_error>

namespace kestrel::chart {

namespace {

// Symbol fills of friend and hostile units, the colours users know from
// printed symbols.
constexpr const char* kFriendFill = "#80e0ff";
constexpr const char* kHostileFill = "#ff8080";
// The buffer goes to the stream whenever it holds this much.
constexpr std::size_t kFlushSize = 1 << 16;
// Connectors per path element: XML readers refuse attributes beyond some
// megabytes (libxml2 at 10 MB), so the connectors of a large chart are split
// over paths of about 100 kB each.
constexpr std::size_t kSegmentsPerPath = 4096;

// A coordinate with at most two decimals, trailing zeros dropped.
void appendNumber(std::string& out, double value)
{
    // Fixed notation with two decimals always writes a point, so the loops below only strip
    // fractional zeros: 12.5 gives "12.50" and then "12.5", and 3 gives "3.00", then "3." and then
    // "3".
    std::array<char, 32> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                            std::chars_format::fixed, 2);
    // A value whose fixed form does not fit in 32 characters is written as 0.
    if (error != std::errc()) {
        out += '0';
        return;
    }
    const char* last = end;
    while (last > buffer.data() && last[-1] == '0')
        --last;
    if (last > buffer.data() && last[-1] == '.')
        --last;
    std::string_view text(buffer.data(), static_cast<std::size_t>(last - buffer.data()));
    // A small negative such as -0.001 rounds to "-0.00" and trims to "-0", so it is written as 0.
    out += text == "-0" ? "0" : text;
}

void appendAttribute(std::string& out, const char* name, double value)
{
    // Each attribute starts with a space, so calls can follow an element name and each other
    // directly.
    out += ' ';
    out += name;
    out += "=\"";
    appendNumber(out, value);
    out += '"';
}

void appendRect(std::string& out, const Rect& r, const char* fill)
{
    out += "<rect";
    appendAttribute(out, "x", r.x);
    appendAttribute(out, "y", r.y);
    appendAttribute(out, "width", r.width);
    appendAttribute(out, "height", r.height);
    out += " fill=\"";
    out += fill;
    out += "\"/>";
}

void appendDiamond(std::string& out, const Rect& r, const char* fill)
{
    const double cx = r.x + r.width / 2;
    const double cy = r.y + r.height / 2;
    out += "<polygon points=\"";
    // The corners are the midpoints of the rect's top, right, bottom and left edges, in that
    // order. A rect at 0,0 of size 20 by 10 gives 10,0 20,5 10,10 0,5.
    const std::array<Point, 4> corners{{{cx, r.y}, {r.right(), cy}, {cx, r.bottom()}, {r.x, cy}}};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        if (i > 0)
            out += ' ';
        appendNumber(out, corners[i].x);
        out += ',';
        appendNumber(out, corners[i].y);
    }
    out += "\" fill=\"";
    out += fill;
    out += "\"/>";
}

void appendText(std::string& out, Point at, double size, const char* extra, std::string_view latin1, bool utf8)
{
    out += "<text";
    appendAttribute(out, "x", at.x);
    appendAttribute(out, "y", at.y);
    appendAttribute(out, "font-size", size);
    // extra is raw attribute text inserted without escaping; each caller here passes a literal.
    // The stroke of none overrides the black stroke of the enclosing group.
    out += extra;
    out += " stroke=\"none\">";
    if (utf8)
        out += latin1; // the echelon marks, UTF-8 and free of markup already
    else
        appendXml(out, latin1);
    out += "</text>";
}

void appendIcon(std::string& out, const std::vector<IconPart>& icon)
{
    for (const IconPart& part : icon) {
        switch (part.kind) {
        case IconPart::Kind::Line:
            // Line parts become open polylines without fill, so a shape closes only if its points
            // repeat the first one.
            out += R"(<polyline fill="none" points=")";
            for (std::size_t i = 0; i < part.points.size(); ++i) {
                if (i > 0)
                    out += ' ';
                appendNumber(out, part.points[i].x);
                out += ',';
                appendNumber(out, part.points[i].y);
            }
            out += "\"/>";
            break;
        case IconPart::Kind::Ellipse:
        // Both kinds are an ellipse inscribed in part.rect and differ only in fill: black for Dot,
        // none for Ellipse.
        case IconPart::Kind::Dot:
            out += "<ellipse";
            appendAttribute(out, "cx", part.rect.x + part.rect.width / 2);
            appendAttribute(out, "cy", part.rect.y + part.rect.height / 2);
            appendAttribute(out, "rx", part.rect.width / 2);
            appendAttribute(out, "ry", part.rect.height / 2);
            out += part.kind == IconPart::Kind::Dot ? R"( fill="#000000"/>)" : R"( fill="none"/>)";
            break;
        case IconPart::Kind::Text: {
            // The letters are centred across the rect, with the baseline a third of the font size
            // below its centre.
            const Point at{part.rect.x + part.rect.width / 2, part.rect.y + part.rect.height / 2 + part.size / 3};
            appendText(out, at, part.size, R"( text-anchor="middle" font-weight="bold")", part.text, false);
            break;
        }
        }
    }
}

void appendBox(std::string& out, const BoxDrawing& box)
{
    // Viewers show a group's leading title element as its tooltip.
    out += "<g><title>";
    appendXml(out, box.fullName);
    out += "</title>";
    // The white frame is drawn before the symbol and hides the connectors, which writeSvg emits
    // earlier, wherever they pass behind the box.
    appendRect(out, box.frame, "#ffffff");
    if (box.hostile)
        appendDiamond(out, box.symbol, kHostileFill);
    else
        appendRect(out, box.symbol, kFriendFill);
    appendIcon(out, box.icon);
    if (!box.echelonMark.empty()) {
        // Centred on the mark's centre: the baseline a third of the size
        // below it.
        const Point at{box.echelonMarkCentre.x, box.echelonMarkCentre.y + box.echelonMarkSize / 3};
        appendText(out, at, box.echelonMarkSize, " text-anchor=\"middle\"", box.echelonMark, true);
    }
    for (const TextLine& line : box.lines)
        appendText(out, line.baseline, line.size, line.bold ? " font-weight=\"bold\"" : "", line.text, false);
    out += "</g>\n";
}

bool flush(std::ostream& out, std::string& buffer)
{
    // The buffer is cleared even when the write fails, and the result is the stream's state after
    // the write.
    out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    buffer.clear();
    return out.good();
}

} // namespace

bool writeSvg(std::ostream& out, const ChartLayout& layout, const ChartOptions& options)
{
    std::string buffer;
    // Twice the threshold leaves room for the element that carries the buffer past kFlushSize.
    buffer.reserve(kFlushSize * 2);
    const Rect& b = layout.bounds;
    buffer += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
              "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\"";
    // width and height equal the bounds, and the viewBox starts at the bounds' corner, so layout
    // coordinates are used as they are, even where they are negative.
    appendAttribute(buffer, "width", b.width);
    appendAttribute(buffer, "height", b.height);
    buffer += " viewBox=\"";
    appendNumber(buffer, b.x);
    buffer += ' ';
    appendNumber(buffer, b.y);
    buffer += ' ';
    appendNumber(buffer, b.width);
    buffer += ' ';
    appendNumber(buffer, b.height);
    buffer += "\">\n";
    appendRect(buffer, b, "#ffffff");
    buffer += "\n<g fill=\"none\" stroke=\"#404040\" stroke-width=\"1\">";
    for (std::size_t i = 0; i < layout.connectors.size(); ++i) {
        // Each path starts at a multiple of kSegmentsPerPath, and every path after the first
        // closes the previous d attribute. With 10000 connectors, paths start at 0, 4096 and 8192.
        if (i % kSegmentsPerPath == 0)
            buffer += i == 0 ? "\n<path d=\"" : "\"/>\n<path d=\"";
        const Segment& s = layout.connectors[i];
        // Each connector is its own move-to and line-to pair, so the segments need not join.
        buffer += 'M';
        appendNumber(buffer, s.from.x);
        buffer += ' ';
        appendNumber(buffer, s.from.y);
        buffer += 'L';
        appendNumber(buffer, s.to.x);
        buffer += ' ';
        appendNumber(buffer, s.to.y);
        // A flush may split a d attribute across writes; the stream still receives the bytes in
        // order. A failed write returns false at once and leaves a truncated document on the
        // stream.
        if (buffer.size() >= kFlushSize && !flush(out, buffer))
            return false;
    }
    // Only a path that was opened is closed; with no connectors the group stays empty.
    if (!layout.connectors.empty())
        buffer += "\"/>";
    // Boxes and symbols are outlined; text is not (appendText).
    buffer += "\n</g>\n<g font-family=\"sans-serif\" stroke=\"#000000\" stroke-width=\"1\">\n";
    for (const ChartBox& box : layout.boxes) {
        appendBox(buffer, drawBox(box, options));
        if (buffer.size() >= kFlushSize && !flush(out, buffer))
            return false;
    }
    buffer += "</g>\n</svg>\n";
    // The closing tags go out with the last flush, and its stream state is the result.
    return flush(out, buffer);
}

} // namespace kestrel::chart
