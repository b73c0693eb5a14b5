/*
 * Turns the text of a report layout, written with German keywords, into a Layout, and evaluates
 * the expressions in it. LayoutParser reads one statement per line through a LineLexer and hands
 * over to ExpressionParser where a value or condition is due; the two parsers share the current
 * token, and all three the list of faults. A fault does not stop the reading, so one run can
 * report several lines, but a Layout is returned only when the list is empty. Holds and Evaluate
 * later walk the finished trees, ask an ExpressionContext for names and program calls, and rely on
 * the operand counts that the parser enforced.
 */
#include "platform/report/layout.h"

#include <charconv>
#include <cstdint>
#include <functional>
#include <map>

namespace report {

namespace {

struct Token {
    enum class Kind { End, Word, Number, String, Symbol };

    // A token made without arguments is the end of the line, which is what Fail uses to stop an
    // expression.
    Kind kind = Kind::End;
    std::string text;
    // Set for a Number only; the text beside it keeps the digits as written.
    double number = 0;
};

// Bytes from 0x80 up count as part of a word, so UTF-8 umlauts need no decoding. The parameter is
// unsigned because a plain char may be negative, and such a byte would then fail the last
// comparison.
bool IsWordByte(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
           c == '@' || c >= 0x80;
}

// The tokens of one line of the project file.
class LineLexer {
public:
    // The text is copied into the lexer and each token copies its part out again, so a token may
    // outlive the lexer that made it.
    LineLexer(std::string_view text, int line, std::vector<std::string>& faults)
        : m_text(text), m_line(line), m_faults(faults) {}

    Token Next() {
        while (m_position < m_text.size() && (m_text[m_position] == ' ' || m_text[m_position] == '\t')) {
            ++m_position;
        }
        Token token;
        // The position stays on the '#', so every further call gives End again. A '#' between
        // quotes never gets here, since ReadString consumes it.
        if (m_position >= m_text.size() || m_text[m_position] == '#') {
            return token;
        }
        const char c = m_text[m_position];
        if (c == '"') {
            token.kind = Token::Kind::String;
            // An unclosed string still comes back as a String token; only the fault tells it
            // apart.
            ReadString(token.text);
        } else if ((c >= '0' && c <= '9') || (c == '-' && m_position + 1 < m_text.size() &&
                                              m_text[m_position + 1] >= '0' && m_text[m_position + 1] <= '9')) {
            // Stepping over the first character here takes the minus sign along, which the loop
            // below would not accept. A minus without a digit right after it becomes a Symbol
            // instead.
            const std::size_t begin = m_position++;
            while (m_position < m_text.size() &&
                   ((m_text[m_position] >= '0' && m_text[m_position] <= '9') || m_text[m_position] == '.')) {
                ++m_position;
            }
            token.kind = Token::Kind::Number;
            token.text = m_text.substr(begin, m_position - begin);
            // The loop above takes any run of digits and points, so the conversion must also use
            // up all of it: for 1.2.3 it stops after 1.2 and the rest makes it a fault. from_chars
            // reads a decimal point whatever the locale.
            const auto [end, error] =
                std::from_chars(token.text.data(), token.text.data() + token.text.size(), token.number);
            if (error != std::errc{} || end != token.text.data() + token.text.size()) {
                Fault("Zahl erwartet: '" + token.text + "'");
            }
        } else if (IsWordByte(static_cast<unsigned char>(c))) {
            // Digits may follow inside a word but not open it, as the number branch comes first:
            // A4 is one word, while 4A is the number 4 and then the word A.
            const std::size_t begin = m_position;
            while (m_position < m_text.size() && IsWordByte(static_cast<unsigned char>(m_text[m_position]))) {
                ++m_position;
            }
            token.kind = Token::Kind::Word;
            token.text = m_text.substr(begin, m_position - begin);
        } else {
            token.kind = Token::Kind::Symbol;
            // Both characters are taken together, since Compare looks for a single symbol of this
            // text.
            if (c == '<' && m_position + 1 < m_text.size() && m_text[m_position + 1] == '>') {
                token.text = "<>";
                m_position += 2;
            } else {
                token.text = std::string(1, c);
                ++m_position;
            }
        }
        return token;
    }

