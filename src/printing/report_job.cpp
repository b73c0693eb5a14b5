/*
 * Extracts a template into a work site, refuses it when its kind or required version does not fit,
 * and runs an engine job over it. A text number leads through a table of recent slots to a
 * definition that is read once, and from there to the place where the engine keeps the value. Hook
 * commands fill m_variables, which hide engine variables of the same name and feed later
 * expressions. The engine calls back through OnEngineMessage, which works on the job's own state,
 * so the job has to stay in place until its destructor has cut that link.
 */
#include "printing/report_job.h"

#include <array>
#include <cmath>

#include "base/messages.h"
#include "base/number_text.h"
#include "base/system/version.h"
#include "base/tokens.h"
#include "framework/app/app.h"
#include "framework/cpdoc/texts.h"
#include "platform/os/code_page.h"
#include "platform/os/trim.h"
#include "printing/arithmetic.h"
#include "printing/output_formats.h"
#include "printing/print_texts.h"

namespace {

// DrawLineObject reads the look from the name itself: the last two digits are the thickness in
// tenths of a millimetre, the letter after the point tells single from double. A style with
// another beginning would also need its prefix in OnEngineMessage.
constexpr std::string_view kLineStyles[] = {
    "Linie.EinfachDicke01", "Linie.EinfachDicke02", "Linie.EinfachDicke03", "Linie.EinfachDicke04",
    "Linie.EinfachDicke05", "Linie.DoppeltDicke01", "Linie.DoppeltDicke02", "Linie.DoppeltDicke03",
    "Linie.DoppeltDicke04", "Linie.DoppeltDicke05",
};

// Only the first character counts. An empty or unknown one gives Text, so a list text without a
// kind still defines a value.
unsigned KindOfLetter(std::string_view letter) {
    switch (letter.empty() ? ' ' : letter.front()) {
        case 'B': return report::ValueKind::Flag;
        case 'D': return report::ValueKind::Date;
        case 'H': return report::ValueKind::Html;
        case 'N': return report::ValueKind::Number;
        case 'P': return report::ValueKind::Picture;
        case 'R': return report::ValueKind::Rtf;
        default: return report::ValueKind::Text;
    }
}

// First character a letter or "_", then also digits and points.
bool IsVariableName(std::string_view name) {
    // "Preis.2" passes, "2Preis" and the empty name do not. Expression::ReadVariable scans by the
    // same rule; if the two differed, a hook command could store a name that no expression can
    // read.
    if (name.empty() || !(IsAsciiAlpha(name[0]) || name[0] == '_')) {
        return false;
    }
    for (const char c : name.substr(1)) {
        if (!(IsAsciiAlpha(c) || IsDigit(c) || c == '_' || c == '.')) {
            return false;
        }
    }
    return true;
}

std::vector<chain> Tokens(std::string_view text, bool trailingEmpty) {
    std::vector<chain> tokens;
    for (CVunIterTokensOfString token(chain(std::string(text)), '\x01', false, trailingEmpty); token; ++token) {
        tokens.push_back(*token);
    }
    return tokens;
}

// The name of the program that the template was refused by.
chain ProgramName() {
    const CVunApp* app = CVunApp::Current();
    return app != nullptr ? app->GetAppName() : chain("VUN-Kavro");
}

}  // namespace

// The last two decimal digits are minor and patch, everything before them is the major number:
// 1052 gives "10.5.2".
chain FormatVersionNumber(int number) {
    return chain(std::to_string(number / 100) + "." + std::to_string(number % 100 / 10) + "." +
                 std::to_string(number % 10));
}

// Minor and patch have one decimal digit each, so the number orders versions and reads back
// through FormatVersionNumber as long as both stay below 10.
int ProgramVersionNumber() {
    const CVunProductVersion version;
    return static_cast<int>(version.Major() * 100 + version.Minor() * 10 + version.Patch());
}

// Names in an expression stand for the job's variables, whose texts are numbers in German notation.
class CVunLlJob::Expression : public CVunArithmeticalExpr {
public:
    Expression(std::string_view text, const CVunLlJob& job) : CVunArithmeticalExpr(text), m_job(job) {}

protected:
    bool ReadVariable(std::size_t position, std::size_t& length, double& value) override {
        const std::string& text = Text();
        if (position >= text.size() || !(IsAsciiAlpha(text[position]) || text[position] == '_')) {
            return false;
        }
        // Takes the longest run of name characters. A point belongs to the name, so "Preis.2" is
        // looked up as one variable and not as "Preis" followed by a number.
        std::size_t end = position + 1;
        while (end < text.size() &&
               (IsAsciiAlpha(text[end]) || IsDigit(text[end]) || text[end] == '_' || text[end] == '.')) {
            ++end;
        }
        const auto found = m_job.LookupVariable(std::string_view(text).substr(position, end - position));
        if (!found) {
            return false;
        }
        // Variables hold text as it is printed, also the grouped results of CalculateExpression,
        // so the text is brought into C notation before it is converted.
        const std::string number = ToCNumberText(Trimmed(std::string_view(*found)));
        bool trailing = true;
        const double converted = VunStrToDouble(number, &trailing);
        // Empty text does not count as 0, and text with something left over after the number is
        // refused. In both cases length and value stay untouched.
        if (number.empty() || trailing) {
            return false;
        }
        length = end - position;
        value = converted;
        return true;
    }

private:
    const CVunLlJob& m_job;
};

