// The values that a job's layout reads, and the layout itself: loading a project file and checking its names.
#include <algorithm>
#include <fstream>
#include <sstream>
#include <utility>

#include "platform/os/code_page.h"
#include "platform/report/engine_state.h"

namespace report {

void ShownText(std::string_view utf8, std::u16string& shown) {
    // The byte count is a safe upper bound, as each character takes at least one byte and gives at
    // most one UTF-16 unit. The loop writes through a bare pointer, and the last resize cuts off
    // the rest: "a\r\nb" has 4 bytes and ends up with 3 units.
    shown.resize(utf8.size());
    char16_t* out = shown.data();
    for (std::size_t position = 0; position < utf8.size();) {
        const auto byte = static_cast<unsigned char>(utf8[position]);
        if (byte >= 0x20 && byte < 0x80) {
            *out++ = byte;
            ++position;
            continue;
        }
        // Control characters are single bytes and pass as they are; anything from 0x80 up is
        // decoded, which moves `position` past the whole sequence.
        const char c = byte < 0x80 ? utf8[position++] : UnicodeToAnsi(DecodeUtf8(utf8, position));
        switch (c) {
            case '\r': break;
            case '\n': *out++ = u'\u2028'; break;  // a line break
            case '\t': *out++ = u' '; break;
            case '\x02': *out++ = u'\u200B'; break;  // a place where the line may break
            default: *out++ = AnsiToUnicode(c);
        }
    }
    shown.resize(static_cast<std::size_t>(out - shown.data()));
}

const Value* Job::State::Find(std::string_view name) const {
    const ValueMap& first = preferFields ? fields : variables;
    const ValueMap& second = preferFields ? variables : fields;
    for (const ValueMap* map : {&first, &second}) {
        if (const auto found = map->find(name); found != map->end()) {
            return &found->second;
        }
    }
    return nullptr;
}

const Value* Job::State::Find(const ExpressionNode& name) {
    if (noting != nullptr) [[unlikely]] {
        // A condition is being decided: what it reads is noted.
        auto* const note = std::exchange(noting, nullptr);
        const report::Value* found = Find(name);
        note->emplace_back(found, found != nullptr ? found->changes : 0);
        noting = note;
        return found;
    }
    // A name that NumberNames did not reach has no slot and is looked up by its text each time.
    if (name.slot < 0 || static_cast<std::size_t>(name.slot) >= nameSlots.size()) {
        return Find(name.text);
    }
    NameSlot& slot = nameSlots[static_cast<std::size_t>(name.slot)];
    // A value keeps its place in its map until the definitions are forgotten; a name that found none finds one
    // only once a value is added.
    if (slot.added != added) {
        const auto find = [&](const ValueMap& map) {
            const auto found = map.find(name.text);
            return found != map.end() ? &found->second : nullptr;
        };
        // Both maps are searched whichever is preferred now, so the slot serves page part and
        // table lines alike, and a change of `preferFields` needs no new lookup.
        slot = {.field = find(fields), .variable = find(variables), .added = added};
    }
    return preferFields ? (slot.field != nullptr ? slot.field : slot.variable)
                        : (slot.variable != nullptr ? slot.variable : slot.field);
}

// Must run once the layout is in its final place, because the memos keep pointers to its nodes.
// The same name gets the same slot wherever it stands: the names A, B, A are numbered 0, 1, 0.
void Job::State::NumberNames() {
    std::unordered_map<std::string_view, int, NameHash, std::equal_to<>> numbers;
    const auto number = [&](auto& self, ExpressionNode& node) -> void {
        if (node.kind == ExpressionNode::Kind::Name) {
            node.slot = numbers.try_emplace(node.text, static_cast<int>(numbers.size())).first->second;
        }
        for (ExpressionNode& operand : node.operands) {
            self(self, operand);
        }
    };
    memos.clear();
    const auto numberText = [&](LayoutText& text) {
        number(number, text.value);
        text.number = static_cast<int>(memos.size());
        // The reference is good only until the next text adds its memo, so the names are collected
        // before this lambda returns.
        TextMemo& memo = memos.emplace_back();
        const auto collect = [&](auto& self, const ExpressionNode& node) -> void {
            if (node.kind == ExpressionNode::Kind::Name) {
                memo.names.push_back(&node);
            }
            memo.asksProgram = memo.asksProgram || node.kind == ExpressionNode::Kind::Program;
            for (const ExpressionNode& operand : node.operands) {
                self(self, operand);
            }
        };
        collect(collect, text.value);
    };
    // Variables get slots for their names but no memo, as they are not texts to be laid out.
    for (LayoutVariable& variable : layout->variables) {
        number(number, variable.value);
    }
    for (LayoutText& text : layout->pageTexts) {
        numberText(text);
    }
    // One memo for each line, even without a condition, so that the line's index finds its memo in
    // LineHolds.
    conditionMemos.assign(layout->lines.size(), {});
    for (std::size_t index = 0; index < layout->lines.size(); ++index) {
        LayoutLine& line = layout->lines[index];
        if (line.condition) {
            number(number, *line.condition);
            const auto asksProgram = [](auto& self, const ExpressionNode& node) -> bool {
                return node.kind == ExpressionNode::Kind::Program ||
                       std::ranges::any_of(node.operands,
                                           [&](const ExpressionNode& operand) { return self(self, operand); });
            };
            conditionMemos[index].asksProgram = asksProgram(asksProgram, *line.condition);
        }
        for (LayoutText& cell : line.cells) {
            numberText(cell);
        }
    }
    // Sized last, when the number of different names is known. Fresh slots carry ~0 as their
    // count, which makes the first Find fill them.
    nameSlots.assign(numbers.size(), {});
}

std::string Job::State::Value(const ExpressionNode& name) {
    const report::Value* value = Find(name);
    return value != nullptr ? AnsiToUtf8(value->contents) : std::string();
}

void Job::State::AssignValue(const ExpressionNode& name, std::string& text) {
    text.clear();
    // An undefined name leaves the text empty, just as Value returns an empty string; the caller's
    // buffer is kept for use again.
    if (const report::Value* value = Find(name); value != nullptr) {
        AppendAnsiAsUtf8(text, value->contents);
    }
}

// A text is empty or "0" in Windows-1252 as it is in UTF-8, and where both are ASCII its bytes are the same.
bool Job::State::ValueIsTrue(const ExpressionNode& name) {
    const report::Value* value = Find(name);
    return value != nullptr && IsTrue(value->contents);
}

bool Job::State::ValueEquals(const ExpressionNode& name, std::string_view literal) {
    const report::Value* value = Find(name);
    // An undefined name equals an empty literal, as an empty value does, and differs from every
    // other.
    if (value == nullptr || value->contents.empty() || literal.empty()) {
        return (value == nullptr || value->contents.empty()) == literal.empty();
    }
    if (IsAscii(literal) && IsAscii(value->contents)) {
        return value->contents == literal;
    }
    // Outside ASCII the bytes differ: "ü" is one byte in the value and two in the literal, so the
    // value is converted before comparing.
    return AnsiToUtf8(value->contents) == literal;
}

std::string Job::State::CallProgram(std::string_view request) {
    EvaluationRecord record{.request = Utf8ToAnsi(request)};
    Send(Message::Evaluate, {.evaluation = &record});
    if (record.error) {
        Fault(record.errorText);
        return {};
    }
    // Cut before the conversion, so the limit counts ANSI characters; the UTF-8 text returned may
    // have more bytes.
    return AnsiToUtf8(record.result.substr(0, EvaluationRecord::kResultLength));
}

bool Job::State::IsDefined(std::string_view name) const {
    // The layout's own variables count by their declaration, whether or not a value has been
    // stored for them yet.
    return fields.contains(name) || variables.contains(name) ||
           std::ranges::any_of(layout->variables, [&](const LayoutVariable& v) { return v.name == name; });
}

int Job::State::Load(const std::filesystem::path& project) {
    std::ifstream file(project, std::ios::binary);
    if (!file) {
        return Result::NoProjectFile;
    }
    std::ostringstream text;
    text << file.rdbuf();
    std::vector<std::string> faults;
    layout = ParseLayout(text.str(), faults);
    if (layout) {
        // Before Check, which evaluates parts of the layout and so looks names up by their slots.
        NumberNames();
        Check(faults);
    }
    // Faults of parsing and of checking are gathered and all reported, and a single one is enough
    // to drop the layout.
    if (!faults.empty()) {
        for (const std::string& fault : faults) {
            Fault(Utf8ToAnsi(fault));
        }
        layout.reset();
        return Result::LayoutFaulty;
    }
    if (!layout->hasPagePart && !layout->hasTable) {
        layout.reset();
        return Result::EmptyLayout;
    }
    return 0;
}

void Job::State::Check(std::vector<std::string>& faults) {
    const auto check = [&](const ExpressionNode& node, int line) {
        std::vector<std::string> names;
        CollectNames(node, names);
        for (const std::string& name : names) {
            if (!IsDefined(name)) {
                faults.push_back("Zeile " + std::to_string(line) + ": unbekannter Name '" + name + "'");
            }
        }
        std::vector<const ExpressionNode*> calls;
        CollectProgramCalls(node, calls);
        for (const ExpressionNode* call : calls) {
            // The argument is evaluated with the values known at loading, and `evaluate` is false
            // to tell the program that this is a check. Only its error is looked at, not a result.
            EvaluationRecord record{.request = Utf8ToAnsi(Evaluate(call->operands[0], *this)), .evaluate = false};
            Send(Message::Evaluate, {.evaluation = &record});
            if (record.error) {
                faults.push_back("Zeile " + std::to_string(line) + ": " + AnsiToUtf8(record.errorText));
            }
        }
    };
    for (const LayoutVariable& variable : layout->variables) {
        check(variable.value, variable.line);
    }
    for (const LayoutText& text : layout->pageTexts) {
        check(text.value, text.line);
    }
    for (const LayoutLine& line : layout->lines) {
        if (line.condition) {
            check(*line.condition, line.cells.empty() ? 0 : line.cells.front().line - 1);
        }
        for (const LayoutText& cell : line.cells) {
            check(cell.value, cell.line);
        }
    }
}

}  // namespace report