    void Fault(const std::string& text) { m_faults.push_back("Zeile " + std::to_string(m_line) + ": " + text); }
    int Line() const { return m_line; }

private:
    void ReadString(std::string& text) {
        // Steps over the opening quote; the step at the end does the same for the closing one.
        ++m_position;
        while (m_position < m_text.size() && m_text[m_position] != '"') {
            char c = m_text[m_position++];
            // A backslash makes the next character literal, except that n and t stand for a line
            // feed and a tab. This is how a quote gets into a string: a\"b is read as a"b. A
            // backslash that ends the line is kept as it is.
            if (c == '\\' && m_position < m_text.size()) {
                c = m_text[m_position++];
                c = c == 'n' ? '\n' : c == 't' ? '\t' : c;
            }
            text += c;
        }
        if (m_position >= m_text.size()) {
            Fault("Anführungszeichen \" fehlt");
        }
        // Without a closing quote this leaves the position one past the end, which is why Next
        // tests with >= rather than for equality.
        ++m_position;
    }

    std::string m_text;
    std::size_t m_position = 0;
    int m_line;
    std::vector<std::string>& m_faults;
};

bool IsWord(const Token& token, std::string_view word) {
    return token.kind == Token::Kind::Word && token.text == word;
}

bool IsSymbol(const Token& token, std::string_view symbol) {
    return token.kind == Token::Kind::Symbol && token.text == symbol;
}

// A recursive descent over the rest of a line, with a bound on the depth.
class ExpressionParser {
public:
    // The caller has already read the first token of the expression into current. After a success,
    // current is the first token that does not belong to it, and the caller decides whether that
    // may stand there.
    ExpressionParser(LineLexer& lexer, Token& current) : m_lexer(lexer), m_current(current) {}

    std::optional<ExpressionNode> Parse() {
        auto node = Or();
        if (m_failed) {
            return std::nullopt;
        }
        return node;
    }

private:
    using Kind = ExpressionNode::Kind;

    void Advance() { m_current = m_lexer.Next(); }

    // Only the first fault of an expression is reported, as later ones would mostly follow from
    // it. The flag ends the loops of all levels on the way out, and the empty node returned is
    // dropped by Parse.
    ExpressionNode Fail(const std::string& text) {
        if (!m_failed) {
            m_lexer.Fault(text);
        }
        m_failed = true;
        m_current = Token{};
        return {};
    }

    // Counts the nesting open at the moment, not the total: for ((a)) it reaches 3, for a + b only
    // 1. Callers count down again on success alone, because after a failure nothing more is
    // parsed.
    bool Enter() {
        if (++m_depth > kMaxExpressionDepth) {
            Fail("Syntaxfehler: zu tief geschachtelt");
            return false;
        }
        return true;
    }

    ExpressionNode Binary(Kind kind, ExpressionNode left, ExpressionNode right) {
        // A chain of operators makes a tree as deep as it is long, which evaluating it walks down.
        if (++m_operators > kMaxExpressionOperators) {
            return Fail("Ausdruck zu lang");
        }
        ExpressionNode node{.kind = kind};
        node.operands.push_back(std::move(left));
        node.operands.push_back(std::move(right));
        return node;
    }

    ExpressionNode Or() {
        ExpressionNode left = And();
        // The method for each level calls the next tighter one, which sets the precedence: oder,
        // und, nicht, comparison, +, and then single values. Equal operators group to the left, so
        // a oder b oder c becomes Or(Or(a, b), c).
        while (!m_failed && IsWord(m_current, "oder")) {
            Advance();
            left = Binary(Kind::Or, std::move(left), And());
        }
        return left;
    }

