// Drawing a job's page part and its table lines: the texts laid out in their cells, and lines broken across pages.
#include <algorithm>

#include "platform/report/engine_state.h"

namespace report {

namespace {

// How many laid-out texts are kept for use again.
constexpr std::size_t kLaidOutTexts = 1024;

}  // namespace

// Measured from the top of the next line to the bottom of the last, so it shrinks as lines are
// printed. With three lines of height 10 at y 0, 10 and 20 and `next` at 1, it is 20 + 10 - 10 =
// 20. A text without lines has 0 left, as one printed to its end has.
double LaidCell::RemainingHeight() const {
    const std::vector<LaidText::Line>& lines = text->lines;
    if (next >= static_cast<int>(lines.size())) {
        return 0;
    }
    return lines.back().y + lines.back().height - lines[static_cast<std::size_t>(next)].y;
}

// The cells stand side by side, so the tallest rest counts, not the sum. The spacing belongs to
// the first part alone: DrawLine sets `started` once it has used it up, and a rest on the next
// page is measured without it.
double LaidLine::RemainingHeight() const {
    double height = 0;
    for (const LaidCell& cell : cells) {
        height = std::max(height, cell.RemainingHeight());
    }
    return (started ? 0 : spacing) + height;
}

const LayoutFont* Job::State::Font(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < layout->fonts.size()
               ? &layout->fonts[static_cast<std::size_t>(index)]
               : nullptr;
}

std::shared_ptr<FontFace> Job::State::Face(int index) {
    const LayoutFont* font = Font(index);
    // A face matched here spares loading Qt. A text of no font, or of a font that finds no match,
    // goes to Qt, and without Qt the result is null.
    if (std::shared_ptr<FontFace> face = font != nullptr ? MatchFontFace(*font, kPdfResolution) : nullptr) {
        return face;
    }
    const QtSide* qt = Qt();
    return qt != nullptr ? qt->font(font) : nullptr;
}

// Both stores must go together: a memo left with its layout would hand it out before the emptied
// places are even looked at. The number ~0 makes ReadsAsBefore fail, so the text is evaluated
// again too.
void Job::State::ForgetLaidOut() {
    laidOut.clear();
    for (TextMemo& memo : memos) {
        memo.definitions = ~0U;
        memo.laid.reset();
    }
}

bool Job::State::ReadsAsBefore(const TextMemo& memo) {
    if (memo.asksProgram || memo.definitions != definitions) {
        return false;
    }
    // The names are looked up afresh, because a value added since may now be found first.
    // Comparing the places catches that, and comparing the counts catches a new content in the
    // same place. `read` runs parallel to `names`, as LayOut fills it.
    for (std::size_t name = 0; name < memo.names.size(); ++name) {
        const report::Value* value = Find(*memo.names[name]);
        if (value != memo.read[name].first || (value != nullptr && value->changes != memo.read[name].second)) {
            return false;
        }
    }
    return true;
}

bool Job::State::LineHolds(const ExpressionNode& condition, std::size_t line) {
    ConditionMemo& memo = conditionMemos[line];
    if (memo.asksProgram) {
        // The program may answer differently each time, so such a condition is decided anew and
        // its memo stays unused.
        return report::Holds(condition, *this);
    }
    // While no value was added, each name finds the value that it found before.
    if (memo.definitions == definitions && memo.added == added && memo.preferFields == preferFields &&
        std::ranges::all_of(memo.read, [](const std::pair<const report::Value*, unsigned>& read) {
            return read.first == nullptr || read.first->changes == read.second;
        })) {
        return memo.held;
    }
    // While `noting` is set, Find adds each value it looks up to `read`, so the memo holds what
    // this decision read. It must be taken back at once, or lookups for other texts would land in
    // this condition's list.
    memo.read.clear();
    noting = &memo.read;
    memo.held = report::Holds(condition, *this);
    noting = nullptr;
    memo.definitions = definitions;
    memo.added = added;
    memo.preferFields = preferFields;
    return memo.held;
}

std::shared_ptr<LaidText> Job::State::LayOut(const LayoutText& text, double width) {
    TextMemo* memo = text.number >= 0 && static_cast<std::size_t>(text.number) < memos.size()
                         ? &memos[static_cast<std::size_t>(text.number)]
                         : nullptr;
    // Text and layout are kept apart in the memo. If only the width differs, the text is not
    // evaluated again, just laid out anew, which happens when a whole cell is asked for first in
    // its own width and then in its natural one.
    const bool asBefore = memo != nullptr && ReadsAsBefore(*memo);
    if (asBefore && memo->laid && memo->width == width) {
        return memo->laid;
    }
    if (memo == nullptr) {
        return LayOut(text, width, Evaluate(text.value, *this));
    }
    if (!asBefore) {
        EvaluateInto(text.value, *this, memo->text);
        memo->definitions = definitions;
        memo->read.clear();
        // The counts are noted after the evaluation, one entry for each name in the order of
        // `names`, even for a name that found nothing, so that ReadsAsBefore can compare index by
        // index.
        for (const ExpressionNode* name : memo->names) {
            const report::Value* value = Find(*name);
            memo->read.emplace_back(value, value != nullptr ? value->changes : 0);
        }
    }
    memo->width = width;
    memo->laid = LayOut(text, width, memo->text);
    return memo->laid;
}

std::shared_ptr<LaidText> Job::State::LayOut(const LayoutText& text, double width, std::string_view utf8) {
    const LaidOutTextView view(utf8, text.font, width, text.whole, text.alignment);
    const std::size_t hash = LaidOutTextHash{}(view);
    if (laidOut.empty()) {
        laidOut.resize(kLaidOutTexts);
    }
    // Texts whose hashes differ by a multiple of 1024 share a place: 5 and 1029 both come to 5,
    // and the later one displaces the earlier. The hash is compared first because it is cheap; the
    // full key then decides, as different texts may have the same hash.
    RecentText& recent = laidOut[hash % kLaidOutTexts];
    if (recent.laid && recent.hash == hash && LaidOutTextView(recent.key) == view) {
        return recent.laid;
    }
    ShownText(utf8, shown);
    const double units = Units(width);
    // The text that had the place, where nothing else holds it any more, leaves its buffers to this one.
    std::shared_ptr<LaidText> laid;
    std::optional<PdfText> glyphs;
    // A count of 1 means that only this place holds the layout. Where a memo, a pending cell or
    // another holder shares it, it must not be changed, and a new one is made; a place not used
    // yet counts 0 and gets a new one too.
    if (recent.laid.use_count() == 1) {
        laid = std::move(recent.laid);
        laid->lines.clear();
        laid->layout.reset();
        // The swap leaves `laid->glyphs` empty while keeping its buffers at hand. Whether it is
        // filled again tells further down if Qt is still needed.
        glyphs.swap(laid->glyphs);
    } else {
        laid = std::make_shared<LaidText>();
    }
    if (mode == OutputMode::Export && document) {
        // A line that Qt would lay out alike goes into the PDF without Qt's layout.
        const auto index = static_cast<std::size_t>(std::max(text.font, 0));
        if (index >= lineLayouters.size()) {
            lineLayouters.resize(index + 1);
        }
        if (!lineLayouters[index]) {
            lineLayouters[index] = std::make_unique<LineLayouter>(Face(text.font));
        }
        const auto align = text.alignment == Alignment::Right    ? LineLayouter::Align::Right
                           : text.alignment == Alignment::Centre ? LineLayouter::Align::Centre
                                                                 : LineLayouter::Align::Left;
        if (auto plain = lineLayouters[index]->LayOut(shown, units, align, !text.whole)) {
            laid->lines.reserve(plain->lines.size());
            for (const LineGlyphs::Line& line : plain->lines) {
                laid->lines.push_back({.y = line.y, .height = line.height, .naturalWidth = line.naturalWidth});
            }
            document->Glyphs(*plain, glyphs ? laid->glyphs.emplace(std::move(*glyphs)) : laid->glyphs.emplace());
        }
    }
    // Reached with no glyphs for a printer or a preview, and in an export for a text that the line
    // layouter declined. If Qt is missing, the text stays without lines and takes no height.
    if (!laid->glyphs) {
        if (const QtSide* qt = Qt()) {
            laid->layout = qt->layOut(shown, Font(text.font), units, text.whole, text.alignment, laid->lines);
        }
    }
    recent.hash = hash;
    recent.key.text.assign(utf8);
    recent.key.font = text.font;
    recent.key.width = width;
    recent.key.whole = text.whole;
    recent.key.alignment = text.alignment;
    recent.laid = laid;
    return laid;
}

// The way back from Units: 1200 device units at 600 dpi are 1200 * 25.4 / 600 = 50.8 millimetres.
double Job::State::NaturalWidth(const LaidText& laid) {
    double widest = 0;
    for (const LaidText::Line& line : laid.lines) {
        widest = std::max(widest, line.naturalWidth);
    }
    return widest * kMillimetresPerInch / Dpi();
}

void Job::State::DrawObject(const LayoutObject& object, double left, double top) {
    PainterSurface surface(canvas, Dpi());
    DrawRecord record{.name = Utf8ToAnsi(object.name),
                      .surface = &surface,
                      .left = left + Units(object.x),
                      .top = top,
                      .right = left + Units(object.x + object.width)};
    // The record and its surface live on this stack frame, so the program has to draw while it
    // handles the message and must keep neither pointer.
    Send(Message::DrawObject, {.draw = &record});
}

void Job::State::DrawPagePart() {
    const double left = Units(layout->left);
    const double top = Units(layout->top);
    // Turned round for the whole page part, including what the program is asked while its objects
    // are drawn, and set back afterwards because the table's conditions and cells read the same
    // flag.
    preferFields = false;
    for (const LayoutText& text : layout->pageTexts) {
        canvas.Draw({.text = LayOut(text), .at = {left + Units(text.x), top + Units(text.y)}});
    }
    for (const LayoutObject& object : layout->pageObjects) {
        DrawObject(object, left, top + Units(object.y));
    }
    preferFields = true;
    pageUsed = true;
}

void Job::State::LayOutTableLine() {
    // Into the lines of the table line before, which keep their buffers.
    std::vector<LaidLine>& lines = pending;
    for (std::size_t index = 0; index < layout->lines.size(); ++index) {
        const LayoutLine& line = layout->lines[index];
        if (line.condition && !LineHolds(*line.condition, index)) {
            continue;
        }
        LaidLine laid{.spacing = Units(line.spacing), .objects = line.objects};
        laid.cells.reserve(line.cells.size());
        // How far a whole cell reaches beyond its width, by the end of its cell.
        std::vector<std::pair<double, double>> overflows;
        for (const LayoutText& cell : line.cells) {
            double x = cell.x;
            // A whole cell that outgrew its width pushes the cells beginning at or after its end.
            // If a cell at 0 of width 20 needs 26, the entry is (20, 6); a next cell at 25 of
            // width 30 then starts at 31 and is 24 wide. Of several overflows the largest counts,
            // as they are not added up.
            for (const auto& [end, overflow] : overflows) {
                if (cell.x >= end) {
                    x = std::max(x, cell.x + overflow);
                }
            }
            // The cell keeps its right edge and at least a fifth of its width.
            const double width = std::max(cell.width - (x - cell.x), cell.width / 5);
            std::shared_ptr<LaidText> cellLayout = LayOut(cell, width);
            if (cell.whole) {
                const double natural = NaturalWidth(*cellLayout);
                if (natural > width) {
                    cellLayout = LayOut(cell, natural);
                    // The cell's own shift is part of what it passes on: moved by 6 and 4 wider
                    // than its width, it pushes its followers by 10.
                    overflows.emplace_back(cell.x + cell.width, x - cell.x + natural - cell.width);
                }
            }
            laid.cells.push_back({.text = std::move(cellLayout), .x = Units(x)});
        }
        lines.push_back(std::move(laid));
    }
}

double Job::State::DrawLine(LaidLine& line, double room, bool force) {
    const double left = Units(layout->left);
    double top = cursor;
    // Spacing and objects come once, with the first part of the line. A rest on a later page
    // starts directly at the cursor, with its texts alone.
    if (!line.started) {
        top += line.spacing;
        room -= line.spacing;
        for (const LayoutObject& object : line.objects) {
            DrawObject(object, left, top);
        }
        line.started = true;
    }
    double used = 0;
    for (LaidCell& cell : line.cells) {
        const std::vector<LaidText::Line>& lines = cell.text->lines;
        // The y of the first line still to print is taken off everything below, so a rest whose
        // next line lies at y 200 starts at the top of the room instead of 200 units down.
        const double origin =
            cell.next < static_cast<int>(lines.size()) ? lines[static_cast<std::size_t>(cell.next)].y : 0;
        while (cell.next < static_cast<int>(lines.size())) {
            const LaidText::Line& text = lines[static_cast<std::size_t>(cell.next)];
            const double bottom = text.y + text.height - origin;
            // With `force` only the first line of this call may go beyond the room; the others
            // must fit. That keeps a text line taller than a page from being put off for ever.
            if (bottom > room && !(force && text.y == origin)) {
                break;
            }
            canvas.Draw({.text = cell.text, .line = cell.next, .at = {left + cell.x, top - origin}});
            used = std::max(used, bottom);
            ++cell.next;
        }
    }
    // The cells advance independently, and the tallest part printed decides how far the cursor
    // moves, with the spacing included when it was used here.
    return top + used - cursor;
}

int Job::State::PrintPending() {
    const bool fresh = !tableUsed;
    if (!fresh) {
        // All pending lines are weighed together. With 300 units left and 4000 on a whole page, a
        // height of 500 waits for the next page, while 5000 is begun here. Nothing is drawn before
        // returning, and `pending` keeps the layout for the next call.
        double height = 0;
        for (const LaidLine& line : pending) {
            height += line.RemainingHeight();
        }
        // A line that fits on a page of its own goes there whole; a longer one begins at once.
        if (height > TableBottom() - cursor && height <= TableBottom() - TableTop()) {
            pageNeeded = true;
            return Result::PageFull;
        }
    }
    bool progressed = false;
    for (LaidLine& line : pending) {
        const double room = TableBottom() - cursor;
        const double height = line.RemainingHeight();
        if (height <= room) {
            cursor += DrawLine(line, room, false);
            progressed = true;
            continue;
        }
        // Forced only when the page has no table line yet and this call has printed none either:
        // then a new page would offer no more room.
        cursor += DrawLine(line, room, fresh && !progressed);
        tableUsed = pageUsed = true;
        // Lines finished earlier in this loop leave here as well. A line not started stays even if
        // its height is 0, since its objects are still to be drawn.
        std::erase_if(pending, [](const LaidLine& done) { return done.started && done.RemainingHeight() == 0; });
        if (pending.empty()) {
            // One text line taller than the room was all there was of it: the line is printed, and offering it
            // again would print it again, on page after page.
            pageFull = true;
            return 0;
        }
        pageNeeded = true;
        return Result::PageFull;
    }
    pending.clear();
    tableUsed = pageUsed = true;
    return 0;
}

int Job::State::PrintTableLine() {
    if (!printing) {
        return Result::Failed;
    }
    if (!layout->hasTable) {
        return Result::TableMissing;
    }
    if (!pageBegun || pageNeeded) {
        // The program did not begin a page where one was due: so that no line is refused twice, the engine does.
        if (const int result = BeginPage(); result != 0) {
            return result;
        }
        DrawPagePart();
    }
    // A rest in `pending` is continued as it was laid out, without reading values or conditions
    // again. Only an empty `pending` takes up a new table line.
    if (pending.empty()) {
        if (pageFull) {
            pageNeeded = true;
            return Result::PageFull;
        }
        LayOutTableLine();
        // No condition held, so there is nothing to print, which counts as success and leaves the
        // cursor alone.
        if (pending.empty()) {
            return 0;
        }
    }
    return PrintPending();
}

}  // namespace report
