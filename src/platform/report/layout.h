// The text layout of a report, as its project file (UTF-8) describes it. Lengths are millimetres.
//
//     Seite A4                         # or A3, each may be followed by "quer"
//     Rand 20 12 12 15                 # left, top, right, bottom
//     Schrift Text "DejaVu Sans" 8.5   # a name of the layout's own, the family and the size in points
//     Schrift Fett "DejaVu Sans" 8.5 fett
//     Variable @Hook = "Set" + T + "A" + T + "1"
//     Seitenteil                       # what each page shows, cut to the page
//       Text 0 0 120 Fett = Projekt.Name
//       Text 120 0 55 Text rechts = "Seite " + Seitennummer
//       Objekt 0 6 175 Linie.EinfachDicke03
//     Ende
//     Tabelle 10 250                   # top and height of the table, below the top margin
//       Zeile wenn Ausgabe.Position    # the layouts of one table line whose condition holds
//         Abstand 1.5
//         Zelle 0 20 Fett = Position.Ordnungszahl
//         Zelle 22 90 Text = Position.Kurztext + Wenn(Position.Langtext = "", "", "\n" + Position.Langtext)
//       Ende
//       Zeile wenn Ausgabe.Gruppe
//         Zelle 0 20 Fett ganz = Gruppe.Ordnungszahl   # never broken: what stands right of it moves right
//         Zelle 22 90 Text = Gruppe.Bezeichnung
//       Ende
//     Ende
//
// An expression joins texts with "+", compares with "=" and "<>", and knows "und", "oder", "nicht", the functions
// Wenn(condition, then, else) and Programm(request), which asks the program. A text is true unless it is empty or "0".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace report {

struct ExpressionNode {
    enum class Kind { Literal, Name, Join, Equal, NotEqual, And, Or, Not, If, Program };

    Kind kind = Kind::Literal;
    std::string text;  // of a literal, or the name
    std::vector<ExpressionNode> operands;
    int slot = -1;  // of a name: a number that a context may give it, to find its value again without the name
};

// What an expression reads and calls.
class ExpressionContext {
public:
    virtual ~ExpressionContext() = default;
    // Empty for a name that nobody defined.
    // Of a node of a name.
    virtual std::string Value(const ExpressionNode& name) = 0;
    virtual std::string CallProgram(std::string_view request) = 0;
    // As IsTrue(Value(name)) and Value(name) == literal say, for a context that can tell without making the text.
    virtual bool ValueIsTrue(const ExpressionNode& name);
    virtual bool ValueEquals(const ExpressionNode& name, std::string_view literal);
    // As `text = Value(name)`, for a context that can keep the text's buffer.
    virtual void AssignValue(const ExpressionNode& name, std::string& text);
};

std::string Evaluate(const ExpressionNode& node, ExpressionContext& context);
// As `text = Evaluate(node, context)`, keeping the buffer of `text` where the expression leaves it.
void EvaluateInto(const ExpressionNode& node, ExpressionContext& context, std::string& text);
bool IsTrue(std::string_view value);
// IsTrue(Evaluate(node, context)), without the texts where only their truth or their likeness to a literal counts.
bool Holds(const ExpressionNode& node, ExpressionContext& context);
// Every name and every call of the program, in their order.
void CollectNames(const ExpressionNode& node, std::vector<std::string>& names);
void CollectProgramCalls(const ExpressionNode& node, std::vector<const ExpressionNode*>& calls);

enum class Alignment { Left, Centre, Right };

struct LayoutFont {
    std::string name;
    std::string family;
    double points = 9;
    bool bold = false;
    bool italic = false;
};

struct LayoutText {
    double x = 0;
    double y = 0;  // in a table line: below the line's top
    double width = 0;
    int font = 0;
    Alignment alignment = Alignment::Left;
    // A table cell whose lines are never broken. When one is wider than the cell, the cells of its line that begin
    // right of it move right by as much, keeping their right edges.
    bool whole = false;
    ExpressionNode value;
    int line = 0;     // of the project file
    int number = -1;  // a number that a context may give the text, to keep what it made of it
};

// Drawn by the program (message 0), as wide as given, at its top.
struct LayoutObject {
    double x = 0;
    double y = 0;
    double width = 0;
    std::string name;
};

struct LayoutLine {
    std::optional<ExpressionNode> condition;
    double spacing = 0;  // above the line
    std::vector<LayoutText> cells;
    std::vector<LayoutObject> objects;
};

struct LayoutVariable {
    std::string name;
    ExpressionNode value;
    int line = 0;
};

struct Layout {
    double pageWidth = 210;
    double pageHeight = 297;
    double left = 20;
    double top = 15;
    double right = 15;
    double bottom = 15;
    std::vector<LayoutFont> fonts;
    std::vector<LayoutVariable> variables;

    bool hasPagePart = false;
    std::vector<LayoutText> pageTexts;
    std::vector<LayoutObject> pageObjects;

    bool hasTable = false;
    double tableTop = 0;
    double tableHeight = 0;
    std::vector<LayoutLine> lines;
};

// Nothing, with the faults as "Zeile n: …" texts, when the text is no layout.
std::optional<Layout> ParseLayout(std::string_view utf8, std::vector<std::string>& faults);

// How deep parentheses and operators may nest, and how many operators one expression may have.
inline constexpr int kMaxExpressionDepth = 64;
inline constexpr int kMaxExpressionOperators = 4096;

}  // namespace report