    ExpressionNode And() {
        ExpressionNode left = Not();
        while (!m_failed && IsWord(m_current, "und")) {
            Advance();
            left = Binary(Kind::And, std::move(left), Not());
        }
        return left;
    }

    ExpressionNode Not() {
        // As nicht binds more loosely than a comparison, nicht a = b negates the whole comparison.
        // The method calls itself for a repeated nicht, hence the depth check.
        if (!IsWord(m_current, "nicht")) {
            return Compare();
        }
        if (!Enter()) {
            return {};
        }
        Advance();
        ExpressionNode node{.kind = Kind::Not};
        node.operands.push_back(Not());
        --m_depth;
        return node;
    }

    ExpressionNode Compare() {
        ExpressionNode left = Join();
        // An if and not a loop: comparisons do not chain. In a = b = c the second = is left as the
        // current token and is then reported by whoever called the parser.
        if (!m_failed && (IsSymbol(m_current, "=") || IsSymbol(m_current, "<>"))) {
            const Kind kind = m_current.text == "=" ? Kind::Equal : Kind::NotEqual;
            Advance();
            left = Binary(kind, std::move(left), Join());
        }
        return left;
    }

    ExpressionNode Join() {
        ExpressionNode left = Primary();
        while (!m_failed && IsSymbol(m_current, "+")) {
            Advance();
            left = Binary(Kind::Join, std::move(left), Primary());
        }
        return left;
    }

    ExpressionNode Primary() {
        if (m_failed || !Enter()) {
            return {};
        }
        ExpressionNode node;
        if (m_current.kind == Token::Kind::String || m_current.kind == Token::Kind::Number) {
            // A number is kept as its text, so comparing it compares characters: 1 and 1.0 are not
            // equal.
            node.text = m_current.text;
            Advance();
        } else if (IsSymbol(m_current, "(")) {
            Advance();
            // Brackets start again at the loosest level and leave no node of their own.
            node = Or();
            if (!m_failed && !IsSymbol(m_current, ")")) {
                return Fail("Klammer ) fehlt");
            }
            Advance();
        } else if (m_current.kind == Token::Kind::Word) {
            node = {.kind = Kind::Name, .text = m_current.text};
            Advance();
            if (IsSymbol(m_current, "(")) {
                // A word is a name unless a bracket follows it. Call gets a reference to the text
                // of this node, which stays valid because the node is assigned only after Call has
                // returned.
                node = Call(node.text);
            }
        } else {
            return Fail(m_current.kind == Token::Kind::End ? "Ausdruck unvollständig"
                                                           : "Syntaxfehler bei '" + m_current.text + "'");
        }
        --m_depth;
        return node;
    }

    ExpressionNode Call(const std::string& name) {
        // The kind of node and the exact number of arguments for each function. Evaluate and Holds
        // index the operands by these numbers without a check, so a new entry needs matching cases
        // there.
        static const std::map<std::string, std::pair<Kind, std::size_t>, std::less<>> kFunctions{
            {"Wenn", {Kind::If, 3}}, {"Programm", {Kind::Program, 1}}};
        const auto function = kFunctions.find(name);
        if (function == kFunctions.end()) {
            return Fail("unbekannte Funktion '" + name + "'");
        }
        ExpressionNode node{.kind = function->second.first};
        Advance();
        while (!m_failed && !IsSymbol(m_current, ")")) {
            // A comma is due before each argument but the first. After a comma an argument must
            // follow, so Programm(a,) fails at the closing bracket.
            if (!node.operands.empty()) {
                if (!IsSymbol(m_current, ",")) {
                    return Fail("Komma oder Klammer ) erwartet");
                }
                Advance();
            }
            node.operands.push_back(Or());
        }
        if (m_failed) {
            return {};
        }
        Advance();
        // Catches empty brackets as well as wrong counts: Wenn(a, b) has 2 operands where 3 are
        // needed.
        if (node.operands.size() != function->second.second) {
            return Fail(name + " erwartet " + std::to_string(function->second.second) + " Argument(e)");
        }
        return node;
    }