CVunLlJob::CVunLlJob(CVunDruckvorlageFile& file, StorageMode mode, int programVersion)
    : m_file(file), m_programVersion(programVersion) {
    // Open returns true at once for a file that is already open, whatever its mode, so it is
    // closed first to make the requested mode take effect.
    m_file.Close();
    if (!m_file.Open(mode, true) || !m_site.Create() || !m_site.ExtractStorage(*m_file.GetStorage())) {
        // Open was told to show its own message and leaves the file closed when it fails. A file
        // that is open here means that the work site or the extraction failed, which nobody has
        // reported yet.
        if (m_file.IsOpen()) {
            PrintError(CpDocMsg::ReadFailed, {m_file.GetPath().ForDisplay()});
        }
        m_errorState = kNotPrepared;
    }
    if (m_errorState == 0 && !m_file.CheckKind(m_ini)) {
        m_errorState = kNotPrepared;
    }
    // The options come from the work site, hence after the extraction; -1 means that the template
    // asks for no version. A template with 741 is refused by program 7.4.0, whose number is 740,
    // and accepted from 7.4.1 on.
    const int required = ReadRequiredAppVersion(m_ini);
    if (m_errorState == 0 && required != -1 && required > ProgramVersionNumber()) {
        PrintError(PrintMsg::TemplateTooNew,
                   {m_file.GetPath().ForDisplay(), FormatVersionNumber(required), ProgramName()});
        m_errorState = kNotPrepared;
    }
    if (m_errorState == 0) {
        m_file.OnExtracted(m_site);
    }
    // The engine is created for a refused template too. The define methods test only m_engine and
    // would still work, so it is the error state that makes IsOk false.
    m_engine = std::make_unique<report::Job>();
    m_engine->SetNotify(
        [this](int message, report::Notification& notification) { return OnEngineMessage(message, notification); });
    // The default printer is looked up when a print first needs it: an export to a file never does, and the print
    // service is slow to ask and costly to load.
}

CVunLlJob::~CVunLlJob() {
    if (m_engine) {
        // The callback holds this job's address. It is taken out before the engine is destroyed,
        // so that no message from its teardown reaches a job that is going away. The file belongs
        // to the caller and is only closed.
        m_engine->SetNotify({});
        m_engine.reset();
        m_file.Close();
    }
}

CVunLlJob::Definition& CVunLlJob::DefinitionOf(TextId id) {
    // Numbers 512 apart share a slot, such as 7 and 519, so the stored number has to match before
    // the pointer is used.
    auto& [number, recent] = m_recentDefinitions[id.number % m_recentDefinitions.size()];
    if (recent != nullptr && number == id.number) [[likely]] {
        return *recent;
    }
    return ReadDefinition(id);
}

CVunLlJob::Definition& CVunLlJob::ReadDefinition(TextId id) {
    auto& [number, recent] = m_recentDefinitions[id.number % m_recentDefinitions.size()];
    // A page's lines define many values, again and again: each list text is read once.
    const auto [found, added] = m_definitions.try_emplace(id.number);
    // Also runs for a definition that was read earlier but lost its slot to another number. The
    // pointer stays valid while the map grows, because an unordered_map does not move its
    // elements; erasing entries would leave slots dangling.
    number = id.number;
    recent = &found->second;
    if (added) {
        // The name, the sample and the kind, as the list text "name;sample;kind;" gives them; it ends with its
        // separator.
        const std::string_view list = VunResText(id);
        std::array<std::string_view, 3> parts;
        for (std::size_t part = 0, from = 0; part < parts.size() && from < list.size(); ++part) {
            // The last character of the list is its separator, so the search always finds an end.
            // "Preis;9,99;N;" is cut at 5, 10 and 12 into "Preis", "9,99" and "N"; anything after
            // the third part is ignored.
            const std::size_t end = list.find(list.back(), from);
            parts[part] = list.substr(from, end - from);
            from = end + 1;
        }
        found->second = {
            .name = std::string(parts[0]), .sample = std::string(parts[1]), .kind = KindOfLetter(parts[2])};
        if (list.empty()) {
            found->second.name.clear();
        }
    }
    return found->second;
}

