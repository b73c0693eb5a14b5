#include "workbench/markers/column_markers.h"

#include <algorithm>

#include "base/messages.h"
#include "platform/os/code_page.h"
#include "workbench/application/scan_app.h"
#include "workbench/document/scan_doc.h"
#include "workbench/format/format_entries.h"
#include "workbench/markers/examples.h"
#include "workbench/markers/marker_texts.h"

namespace {

constexpr auto kColumns = CScanRectMarker::Shape::Columns;
// Above quantities and units, below the OZ.
constexpr ScanMarkCode kQuantityCeiling{0x2F00};

void LoadRange(CScanRectMarker& tracker, int first, int last) {
    const bool isSet = first > 0 && first <= last;
    tracker.SetDocRect(isSet ? CScanDocRect{CScanDocRect::kUnbounded, CScanDocRect::kUnbounded, first, last + 1}
                             : CScanDocRect{});
}

void StoreRange(const CScanRectMarker& tracker, std::int32_t& first, std::int32_t& last) {
    first = tracker.GetDocRect().firstColumn;
    last = std::max(tracker.GetDocRect().endColumn - 1, 0);
}

std::int32_t Stored(char separator) {
    return static_cast<unsigned char>(separator);
}

char Shown(char separator) {
    return separator ? separator : '?';
}

bool HasLetterOrDigit(std::string_view text) {
    return std::ranges::any_of(text, IsAnsiAlnum);
}

}  // namespace

// ---- OZ ----

CScanMarkOZ::CScanMarkOZ(ScanView& view) : CScanMarker(view, ScanMarkCode::OZ, kColumns, Drawing::OnceOrInside) {}

chain CScanMarkOZ::GetPrompt() const {
    return Tracker().IsEmpty() ? chain(MarkMsg::MarkOz) : VunResChainArgGet(MarkMsg::OzSeparator, Shown(m_separator));
}

void CScanMarkOZ::LoadFromFormat() {
    m_separator = Form().OzSeparator();
    LoadRange(Tracker(), Form().ozFirst, Form().ozLast);
}

bool CScanMarkOZ::AcceptRect(CScanDocRect& rect) {
    const chain oz = MaskedText(rect, ScanMarkCode::OZ, true);
    if (!HasLetterOrDigit(oz)) {
        return Refuse(MarkMsg::NoOz);
    }
    m_separator = LearnOzSeparator(oz, m_separator);
    return true;
}

void CScanMarkOZ::Commit() {
    ScanFormRecord& form = FormToChange();
    form.ozSeparator = Stored(m_separator);
    StoreRange(Tracker(), form.ozFirst, form.ozLast);
}

// ---- Position text ----

CScanMarkPosText::CScanMarkPosText(ScanView& view)
    : CScanMarker(view, ScanMarkCode::PosText, kColumns, Drawing::Once) {}

chain CScanMarkPosText::GetPrompt() const {
    return Tracker().IsEmpty() ? chain(MarkMsg::MarkText) : chain();
}

void CScanMarkPosText::LoadFromFormat() {
    LoadRange(Tracker(), Form().textFirst, Form().textLast);
}

void CScanMarkPosText::Commit() {
    ScanFormRecord& form = FormToChange();
    StoreRange(Tracker(), form.textFirst, form.textLast);
}

// ---- Prices ----

CScanMarkPreise::CScanMarkPreise(ScanView& view)
    : CScanMarker(view, ScanMarkCode::Preise, kColumns, Drawing::OnceOrInside) {}

chain CScanMarkPreise::GetPrompt() const {
    if (Tracker().IsEmpty()) {
        return MarkMsg::MarkPrices;
    }
    return VunResChainArgGet(MarkMsg::PriceSeparators, Shown(m_notation.decimal), Shown(m_notation.thousands));
}

void CScanMarkPreise::LoadFromFormat() {
    m_notation = NumberNotation::OfPrices(Form());
    m_texts = {};
    LoadRange(Tracker(), Form().priceFirst, Form().priceLast);
}

bool CScanMarkPreise::AcceptRect(CScanDocRect& rect) {
    using enum PriceExample::Fault;
    const PriceExample example = ReadPriceExample(MaskedText(rect, ScanMarkCode::Preise, false));
    switch (example.fault) {
        case NoNumber: return Refuse(MarkMsg::NothingUsable);
        case FirstTextTooLong: Refuse(MarkMsg::PriceTextTooLong); return Refuse(MarkMsg::NothingUsable);
        case TextTooLong: return Refuse(MarkMsg::PriceTextTooLong);
        case TooManyNumbers: return Refuse(MarkMsg::TooManyPrices);
        case None: break;
    }
    m_texts = example.texts;
    // The number with more separators tells them both, also that there is none; a number without any tells nothing.
    if (example.notation.decimal || example.notation.thousands) {
        m_notation = example.notation;
    }
    return true;
}