    LineLexer& m_lexer;
    Token& m_current;
    int m_depth = 0;
    int m_operators = 0;
    bool m_failed = false;
};

// The statements, line by line.
class LayoutParser {
public:
    explicit LayoutParser(std::vector<std::string>& faults) : m_faults(faults) {}

    std::optional<Layout> Parse(std::string_view text) {
        int number = 0;
        while (!text.empty()) {
            const std::size_t end = text.find('\n');
            std::string_view line = text.substr(0, end);
            // The last line may lack its line feed. Where the text ends with one, nothing is left
            // after it, so no extra empty line is counted.
            text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
            if (!line.empty() && line.back() == '\r') {
                line.remove_suffix(1);
            }
            Statement(line, ++number);
        }
        if (m_block != Block::None) {
            m_faults.push_back("Zeile " + std::to_string(number) + ": 'Ende' fehlt");
        }
        // Entries that were in the list before the parse count too, so the caller has to start
        // with an empty list to get a layout.
        if (!m_faults.empty()) {
            return std::nullopt;
        }
        // The layout is moved out, so a parser serves for one text only.
        return std::move(m_layout);
    }

private:
    // The block that the next line belongs to. Line exists only inside Table, so a table's last
    // line needs one Ende for itself and another for the table.
    enum class Block { None, PagePart, Table, Line };

    void Statement(std::string_view text, int number) {
        LineLexer lexer(std::string(text), number, m_faults);
        // The lexer lives only as long as this call; the next statement sets the pointer anew
        // before anything reads it.
        m_lexer = &lexer;
        m_current = lexer.Next();
        if (m_current.kind == Token::Kind::End) {
            return;
        }
        if (m_current.kind != Token::Kind::Word) {
            lexer.Fault("Syntaxfehler bei '" + m_current.text + "'");
            return;
        }
        const std::string word = m_current.text;
        Advance();
        // Remembered so that leftover tokens are reported only for a statement that was otherwise
        // read without a fault. One that broke off half way leaves its rest unread, and a second
        // message would add nothing.
        const std::size_t faults = m_faults.size();
        if (!Dispatch(word)) {
            lexer.Fault("unbekanntes Wort '" + word + "'");
            return;
        }
        if (m_faults.size() == faults && m_current.kind != Token::Kind::End) {
            lexer.Fault("überzählig: '" + m_current.text + "'");
        }
    }

    bool Dispatch(const std::string& word) {
        // Ende is handled before the block is looked at, since it closes whichever block is open.
        if (word == "Ende") {
            End();
            return true;
        }
        switch (m_block) {
            case Block::None: return TopLevel(word);
            case Block::PagePart: return PagePart(word);
            case Block::Table: return Table(word);
            case Block::Line: return Line(word);
        }
        return false;
    }

    bool TopLevel(const std::string& word) {
        if (word == "Seite") {
            PageSize();
        } else if (word == "Rand") {
            // Each call takes the next token, so the order of these statements is the order in the
            // file: left, top, right, bottom.
            m_layout.left = Number();
            m_layout.top = Number();
            m_layout.right = Number();
            m_layout.bottom = Number();
        } else if (word == "Schrift") {
            Font();
        } else if (word == "Variable") {
            LayoutVariable variable{.name = Word(), .line = m_lexer->Line()};
            Expect("=");
            if (auto value = Expression()) {
                variable.value = std::move(*value);
                m_layout.variables.push_back(std::move(variable));
            }
        } else if (word == "Seitenteil") {
            // A second block is reported but still entered, so that its contents and its Ende do
            // not raise faults of their own.
            Once(m_layout.hasPagePart, "Seitenteil");
            m_block = Block::PagePart;
        } else if (word == "Tabelle") {
            Once(m_layout.hasTable, "Tabelle");
            m_layout.tableTop = Number();
            m_layout.tableHeight = Number();
            m_block = Block::Table;
        } else {
            return false;
        }
        return true;
    }

