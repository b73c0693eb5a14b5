/*
 * Derives the kind of an execution from its two numbers, checks that kind and numbers agree, and
 * names both classifications in German. Set knows three kinds; the deferred and awarded ones have
 * to be assigned to the field directly.
 */
#include "lvmodel/values/classification.h"

#include "platform/os/code_page.h"

namespace {

std::string_view TextOf(LvAusfArt::Kind kind) {
    using enum LvAusfArt::Kind;
    switch (kind) {
        case Normal: return "Normalausführung"_ansi;
        case Base: return "Grundausführung"_ansi;
        case Alternative: return "Alternativausführung"_ansi;
        case BaseDeferred: return "Grundausführung zurückgestellt"_ansi;
        case AlternativeAwarded: return "Alternativausführung beauftragt"_ansi;
    }
    return {};
}

}  // namespace

// Set(2, 0) gives Base and Set(2, 1) Alternative. Set(0, 5) gives Normal but keeps the 5, which
// IsValid then rejects.
void LvAusfArt::Set(int groupNumber, int alternativeNumber) {
    group = groupNumber;
    number = alternativeNumber;
    if (group == 0) {
        kind = Kind::Normal;
    } else {
        kind = number == 0 ? Kind::Base : Kind::Alternative;
    }
}

bool LvAusfArt::IsValid() const {
    if (IsBase()) {
        return group != 0 && number == 0;
    }
    if (IsAlternative()) {
        return group != 0 && number != 0;
    }
    // A kind outside the enumerators passes here with any numbers, and its text is empty.
    return kind != Kind::Normal || (group == 0 && number == 0);
}

chain LvAusfArt::GetText(bool withNumbers) const {
    chain text = TextOf(kind);
    if (withNumbers) {
        text << ' ' << group << '.' << number;
    }
    return text;
}

chain LvBedarfArt::GetText() const {
    switch (kind) {
        case Kind::Normal: return "Normalposition";
        case Kind::WithoutTotal: return "Bedarfsposition";
        case Kind::WithTotal: return "Bedarfsposition mit GB";
        case Kind::WithoutTotalAwarded: return "Bedarfsposition beauftragt";
        case Kind::WithTotalAwarded: return "Bedarfsposition mit GB beauftragt";
    }
    return {};
}