void CScanMarkPreise::Commit() {
    ScanFormRecord& form = FormToChange();
    form.priceDecimal = Stored(m_notation.decimal);
    form.priceThousands = Stored(m_notation.thousands);
    StoreRange(Tracker(), form.priceFirst, form.priceLast);
    for (const auto which : {ScanFormRecord::kBeforeEp, ScanFormRecord::kAfterEp, ScanFormRecord::kAfterGp}) {
        if (!m_texts[which].IsEmpty()) {
            SetPriceText(form, which, {.text = m_texts[which], .options = form.priceTextFlags[which]});
        }
    }
}

// ---- Quantities and units ----

CScanMarkMenge::CScanMarkMenge(ScanView& view)
    : CScanMarker(view, ScanMarkCode::Einheit, kColumns, Drawing::OnceOrInside, 2) {}

chain CScanMarkMenge::GetPrompt() const {
    if (Tracker(0).IsEmpty() && Tracker(1).IsEmpty()) {
        return MarkMsg::MarkQuantity;
    }
    return VunResChainArgGet(MarkMsg::QuantitySeparators, Shown(m_notation.decimal), Shown(m_notation.thousands));
}

void CScanMarkMenge::LoadFromFormat() {
    const ScanFormRecord& form = Form();
    m_notation = NumberNotation::OfQuantities(form);
    m_quantityIndex = 0;
    LoadRange(Quantity(), form.quantityFirst, form.quantityLast);
    LoadRange(Unit(), form.unitFirst, form.unitLast);
    if (!Reconcile() && !form.QuantityAndUnitTogether()) {
        StoreRanges();
        Document().FlagAllLines(false);
    }
}

bool CScanMarkMenge::Reconcile() {
    if (Quantity().IsEmpty() && !Unit().IsEmpty()) {
        SwapRoles();
    }
    if (Unit().IsEmpty()) {
        return false;
    }
    const ColumnRange quantity = ColumnsOf(Quantity().GetDocRect());
    const ColumnRange unit = ColumnsOf(Unit().GetDocRect());
    if (unit.last < quantity.first || unit.first > quantity.last) {
        return true;
    }
    LoadRange(Quantity(), std::min(quantity.first, unit.first), std::max(quantity.last, unit.last));
    Unit().SetDocRect({});
    return false;
}

void CScanMarkMenge::StoreRanges() {
    ScanFormRecord& form = FormToChange();
    StoreRange(Quantity(), form.quantityFirst, form.quantityLast);
    StoreRange(Unit().IsEmpty() ? Quantity() : Unit(), form.unitFirst, form.unitLast);
}

bool CScanMarkMenge::AcceptRect(CScanDocRect& rect) {
    const chain text = MaskedText(rect, kQuantityCeiling, true);
    if (!HasLetterOrDigit(text)) {
        return Refuse(MarkMsg::NoQuantity);
    }
    const std::optional<NumberNotation> notation = LearnQuantityNotation(text, m_notation);
    m_notation = notation.value_or(m_notation);

    const bool inQuantityRange = Quantity().GetDocRect().Contains(rect.firstColumn, rect.firstLine);
    if (!Quantity().IsEmpty() && inQuantityRange != notation.has_value()) {
        SwapRoles();
    }
    return true;
}

void CScanMarkMenge::Commit() {
    ScanFormRecord& form = FormToChange();
    form.quantityDecimal = Stored(m_notation.decimal);
    form.quantityThousands = Stored(m_notation.thousands);
    Reconcile();
    StoreRanges();
}

void CScanMarkMenge::OnDoubleClickAt(const CScanDocPos& position) {
    const ScanLineRecord& line = Line(position.Line());
    const ColumnRange columns = WordAt(position);
    if (!columns || MarkMatches(line.GetMark(position.Column() - 1), ScanMarkCode::Einheit, ScanMarkMask::Class)) {
        return;
    }
    const chain word = TextOfColumns(line.Text(), columns);
    UnitList& units = Document().App().Units();
    if (units.FindUnit(word, false) == 0 && VunMsgYesNo(MarkMsg::DefineUnit, word) && units.AddUnit(word)) {
        Document().Format().SetChanged(true);
        Document().OnFormatChanged();
    }
    View().SetCaret(columns.last + 1, position.Line());
}