    bool PagePart(const std::string& word) {
        if (word == "Text") {
            LayoutText item;
            item.x = Number();
            item.y = Number();
            TextItem(item);
            m_layout.pageTexts.push_back(std::move(item));
        } else if (word == "Objekt") {
            // Members in a braced list are initialised from left to right, so the calls consume
            // the tokens in the order written here.
            LayoutObject object{.x = Number(), .y = Number(), .width = Number(), .name = Word()};
            m_layout.pageObjects.push_back(std::move(object));
        } else {
            return false;
        }
        return true;
    }

    bool Table(const std::string& word) {
        if (word != "Zeile") {
            return false;
        }
        LayoutLine line;
        // The lower-case wenn of a conditional line is another word than the function Wenn, as
        // words are compared exactly.
        if (IsWord(m_current, "wenn")) {
            Advance();
            line.condition = Expression();
        }
        m_layout.lines.push_back(std::move(line));
        m_block = Block::Line;
        return true;
    }

    bool Line(const std::string& word) {
        // There is a last line whenever this runs, because Table appends one before it switches to
        // this block.
        LayoutLine& line = m_layout.lines.back();
        if (word == "Abstand") {
            line.spacing = Number();
        } else if (word == "Zelle") {
            LayoutText cell;
            cell.x = Number();
            TextItem(cell);
            line.cells.push_back(std::move(cell));
        } else if (word == "Objekt") {
            // An object in a table line has no vertical place in the file; its y is set to 0.
            line.objects.push_back({.x = Number(), .y = 0, .width = Number(), .name = Word()});
        } else {
            return false;
        }
        return true;
    }

    void End() {
        switch (m_block) {
            case Block::None: m_lexer->Fault("'Ende' ohne Anfang"); break;
            case Block::PagePart:
            case Block::Table: m_block = Block::None; break;
            // Closes the line only; the table stays open for the next Zeile.
            case Block::Line: m_block = Block::Table; break;
        }
    }

    // The width, font, alignment and value of a text.
    void TextItem(LayoutText& item) {
        // Reads the part shared by page texts and cells, after the caller has read the place. In
        // Zelle 10 50 klein rechts ganz = Betrag, the cell takes 10 as x, and this method reads
        // width 50, font klein, alignment right and the whole flag, then the value.
        item.line = m_lexer->Line();
        item.width = Number();
        const std::string font = Word();
        item.font = FontIndex(font);
        if (IsWord(m_current, "rechts") || IsWord(m_current, "mitte") || IsWord(m_current, "links")) {
            item.alignment = m_current.text == "rechts"  ? Alignment::Right
                             : m_current.text == "mitte" ? Alignment::Centre
                                                         : Alignment::Left;
            Advance();
        }
        if (IsWord(m_current, "ganz")) {
            item.whole = true;
            Advance();
        }
        Expect("=");
        if (auto value = Expression()) {
            item.value = std::move(*value);
        }
    }

    int FontIndex(const std::string& name) {
        // Looks only at the fonts read so far, so a Schrift line has to stand above the texts that
        // use it. Of two fonts with one name the first is found.
        for (std::size_t i = 0; i < m_layout.fonts.size(); ++i) {
            if (m_layout.fonts[i].name == name) {
                return static_cast<int>(i);
            }
        }
        // An empty name means that Word has already reported a fault. The index 0 returned then is
        // never used, as a fault keeps the layout from being returned.
        if (!name.empty()) {
            m_lexer->Fault("unbekannte Schrift '" + name + "'");
        }
        return 0;
    }

