#include "workbench/application/command_line.h"

#include <algorithm>
#include <variant>

#include "platform/os/code_page.h"

namespace {

using Switch = bool CScanCommandLine::*;
using PathValue = std::filesystem::path CScanCommandLine::*;
using TextValue = chain CScanCommandLine::*;

struct Option {
    std::string_view name;
    std::variant<Switch, PathValue, TextValue> field;
};

// A value on its own belongs to the first.
constexpr Option kOptions[] = {
    {"i", &CScanCommandLine::inputFile},
    {"I", &CScanCommandLine::importType},
    {"o", &CScanCommandLine::outputFile},
    {"O", &CScanCommandLine::exportDriver},
    {"F", &CScanCommandLine::format},
    {"log", &CScanCommandLine::logFile},
    {"b", &CScanCommandLine::batch},
    {"VunInitialisierung", &CScanCommandLine::initialisation},
    {"VunStartedFromSetup", &CScanCommandLine::startedFromSetup},
};

const Option* FindOption(std::string_view argument) {
    if (!argument.starts_with('-') && !argument.starts_with('/')) {
        return nullptr;
    }
    const Option* found = std::ranges::find(kOptions, argument.substr(1), &Option::name);
    return found == std::end(kOptions) ? nullptr : found;
}

// Old scripts are written in Windows-1252.
chain ToText(std::string_view argument) {
    return IsValidUtf8(argument) ? chain(Utf8ToAnsi(argument)) : chain(argument);
}

}  // namespace

CScanCommandLine CScanCommandLine::Parse(std::span<const std::string> arguments) {
    CScanCommandLine parsed;
    const Option* pending = nullptr;
    for (const std::string_view argument : arguments) {
        // Behind an option that takes a value, only "-" and the name of an option start another one: "/" begins a
        // path here, and anything else is the value, whatever it looks like.
        const Option* option = FindOption(argument);
        if (pending && option && argument.starts_with('/')) {
            option = nullptr;
        }
        const Option* owner = std::exchange(pending, nullptr);
        if (option) {
            if (const Switch* flag = std::get_if<Switch>(&option->field)) {
                parsed.*(*flag) = true;
            } else {
                pending = option;
            }
            continue;
        }
        if (!owner && argument.starts_with('-')) {
            parsed.unknownOptions.push_back(ToText(argument.substr(1)));
            continue;
        }
        owner = owner ? owner : kOptions;
        if (const PathValue* path = std::get_if<PathValue>(&owner->field)) {
            parsed.*(*path) = argument;
        } else {
            parsed.*std::get<TextValue>(owner->field) = ToText(argument);
        }
    }
    return parsed;
}