bool CVunLlJob::Define(TextId id, const char* contents, bool field) {
    if (!m_engine) {
        return false;
    }
    Definition& definition = DefinitionOf(id);
    if (definition.name.empty()) {
        return false;
    }
    // Null asks for the sample, while "" defines an empty value.
    const std::string_view value = contents != nullptr ? std::string_view(contents) : definition.sample;
    // A page's lines set the same values again and again: each is looked up by its name once.
    if (const unsigned definitions = m_engine->Definitions(); definition.definitions != definitions) {
        // Once the engine's number has changed, the kept pointers may refer to values that are
        // gone. Both are dropped together, since field and variable share the one stored number.
        definition.field = nullptr;
        definition.variable = nullptr;
        definition.definitions = definitions;
    }
    report::Value*& place = field ? definition.field : definition.variable;
    if (place != nullptr) [[likely]] {
        report::Job::Redefine(*place, value, definition.kind);
        return true;
    }
    // A failed definition leaves the place null, so the next call tries again by name.
    place = field ? m_engine->DefineFieldAt(definition.name, value, definition.kind)
                  : m_engine->DefineVariableAt(definition.name, value, definition.kind);
    return place != nullptr;
}

bool CVunLlJob::DefineField(TextId id, const char* contents) {
    return Define(id, contents, true);
}

bool CVunLlJob::DefineVariable(TextId id, const char* contents) {
    return Define(id, contents, false);
}

bool CVunLlJob::DefineFieldList(std::span<const TextId> ids) {
    bool all = true;
    for (const TextId id : ids) {
        // The call stands before "&& all" so that one failure does not keep the remaining fields
        // from being defined.
        all = DefineField(id) && all;
    }
    return all;
}

bool CVunLlJob::DefineVariableList(std::span<const TextId> ids) {
    for (const std::string_view style : kLineStyles) {
        // Whether a line object could be defined does not enter the result, which speaks for the
        // listed numbers only.
        DefineNamedVariable(style, "", report::ValueKind::DrawnObject);
    }
    bool all = true;
    for (const TextId id : ids) {
        all = DefineVariable(id) && all;
    }
    return all;
}

// Goes by name on each call, without the kept places that Define uses. The engine answers 0 for
// success.
bool CVunLlJob::DefineNamedField(std::string_view name, std::string_view contents, unsigned kind) {
    return m_engine && m_engine->DefineField(name, contents, kind) == 0;
}

bool CVunLlJob::DefineNamedVariable(std::string_view name, std::string_view contents, unsigned kind) {
    return m_engine && m_engine->DefineVariable(name, contents, kind) == 0;
}

std::optional<chain> CVunLlJob::GetVariableValue(std::string_view name) const {
    if (!m_engine) {
        return std::nullopt;
    }
    const auto value = m_engine->VariableValue(name);
    return value ? std::optional<chain>(chain(*value)) : std::nullopt;
}

std::optional<chain> CVunLlJob::ReadTemplateVariable(std::string_view name) {
    if (!m_engine) {
        return std::nullopt;
    }
    const auto value = m_engine->TemplateVariable(name);
    return value ? std::optional<chain>(chain(*value)) : std::nullopt;
}

std::optional<chain> CVunLlJob::LookupVariable(std::string_view name) const {
    if (const auto found = m_variables.find(chain(std::string(name))); found != m_variables.end()) {
        return found->second;
    }
    return GetVariableValue(name);
}

void CVunLlJob::ExecuteHookCommands(std::string_view commands) {
    const std::vector<chain> tokens = Tokens(commands, false);
    for (std::size_t i = 0; i < tokens.size();) {
        // Each command checks that all its arguments are there before it reads them. The first
        // incomplete, unknown or failing command ends the run; variables set before it keep their
        // values, and later commands can already use them.
        if (tokens[i] == "CalculateVariable" && i + 3 < tokens.size() && IsVariableName(tokens[i + 1])) {
            const auto value = CalculateExpression(tokens[i + 2], tokens[i + 3]);
            if (!value) {
                return;
            }
            m_variables[tokens[i + 1]] = *value;
            i += 4;
        } else if (tokens[i] == "Set" && i + 2 < tokens.size() && IsVariableName(tokens[i + 1])) {
            m_variables[tokens[i + 1]] = tokens[i + 2];
            i += 3;
        } else {
            return;
        }
    }
}

std::optional<chain> CVunLlJob::CalculateExpression(std::string_view expression, std::string_view decimals) {
    Expression calculation(expression, *this);
    double value = 0;
    chain error;
    if (!calculation.Evaluate(value, error)) {
        return std::nullopt;
    }
    bool trailing = false;
    int places = VunStrToInt(decimals, &trailing);
    // Unusable decimals do not fail the calculation but count as 0 places: "16" gives none, not
    // 15. With "2", 1234.5 becomes "1.234,50".
    if (trailing || places < 0 || places > 15) {
        places = 0;
    }
    return chain(FixedPointText(VunRound(value, places), places, kNumberGrouped | kNumberNational));
}

