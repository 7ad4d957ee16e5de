/*
 * Turns a string into coloured glyph quads inside a rectangle, in screen pixels with y upwards.
 * The text is parsed into one styled record per character, the records are measured into a
 * parallel array of advances, the advances are broken into lines, and the lines are placed from
 * the top down. Advances depend on the font size, so measuring comes before breaking, and both run
 * again for each size that best fit tries. Lines are index ranges into the character array, which
 * must not change between breaking and placing. plain_text uses the parser alone and encodes its
 * characters back to UTF-8.
 */
#include "engine/ui/TextLayout.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/ui/FontLibrary.hpp"

namespace engine::ui {

namespace {

// Style is settled while parsing, so the later steps need no tag state. A character's index here
// is also its index in the advances.
struct Ch {
    char32_t cp;
    Face face;
    int size;  // canvas units; 0 = the text's size
    Color color;
    int link;  // index into the text's links, -1 outside every link
};

// The newline that ends a line belongs to no line. Trailing spaces stay inside the range although
// width leaves them out. descent is zero or negative, so ascent - descent is the full extent.
struct Line {
    std::size_t begin = 0, end = 0;  // characters [begin, end) shown
    float width = 0;
    float ascent = 0, descent = 0, height = 0;
};

// Decodes one UTF-8 sequence at i; malformed input gives U+FFFD and moves on by one byte.
char32_t next_utf8(std::string_view s, std::size_t& i) {
    // The caller guarantees i < s.size().
    auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int len = b0 >= 0xF0 && b0 < 0xF5 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC2 && b0 < 0xE0 ? 2 : 0;
    // A sequence cut short by the end of the string is refused before a byte past the end is read.
    if (len == 0 || i + len > s.size()) {
        ++i;
        return 0xFFFD;
    }
    // The shifted mask keeps the lead byte's payload bits. For E2 82 AC the length is 3 and the
    // mask 0x0F, so cp goes 0x2, 0x82, 0x20AC.
    char32_t cp = b0 & (0x7F >> len);
    for (int k = 1; k < len; ++k) {
        auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) {
            // Moving on by one byte lets the byte that broke the sequence be read for itself: C3
            // followed by '<' gives U+FFFD, and the '<' can still open a tag.
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // Overlong forms and surrogates are not characters.
    if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += len;
    return cp;
}

// Takes '#' with six or eight hex digits of either case. out is written only on success; with six
// digits alpha stays 1.
bool parse_hex_color(std::string_view v, Color& out) {
    if (v.size() != 7 && v.size() != 9) return false;
    if (v[0] != '#') return false;
    float c[4] = {1, 1, 1, 1};
    // k is the offset of a digit pair after the '#'. "#ff8000" runs k = 0, 2, 4 and gives 255, 128
    // and 0, so 1, about 0.502, and 0.
    for (std::size_t k = 0; k + 1 < v.size(); k += 2) {
        int n = 0;
        for (std::size_t j = 1 + k; j < 3 + k; ++j) {
            char ch = v[j];
            int d = ch >= '0' && ch <= '9' ? ch - '0' : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10 : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10 : -1;
            if (d < 0) return false;
            n = n * 16 + d;
        }
        c[k / 2] = n / 255.0f;
    }
    out = Color{c[0], c[1], c[2], c[3]};
    return true;
}

// Tries hex first, then the names, which must match exactly, so "Red" is refused. On failure out
// keeps its value and the caller leaves the tag as text.
bool parse_color(std::string_view v, Color& out) {
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    if (parse_hex_color(v, out)) return true;
    struct Named {
        const char* name;
        Color c;
    };
    static const Named names[] = {
        {"black", {0, 0, 0, 1}},       {"white", {1, 1, 1, 1}},         {"red", {1, 0, 0, 1}},
        {"green", {0, 0.5f, 0, 1}},    {"lime", {0, 1, 0, 1}},          {"blue", {0, 0, 1, 1}},
        {"yellow", {1, 0.92f, 0.016f, 1}}, {"cyan", {0, 1, 1, 1}},      {"magenta", {1, 0, 1, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"orange", {1, 0.65f, 0, 1}},
        {"purple", {0.5f, 0, 0.5f, 1}}, {"brown", {0.65f, 0.16f, 0.16f, 1}},
    };
    for (const auto& n : names)
        if (v == n.name) {
            out = n.c;
            return true;
        }
    return false;
}

Face face_of(bool bold, bool italic) {
    return bold ? (italic ? Face::BoldItalic : Face::Bold) : (italic ? Face::Italic : Face::Regular);
}

// The name of a link's opening tag (a href=name, or href="name"); false when the tag is not one.
bool link_name(std::string_view tag, std::string& name) {
    constexpr std::string_view head = "a href=";
    if (tag.substr(0, head.size()) != head) return false;
    std::string_view v = tag.substr(head.size());
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    // A quote left after stripping the outer pair means more than a name was written: "x" id="y"
    // becomes x" id="y and is refused.
    if (v.empty() || v.find('"') != std::string_view::npos) return false;
    name.assign(v);
    return true;
}

// Reads the text into styled characters. Tags that are not understood stay as text. Link names go to
// `links` when asked for.
void parse(std::string_view text, const TextStyle& st, std::vector<Ch>& out,
           std::vector<std::string>* links = nullptr) {
    out.clear();
    if (links) links->clear();
    int link = -1, link_count = 0;
    bool link_colored = false;
    std::string name;
    // Depths rather than flags, so in <b><b>x</b>y</b> the y is still bold. A bold or italic base
    // style counts as one level.
    int bold = st.font_style == FontStyle::Bold || st.font_style == FontStyle::BoldAndItalic ? 1 : 0;
    int italic = st.font_style == FontStyle::Italic || st.font_style == FontStyle::BoldAndItalic ? 1 : 0;
    // The bottom entries are the text's own colour and size. The size() > 1 checks keep closing
    // tags from popping them, so back() always has an element.
    std::vector<Color> colors{st.color};
    std::vector<int> sizes{0};
    std::size_t i = 0;
    while (i < text.size()) {
        if (st.rich_text && text[i] == '<') {
            // A '<' with no '>' after it is an ordinary character.
            std::size_t close = text.find('>', i + 1);
            if (close != std::string_view::npos) {
                std::string_view tag = text.substr(i + 1, close - i - 1);
                bool known = true;
                Color c;
                if (tag == "b") {
                    ++bold;
                } else if (tag == "/b") {
                    bold = std::max(0, bold - 1);
                } else if (tag == "i") {
                    ++italic;
                } else if (tag == "/i") {
                    italic = std::max(0, italic - 1);
                } else if (tag.substr(0, 6) == "color=" && parse_color(tag.substr(6), c)) {
                    // The text's alpha scales the tag's, so fading the text fades its coloured
                    // parts too: tag alpha 0.5 in a text of alpha 0.5 gives 0.25.
                    c.a *= st.color.a;
                    colors.push_back(c);
                } else if (tag == "/color" && colors.size() > 1) {
                    colors.pop_back();
                } else if (tag.substr(0, 5) == "size=" && tag.size() > 5) {
                    std::string num(tag.substr(5));
                    char* end = nullptr;
                    long n = std::strtol(num.c_str(), &end, 10);
                    // The whole value must be a number from 1 to 500. "12px" stops strtol before
                    // the end, and a value too big for long comes back clamped above 500, so both
                    // tags stay as text.
                    known = end && *end == '\0' && n > 0 && n <= 500;
                    if (known) sizes.push_back(static_cast<int>(n));
                } else if (tag == "/size" && sizes.size() > 1) {
                    sizes.pop_back();
                } else if (link < 0 && link_name(tag, name)) {
                    // Numbers are given in opening order, in step with the names pushed below, so
                    // a character's link indexes that list.
                    link = link_count++;
                    if (links) links->push_back(name);
                    // Remembers whether this link pushed a colour, so that its end tag pops one
                    // only in that case.
                    link_colored = st.link_color.a > 0;
                    if (link_colored) {
                        Color lc = st.link_color;
                        lc.a *= st.color.a;
                        colors.push_back(lc);
                    }
                } else if (tag == "/a" && link >= 0) {
                    link = -1;
                    if (link_colored && colors.size() > 1) colors.pop_back();
                    link_colored = false;
                } else {
                    known = false;
                }
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // After a tag that was not understood i is still at its '<', so only that character is
        // taken and the rest is scanned again: "<<b>x" shows as "<x" with a bold x.
        char32_t cp = next_utf8(text, i);
        // Dropping carriage returns makes "\r\n" a single line break.
        if (cp == '\r') continue;
        out.push_back({cp, face_of(bold > 0, italic > 0), sizes.back(), colors.back(), link});
    }
}

// A size set by a tag wins over the base size, so best fit, which varies only the base, does not
// shrink such characters.
float px_of(const Ch& c, int base, float scale) {
    return (c.size > 0 ? c.size : base) * scale;
}

// Each character's advance at the size (with the kerning from the character before it), in pixels.
void measure(FontLibrary& fonts, const std::vector<Ch>& chars, int size, const TextStyle& st, std::vector<float>& adv) {
    adv.resize(chars.size());
    for (std::size_t k = 0; k < chars.size(); ++k) {
        const Ch& c = chars[k];
        // Advance and kerning are fractions of the font size. An advance of 0.5 with kerning -0.02
        // at size 20 and scale 2 gives 0.48 * 40 = 19.2 pixels.
        float em = fonts.advance(c.face, c.cp);
        if (k > 0 && chars[k - 1].cp != '\n') em += fonts.kerning(c.face, chars[k - 1].cp, c.cp);
        adv[k] = em * px_of(c, size, st.scale);
    }
}

// Breaks the characters into lines at the given size. Returns whether every word fit on its line.
bool break_lines(FontLibrary& fonts, const std::vector<Ch>& chars, const std::vector<float>& adv, int size,
                 const TextStyle& st, float max_width, std::vector<Line>& lines) {
    lines.clear();
    // Lines are filled greedily: characters are added until one overflows, then the line is cut
    // after its last space or, without one, right before that character.
    bool words_whole = true;
    Line line;
    std::size_t last_space = std::string::npos;  // index of the last space on the line
    float width_at_space = 0;
    // Closes the current line before index end, works out its metrics and stores it. The caller
    // must then start a new line itself.
    auto finish = [&](std::size_t end) {
        line.end = end;
        float w = 0;
        line.ascent = line.descent = line.height = 0;
        Face last = Face::Regular;
        int last_size = -1;
        for (std::size_t k = line.begin; k < line.end; ++k) {
            w += adv[k];
            const Ch& c = chars[k];
            if (c.face == last && c.size == last_size) continue;  // same metrics as the one before
            last = c.face;
            last_size = c.size;
            float px = px_of(c, size, st.scale);
            line.ascent = std::max(line.ascent, fonts.ascender(c.face) * px);
            line.descent = std::min(line.descent, fonts.descender(c.face) * px);
            line.height = std::max(line.height, fonts.line_height(c.face) * px * st.line_spacing);
        }
        // Trailing spaces take no room.
        for (std::size_t e = line.end; e > line.begin && chars[e - 1].cp == ' '; --e) w -= adv[e - 1];
        // A blank line has no characters to measure, so it takes the height of the regular face at
        // the base size.
        if (line.height == 0) {
            float px = size * st.scale;
            line.ascent = fonts.ascender(Face::Regular) * px;
            line.descent = fonts.descender(Face::Regular) * px;
            line.height = fonts.line_height(Face::Regular) * px * st.line_spacing;
        }
        line.width = std::max(0.0f, w);
        lines.push_back(line);
    };
    float x = 0;
    for (std::size_t k = 0; k < chars.size(); ++k) {
        const Ch& c = chars[k];
        if (c.cp == '\n') {
            finish(k);
            line = Line{};
            line.begin = k + 1;
            x = 0;
            last_space = std::string::npos;
            continue;
        }
        float a = adv[k];
        // Spaces never cause a break; they may hang over the edge. k > line.begin leaves at least
        // one character on each wrapped line, even when the rectangle is narrower than a letter.
        // The 0.01 absorbs rounding in the summed advances.
        if (st.wrap && c.cp != ' ' && x + a > max_width + 0.01f && k > line.begin) {
            if (last_space != std::string::npos) {
                finish(last_space + 1);
                line = Line{};
                line.begin = last_space + 1;
                // The part of the word already passed moves down with the break. With the space
                // ending at 60 and the pen at 95, the new line starts with x = 35, and the current
                // character is added below.
                x -= width_at_space;
            } else {
                words_whole = false;  // a word longer than the line is cut where it overflows
                finish(k);
                line = Line{};
                line.begin = k;
                x = 0;
            }
            // The remembered space lies on the finished line. Kept, it would make the next break
            // start before the new line's beginning.
            last_space = std::string::npos;
        }
        if (c.cp == ' ') {
            last_space = k;
            width_at_space = x + a;
        }
        x += a;
    }
    // The last line has no newline to close it. Empty text therefore gives one blank line, and so
    // does a newline at the very end.
    finish(chars.size());
    return words_whole;
}

float shown_height(const std::vector<Line>& lines) {
    float h = 0;
    for (const auto& l : lines) h += l.height;
    return h;
}

// Wrapped lines are already held to the width, so there only a cut word counts as a failure.
// Unwrapped lines are checked one by one.
bool fits(const std::vector<Line>& lines, float w, float h, bool wrap, bool words_whole) {
    if (shown_height(lines) > h + 0.01f) return false;
    if (wrap) return words_whole;
    for (const auto& l : lines)
        if (l.width > w + 0.01f) return false;
    return true;
}

}  // namespace

// Without rich text the bytes come back untouched. Otherwise the text goes through the same parser
// as the layout, so the same tags vanish, carriage returns are dropped and malformed bytes become
// U+FFFD.
std::string plain_text(std::string_view text, bool rich_text) {
    if (!rich_text) return std::string(text);
    TextStyle st;
    st.rich_text = true;
    std::vector<Ch> chars;
    parse(text, st, chars);
    std::string out;
    out.reserve(text.size());
    for (const auto& c : chars) {
        char32_t cp = c.cp;
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            // The reverse of next_utf8: 0x20AC is split into 0x2, 0x02 and 0x2C and written as E2
            // 82 AC.
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

void layout_text(FontLibrary& fonts, std::string_view text, const TextStyle& st, const Quad& rect,
                 TextLayoutResult& out) {
    // Working arrays are kept per thread so that repeated layouts reuse their storage. Each is
    // refilled before it is read.
    thread_local std::vector<Ch> chars;
    thread_local std::vector<Line> lines;
    thread_local std::vector<float> adv;
    thread_local std::vector<std::string> link_names;
    out.glyphs.clear();
    out.atlas_full = false;
    out.line_count = 0;
    out.width = out.height = 0;
    parse(text, st, chars, &link_names);
    // resize keeps the entries of an earlier layout, so their boxes have to be cleared by hand.
    out.links.resize(link_names.size());
    for (std::size_t k = 0; k < link_names.size(); ++k) {
        out.links[k].name = link_names[k];
        out.links[k].boxes.clear();
    }
    float w = rect.x1 - rect.x0, h = rect.y1 - rect.y0;

    int size = std::max(1, st.font_size);
    if (st.best_fit) {
        // If min_size is above max_size, both ends become max_size, and neither end goes below 1.
        int lo = std::max(1, std::min(st.min_size, st.max_size)), hi = std::max(lo, st.max_size);
        // Binary search for the largest size that fits. From 10 to 40 it tries 25, then 33 if that
        // fits or 17 if not. When nothing fits, the smallest size is used.
        size = lo;
        while (lo <= hi) {
            int mid = (lo + hi) / 2;
            measure(fonts, chars, mid, st, adv);
            bool whole = break_lines(fonts, chars, adv, mid, st, w, lines);
            if (fits(lines, w, h, st.wrap, whole)) {
                size = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
    }
    // The last size tried need not be the chosen one, so advances and lines are made afresh.
    measure(fonts, chars, size, st, adv);
    break_lines(fonts, chars, adv, size, st, w, lines);
    out.font_size = size;

    std::size_t shown = lines.size();
    // Only whole lines are shown, and counting stops at the first that does not fit. If the first
    // line is too tall, nothing is shown.
    if (st.truncate) {
        float acc = 0;
        shown = 0;
        for (const auto& l : lines) {
            if (acc + l.height > h + 0.01f) break;
            acc += l.height;
            ++shown;
        }
    }
    float total = 0;
    for (std::size_t k = 0; k < shown; ++k) total += lines[k].height;
    int a = static_cast<int>(st.alignment);
    // Alignment values run in rows of three: 5 gives column 2 and row 1, the right edge at middle
    // height.
    int col = a % 3, row = a / 3;
    // Upper edge of the block of lines. Centred in a rectangle from 0 to 100, a block 40 high
    // starts at 70 and ends at 30.
    float top = row == 0 ? rect.y1 : row == 1 ? (rect.y0 + rect.y1 + total) * 0.5f : rect.y0 + total;
    float inv = 1.0f / static_cast<float>(fonts.atlas_size());
    // Stands only when no line is shown; otherwise the loop below replaces it.
    out.caret = {col == 0 ? rect.x0 : col == 1 ? (rect.x0 + rect.x1) * 0.5f : rect.x1, top - size * st.scale};
    out.caret_height = fonts.line_height(Face::Regular) * size * st.scale;
    for (std::size_t li = 0; li < shown; ++li) {
        const Line& l = lines[li];
        // Height beyond the letters' extent is split evenly above and below. With top 100, height
        // 25, ascent 18 and descent -5 the lead is 2 and the baseline 81.
        float lead = l.height - (l.ascent - l.descent);
        float baseline = std::round(top - lead * 0.5f - l.ascent);
        float x = col == 0 ? rect.x0 : col == 1 ? rect.x0 + (w - l.width) * 0.5f : rect.x1 - l.width;
        const int base_px = static_cast<int>(std::lround(size * st.scale));
        const float line_top = baseline + l.ascent, line_bottom = baseline + l.descent;
        int open_link = -1;  // the link whose box on this line is growing
        for (std::size_t k = l.begin; k < l.end; ++k) {
            const Ch& c = chars[k];
            // The kerning from the character before belongs to this one's advance; it moves this one.
            float kern = k > 0 && chars[k - 1].cp != '\n' ? adv[k] - fonts.advance(c.face, c.cp) * px_of(c, size, st.scale) : 0;
            // Kerning against a character on the previous line is not applied to the pen.
            if (k > l.begin) x += kern;
            if (c.link >= 0) {
                auto& boxes = out.links[static_cast<std::size_t>(c.link)].boxes;
                // The box starts with no width and is stretched by each further letter. open_link
                // starts anew on each line, so a wrapped link gets a box per line.
                if (open_link != c.link) boxes.push_back(Quad{x, line_bottom, x, line_top, 0, 0, 0, 0});
                boxes.back().x1 = x + adv[k] - kern;
            }
            open_link = c.link;
            if (c.cp != ' ' && c.cp != '\t') {
                // Glyph images are requested in whole pixel sizes, while advances keep the exact
                // size.
                int px = c.size > 0 ? static_cast<int>(std::lround(c.size * st.scale)) : base_px;
                const GlyphImage* g = fonts.glyph(c.face, px, c.cp);
                if (!g) out.atlas_full = true;  // left out; the caller decides whether to try again
                if (g && g->width > 0) {
                    // Only the drawn position is rounded; x keeps its fraction, so rounding errors
                    // do not add up along the line.
                    float gx = std::round(x) + g->left, gy = baseline + g->top;
                    out.glyphs.push_back({Quad{gx, gy - g->height, gx + g->width, gy, g->x * inv, g->y * inv,
                                               (g->x + g->width) * inv, (g->y + g->height) * inv},
                                          c.color});
                }
            }
            // The kerning was already added before drawing, so it is taken out of the step here.
            x += adv[k] - kern;
        }
        out.caret = {x, baseline};
        out.caret_height = l.ascent - l.descent;
        out.width = std::max(out.width, l.width);
        top -= l.height;
    }
    out.line_count = static_cast<int>(shown);
    out.height = total;
}

}  // namespace engine::ui
