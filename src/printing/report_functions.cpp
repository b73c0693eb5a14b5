// The functions that a template calls with Programm("Name" + T + argument …).
#include <algorithm>

#include "base/messages.h"
#include "base/number_text.h"
#include "base/tokens.h"
#include "framework/message.h"
#include "platform/os/code_page.h"
#include "platform/os/trim.h"
#include "printing/arithmetic.h"
#include "printing/report_job.h"

namespace {

struct Function {
    std::string_view name;
    std::size_t fewest;
    std::size_t most;
    std::string_view usage;
};

// In the order in which the names are compared.
constexpr Function kFunctions[] = {
    {"MessageBox", 2, 3, "Verwendung: \"MessageBox\"+T+<Meldung>+[T+\"1\"=Abbruch, T+\"0\"=Kein Abbruch]"},
    {"InsertPhantomSpaces", 2, 2, "Verwendung: \"InsertPhantomSpaces\"+T+<String>"},
    {"InsertSoftHyphens", 0, 99, "Verwendung: \"InsertSoftHyphens\"+T+<String>"},
    {"Calculate", 3, 99, "Verwendung: \"Calculate\"+T+<Expression>+T+<Nachkommastellen> "},
    {"GetFormatted", 2, 2, "Verwendung: \"GetFormatted\"+T+<Wert/Variablenname> "},
    {"GetDeformatted", 2, 2, "Verwendung: \"GetDeformatted\"+T+<Wert/Variablenname> "},
    {"Get", 2, 2, "Verwendung: \"Get\"+T+<Variablenname> "},
    {"GetArrayElement", 3, 3, "Verwendung: \"GetArrayElement\"+T+<Arrayname>+T+<Index> "},
};

constexpr std::string_view kError = "[Error]";

bool IsNameCharacter(char c) {
    return IsAsciiAlpha(c) || IsDigit(c) || c == '_' || c == "ä"_ansi[0] || c == "ö"_ansi[0] || c == "ü"_ansi[0] ||
           c == "Ä"_ansi[0] || c == "Ö"_ansi[0] || c == "Ü"_ansi[0] || c == "ß"_ansi[0];
}

chain Trim(const chain& text) {
    return chain(std::string(Trimmed(std::string_view(text))));
}

// A ruling line of characters, for a request that begins with "Linie".
std::string RulingLine(std::string_view request, const std::optional<std::string>& format) {
    const char character = request.size() >= 6 ? request[5] : '-';
    int count = 200;
    if (format && *format != "PRN" && *format != "PRV") {
        count = request.size() >= 7 ? VunStrToInt(request.substr(6)) : 10;
    }
    return count < 1 ? std::string()
                     : std::string(std::min<std::size_t>(static_cast<std::size_t>(count), 16383), character);
}

}  // namespace

chain CVunLlJob::ValueText(std::string_view argument, bool cNumber) const {
    const chain trimmed(std::string(Trimmed(argument)));
    if (trimmed.IsEmpty()) {
        return chain(kError);
    }
    chain value = trimmed;
    if (IsAsciiAlpha(trimmed.Left()) || trimmed.Left() == '_') {
        const auto found = LookupVariable(trimmed);
        if (!found) {
            return chain(kError);
        }
        value = *found;
    }
    return cNumber ? chain(ToCNumberText(value)) : value;
}

void CVunLlJob::OnEvaluate(report::EvaluationRecord& record) {
    record.result.clear();
    record.errorText.clear();
    record.error = false;
    const auto fail = [&](std::string_view text) {
        record.error = true;
        record.errorText = std::string(text.substr(0, report::EvaluationRecord::kErrorLength));
    };

    std::string request = record.request;
    if (!record.evaluate) {
        const auto end = std::ranges::find_if_not(request, IsNameCharacter);
        request.erase(end, request.end());
    }
    std::vector<chain> tokens = [&] {
        std::vector<chain> list;
        for (CVunIterTokensOfString token(chain(request), '\x01', false, true); token; ++token) {
            list.push_back(*token);
        }
        return list;
    }();
    const chain name = tokens.empty() ? chain() : tokens[0];

    const auto function = std::ranges::find(kFunctions, std::string_view(name), &Function::name);
    if (function != std::end(kFunctions)) {
        if (!record.evaluate) {
            if (name == "Get" || name == "GetArrayElement") {
                record.result = kError;
            }
            return;
        }
        if (name == "InsertSoftHyphens") {
            return fail("\"InsertSoftHyphens\" ist nicht verfügbar!"_ansi);
        }
        if (tokens.size() < function->fewest || tokens.size() > function->most) {
            return fail(function->usage);
        }
        if (name == "MessageBox") {
            if (tokens.size() == 3 && tokens[2] != "0" && tokens[2] != "1") {
                return fail("Falscher Argumentwert, möglich sind: \"1\"=Abbruch oder \"0\"=Kein Abbruch"_ansi);
            }
            const bool abort = tokens.size() == 2 || tokens[2] == "1";
            if (!quiet) {
                // A message, not an error: in a logged batch run it is a line of the log, and the run goes on unless
                // the template asks to stop.
                { const CVunMessage message{std::string_view(tokens[1])}; }
                if (abort) {
                    m_errorState = kStopped;
                    m_aborted = true;
                }
            }
        } else if (name == "InsertPhantomSpaces") {
            for (const char c : std::string_view(tokens[1])) {
                record.result += c;
                record.result += '\x02';
            }
        } else if (name == "Calculate") {
            const auto value = CalculateExpression(tokens[1], tokens[2]);
            record.result = value ? std::string(*value) : std::string(kError);
        } else if (name == "GetFormatted" || name == "GetDeformatted") {
            record.result = ValueText(tokens[1], name == "GetDeformatted");
        } else if (name == "Get") {
            const auto found = m_variables.find(Trim(tokens[1]));
            record.result = found != m_variables.end() ? std::string(found->second) : std::string(kError);
        } else if (name == "GetArrayElement") {
            record.result = kError;
            const auto array = arrays.find(Trim(tokens[1]));
            const int index = VunStrToInt(tokens[2]);
            if (array != arrays.end() && index >= 0 && static_cast<std::size_t>(index) < array->second.size()) {
                record.result = array->second[static_cast<std::size_t>(index)];
            }
        }
        record.result = record.result.substr(0, report::EvaluationRecord::kResultLength);
        return;
    }

    if (functionProvider != nullptr && !tokens.empty()) {
        bool error = false;
        chain text;
        if (functionProvider->HandleFunction(record.evaluate, tokens, error, text, *this)) {
            if (record.evaluate) {
                if (error) {
                    fail(text);
                } else {
                    record.result = std::string(text).substr(0, report::EvaluationRecord::kResultLength);
                }
            }
            return;
        }
    }
    const auto format = m_engine ? m_engine->PrintOptionText(report::PrintOption::TextFormat) : std::nullopt;
    if (!AnsiLower(std::string_view(record.request).substr(0, 5)).starts_with("linie")) {
        const std::string shown = tokens.empty() ? record.request : std::string(name);
        return fail("'" + shown + "' kann nicht interpretiert werden!");
    }
    if (record.evaluate) {
        record.result = RulingLine(record.request, format);
    }
}