void CVunLlJob::ChoosePrinter() {
    if (!m_printerChosen) {
        SetPrinterDefaults();
    }
}

void CVunLlJob::SetPrinterDefaults(const std::optional<chain>& printer) {
    if (!m_engine) {
        return;
    }
    // Set before anything is looked up, so that ChoosePrinter neither replaces an explicit choice,
    // the empty name included, nor asks again when there is no default printer.
    m_printerChosen = true;
    if (printer && printer->IsEmpty()) {
        // A file: the pages keep the layout's size.
        m_engine->StorePrinter({});
        return;
    }
    CVunLlPrinterTable& table = CVunLlPrinterTable::Get();
    if (!printer && !table.HasDefault()) {
        return;
    }
    const chain& name = printer ? *printer : table.GetDefaultName();
    // A name that the table does not know is still stored, with default settings.
    const report::PrinterSettings* settings = table.GetSettings(name);
    m_engine->StorePrinter(name, settings != nullptr ? *settings : report::PrinterSettings{});
}

int CVunLlJob::OnEngineMessage(int message, report::Notification& notification) {
    // No exception may pass into the engine that called; the message then counts as answered with
    // 0.
    try {
        switch (message) {
            case report::Message::DrawObject: {
                report::DrawRecord& record = *notification.draw;
                // The owner's objects come first, so one registered under a line style's name
                // replaces the built-in line.
                if (!drawnObjects.empty()) {
                    if (const auto found = drawnObjects.find(chain(record.name)); found != drawnObjects.end()) {
                        return found->second->Draw(record);
                    }
                }
                if (record.name.starts_with("Linie.EinfachDicke") || record.name.starts_with("Linie.DoppeltDicke")) {
                    return DrawLineObject(record);
                }
                return 0;
            }
            case report::Message::Evaluate: OnEvaluate(*notification.evaluation); return 0;
            case report::Message::EngineError: m_engineErrors.emplace_back(std::string(notification.text)); return 0;
            case report::Message::GetMark: {
                report::MarkRecord& mark = *notification.mark;
                // With a saved mark of 3, a record whose b is 5 gets 3 in a and b and the answer
                // 2; one whose b is 3 stays unchanged and gets 1.
                if (m_savedMark >= mark.b) {
                    return 1;
                }
                mark.b = mark.a = m_savedMark;
                mark.c = 0;
                return 2;
            }
            case report::Message::SetMark: {
                report::MarkRecord& mark = *notification.mark;
                m_savedMark = mark.b = mark.a;
                mark.c = 0;
                return 2;
            }
            case report::Message::ProjectSaved:
                if (notification.value == 514) {
                    StampRequiredVersion();
                }
                return 0;
            case report::Message::Description: {
                const auto found = descriptions.find(chain(std::string(notification.text)));
                // The answer is a view into the map's own text, not a copy, so the entry must stay
                // unchanged while the engine reads it.
                notification.answer = found != descriptions.end() ? found->second.View() : std::string_view();
                return 0;
            }
            default: return 0;
        }
    } catch (...) {
        return 0;
    }
}

void CVunLlJob::StampRequiredVersion() {
    CVunIniKeyValue required(TemplateKey::kRequiredAppVersion, m_ini);
    const int number = required.Read();
    // For a job of version 740, a template with 730 or no number gets 740, and one with 750 keeps
    // it. The constructor checks this number when the template is next opened.
    if (number == -1 || number < m_programVersion) {
        required.Write(m_programVersion);
    }
}

int CVunLlJob::DrawLineObject(const report::DrawRecord& record) const {
    int tenths =
        record.name.size() >= 2 ? VunStrToInt(std::string_view(record.name).substr(record.name.size() - 2)) : 0;
    if (tenths < 1 || tenths > 99) {
        tenths = 1;
    }
    // Converts tenths of a millimetre to whole dots, rounding down: "03" at 600 dots per inch is
    // 7.08 and becomes 7.
    const double width = std::trunc(tenths / 10.0 * record.surface->DotsPerInchY() / 25.4);
    record.surface->DrawLine(record.left, record.top, record.right, record.top, width);
    // "Linie." fills positions 0 to 5, so position 6 holds the "D" of "DoppeltDicke". The second
    // line is offset by three widths, 21 dots for a width of 7.
    if (record.name.size() > 6 && record.name[6] == 'D') {
        const double second = record.top + 3 * width;
        record.surface->DrawLine(record.left, second, record.right, second, width);
    }
    return 0;
}