    void PageSize() {
        const std::string size = Word();
        if (size == "A4") {
            m_layout.pageWidth = 210;
            m_layout.pageHeight = 297;
        } else if (size == "A3") {
            m_layout.pageWidth = 297;
            m_layout.pageHeight = 420;
        } else if (!size.empty()) {
            m_lexer->Fault("unbekanntes Seitenformat '" + size + "'");
        }
        // Turns the size just set on its side: A4 becomes 297 wide and 210 high. The word is
        // looked for only after the size.
        if (IsWord(m_current, "quer")) {
            std::swap(m_layout.pageWidth, m_layout.pageHeight);
            Advance();
        }
    }

    void Font() {
        LayoutFont font{.name = Word()};
        if (m_current.kind != Token::Kind::String) {
            m_lexer->Fault("Schriftart in Anführungszeichen erwartet");
            return;
        }
        font.family = m_current.text;
        Advance();
        font.points = Number();
        // A missing number arrives here as 0 and is then reported a second time as too small.
        if (font.points <= 0) {
            m_lexer->Fault("Schriftgröße muss größer als 0 sein");
        }
        // Both words are optional and may come in either order.
        while (IsWord(m_current, "fett") || IsWord(m_current, "kursiv")) {
            (m_current.text == "fett" ? font.bold : font.italic) = true;
            Advance();
        }
        m_layout.fonts.push_back(std::move(font));
    }

    void Once(bool& seen, const char* what) {
        if (seen) {
            m_lexer->Fault(std::string(what) + " doppelt");
        }
        seen = true;
    }

    void Advance() { m_current = m_lexer->Next(); }

    // On a wrong token this reports and returns 0 without moving on, so the token stays for the
    // next reader. Word and Expect keep to the same rule.
    double Number() {
        if (m_current.kind != Token::Kind::Number) {
            m_lexer->Fault("Zahl erwartet");
            return 0;
        }
        const double value = m_current.number;
        Advance();
        return value;
    }

    std::string Word() {
        if (m_current.kind != Token::Kind::Word) {
            m_lexer->Fault("Name erwartet");
            return {};
        }
        std::string word = m_current.text;
        Advance();
        return word;
    }

    void Expect(std::string_view symbol) {
        if (!IsSymbol(m_current, symbol)) {
            m_lexer->Fault(std::string("'") + std::string(symbol) + "' erwartet");
            return;
        }
        Advance();
    }

    // A new parser for each expression, so the depth, the operator count and the failure flag
    // start afresh.
    std::optional<ExpressionNode> Expression() { return ExpressionParser(*m_lexer, m_current).Parse(); }

    std::vector<std::string>& m_faults;
    Layout m_layout;
    Block m_block = Block::None;
    LineLexer* m_lexer = nullptr;
    Token m_current;
};

}  // namespace

bool IsTrue(std::string_view value) {
    // Only the empty text and exactly 0 are false; 00 and 0.0 are true.
    return !value.empty() && value != "0";
}

bool ExpressionContext::ValueIsTrue(const ExpressionNode& name) {
    return IsTrue(Value(name));
}

bool ExpressionContext::ValueEquals(const ExpressionNode& name, std::string_view literal) {
    return Value(name) == literal;
}

void ExpressionContext::AssignValue(const ExpressionNode& name, std::string& text) {
    text = Value(name);
}

// Gives the truth of a node without building the text 1 or 0 for it. Kinds it has no direct way
// for go to Evaluate, which comes back here only for And, Or and Not; those are all settled in the
// switch, so the two cannot call each other endlessly on one node.
bool Holds(const ExpressionNode& node, ExpressionContext& context) {
    using Kind = ExpressionNode::Kind;
    const auto holds = [&](std::size_t i) { return Holds(node.operands[i], context); };
    // A name and a literal, in either order.
    const auto nameEqualsLiteral = [&](bool& equal) {
        // Tries operand 0 as the name and 1 as the literal, then the reverse, so x = "A" and "A" =
        // x both reach ValueEquals.
        for (const auto& [name, literal] : {std::pair<std::size_t, std::size_t>{0, 1}, {1, 0}}) {
            if (node.operands[name].kind == Kind::Name && node.operands[literal].kind == Kind::Literal) {
                equal = context.ValueEquals(node.operands[name], node.operands[literal].text);
                return true;
            }
        }
        return false;
    };
    bool equal = false;
    switch (node.kind) {
        case Kind::Literal: return IsTrue(node.text);
        case Kind::Name: return context.ValueIsTrue(node);
        case Kind::Equal:
        case Kind::NotEqual:
            if (nameEqualsLiteral(equal)) {
                // For <> the right side is false, so the result is true just when the two differ.
                return equal == (node.kind == Kind::Equal);
            }
            break;
        // The right side is evaluated only when the left has not decided the result, so a Programm
        // call there may not be made at all.
        case Kind::And: return holds(0) && holds(1);
        case Kind::Or: return holds(0) || holds(1);
        case Kind::Not: return !holds(0);
        case Kind::If: return holds(0) ? holds(1) : holds(2);
        case Kind::Join:
        case Kind::Program: break;
    }
    return IsTrue(Evaluate(node, context));
}

std::string Evaluate(const ExpressionNode& node, ExpressionContext& context) {
    using Kind = ExpressionNode::Kind;
    const auto operand = [&](std::size_t i) { return Evaluate(node.operands[i], context); };
    const auto flag = [](bool value) { return std::string(value ? "1" : "0"); };
    switch (node.kind) {
        case Kind::Literal: return node.text;
        case Kind::Name: return context.Value(node);
        case Kind::Join: return operand(0) + operand(1);
        case Kind::Equal: return flag(operand(0) == operand(1));
        case Kind::NotEqual: return flag(operand(0) != operand(1));
        case Kind::And:
        case Kind::Or:
        case Kind::Not: return flag(Holds(node, context));
        // Only the chosen branch is evaluated; a Programm call in the other one is not made.
        case Kind::If: return Holds(node.operands[0], context) ? operand(1) : operand(2);
        case Kind::Program: return context.CallProgram(operand(0));
    }
    return {};
}

// Gives the same text as Evaluate but writes it into a string of the caller, so that a literal can
// reuse the memory the string already holds.
void EvaluateInto(const ExpressionNode& node, ExpressionContext& context, std::string& text) {
    using Kind = ExpressionNode::Kind;
    switch (node.kind) {
        case Kind::Literal: text.assign(node.text); return;
        case Kind::Name: context.AssignValue(node, text); return;
        // Operand 0 is the condition, 1 the value if it holds and 2 the other, so the branch can
        // be picked by its index.
        case Kind::If: EvaluateInto(node.operands[Holds(node.operands[0], context) ? 1 : 2], context, text); return;
        default: text = Evaluate(node, context);
    }
}

// Appends to the list without clearing it, and a name used twice is added twice. Both branches of
// a Wenn are searched, whichever would be taken.
void CollectNames(const ExpressionNode& node, std::vector<std::string>& names) {
    if (node.kind == ExpressionNode::Kind::Name) {
        names.push_back(node.text);
    }
    for (const ExpressionNode& operand : node.operands) {
        CollectNames(operand, names);
    }
}

void CollectProgramCalls(const ExpressionNode& node, std::vector<const ExpressionNode*>& calls) {
    if (node.kind == ExpressionNode::Kind::Program) {
        // The pointers lead into the tree itself and hold only while the tree is neither changed
        // nor destroyed. A call comes before the calls nested in its argument.
        calls.push_back(&node);
    }
    for (const ExpressionNode& operand : node.operands) {
        CollectProgramCalls(operand, calls);
    }
}

std::optional<Layout> ParseLayout(std::string_view utf8, std::vector<std::string>& faults) {
    // The three bytes of a UTF-8 byte order mark are word bytes to the lexer and would otherwise
    // become part of the first keyword, which would then be unknown.
    if (utf8.starts_with("\xEF\xBB\xBF")) {
        utf8.remove_prefix(3);
    }
    return LayoutParser(faults).Parse(utf8);
}

}  // namespace report
