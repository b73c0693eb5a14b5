/*
 * Evaluates a text by recursive descent: Sum calls Product, Product calls Power, Power calls
 * Factor, and Factor calls Sum again for a parenthesis. Each level starts with its first token
 * already in m_token and leaves there the first token it could not use. NextToken must therefore
 * run once before TopLevel. Errors travel as a thrown Failure up to Evaluate or Check, which turn
 * it into false and a message.
 */
#include "printing/arithmetic.h"

#include <cmath>

#include "base/number_text.h"
#include "platform/os/code_page.h"

std::string ToCNumberText(std::string_view text) {
    std::string result;
    bool comma = false;
    for (const char c : text) {
        if (c == '.') {
            continue;
        }
        if (c == ',' && !comma) {
            comma = true;
            result += '.';
        } else {
            // Later commas pass through unchanged: 1,2,3 becomes 1.2,3.
            result += c;
        }
    }
    return result;
}

bool CVunArithmeticalExpr::ReadVariable(std::size_t, std::size_t&, double&) {
    return false;
}

// Takes digits with at most one point, which may stand at neither end: 12.5 is read, while .5, 5.
// and 1.2.3 are refused. A sign is not part of the number; Factor applies it.
bool CVunArithmeticalExpr::ReadNumber(std::size_t position, std::size_t& length, double& value) {
    std::size_t end = position;
    int points = 0;
    while (end < m_text.size() && (IsDigit(m_text[end]) || m_text[end] == '.')) {
        points += m_text[end] == '.' ? 1 : 0;
        ++end;
    }
    if (end == position || points > 1 || m_text[position] == '.' || m_text[end - 1] == '.') {
        return false;
    }
    length = end - position;
    value = VunStrToDouble(std::string_view(m_text).substr(position, length));
    return true;
}

void CVunArithmeticalExpr::NextToken() {
    m_previous = m_token;
    while (m_position < m_text.size() && m_text[m_position] == ' ') {
        ++m_position;
    }
    if (m_position >= m_text.size()) {
        m_token = Token::End;
        return;
    }
    const char c = m_text[m_position];
    if (c == '*') {
        // Looks one character ahead so that 2**3 gives one Power token and not two Times.
        const bool power = m_position + 1 < m_text.size() && m_text[m_position + 1] == '*';
        m_position += power ? 2 : 1;
        m_token = power ? Token::Power : Token::Times;
        return;
    }
    if (c == '(' || c == ')' || c == '+' || c == '-' || c == '/') {
        ++m_position;
        // These enumerators have their character as value, which makes the cast valid.
        m_token = static_cast<Token>(c);
        return;
    }
    std::size_t length = 0;
    double value = 0;
    // Variables come before numbers, so an override may claim text that begins with a digit.
    if (ReadVariable(m_position, length, value)) {
        m_position += length;
        m_token = Token::Number;
        m_number = m_checking ? 1 : value;
        return;
    }
    if (ReadNumber(m_position, length, value)) {
        m_position += length;
        m_token = Token::Number;
        m_number = value;
        return;
    }
    ++m_position;
    throw Failure{"Syntaxfehler"};
}

// Sum stops at the first token that cannot continue it, and that token picks the message: "2)" has
// a parenthesis too many, "2 3" lacks an operator.
double CVunArithmeticalExpr::TopLevel() {
    const double value = Sum();
    switch (m_token) {
        case Token::End: return value;
        case Token::Close: throw Failure{"Klammer ) zuviel"};
        case Token::Number:
        case Token::Open: throw Failure{"Rechenzeichen fehlt"};
        default: throw Failure{"Syntaxfehler"};
    }
}

double CVunArithmeticalExpr::Sum() {
    double value = Product();
    while (m_token == Token::Plus || m_token == Token::Minus) {
        // Noted before NextToken overwrites the operator. The loop groups from the left: 10-4-3 is
        // 3.
        const bool plus = m_token == Token::Plus;
        NextToken();
        const double operand = Product();
        value = plus ? value + operand : value - operand;
    }
    return value;
}

double CVunArithmeticalExpr::Product() {
    double value = Power();
    while (m_token == Token::Times || m_token == Token::Divide) {
        const bool times = m_token == Token::Times;
        NextToken();
        const double operand = Power();
        if (times) {
            value *= operand;
        } else if (operand == 0) {
            // While checking, the left operand is kept and parsing goes on, so that syntax errors
            // further right are still found.
            if (!m_checking) {
                throw Failure{"Div. / Null"};
            }
        } else {
            value /= operand;
        }
    }
    return value;
}

// Groups from the left, so 2**3**2 is 64. Signs belong to Factor and bind tighter: -2**2 is 4, and
// 2**-1 works.
double CVunArithmeticalExpr::Power() {
    double value = Factor();
    while (m_token == Token::Power) {
        NextToken();
        const double exponent = Factor();
        if (!m_checking) {
            value = std::pow(value, exponent);
        }
    }
    return value;
}

double CVunArithmeticalExpr::Factor() {
    // Each parenthesis and sign nests one level deeper; without a bound a long text would exhaust the stack.
    struct Depth {
        int& depth;
        explicit Depth(int& counter) : depth(counter) {
            // A number takes a level too: ((1)) needs three. When this throws, the destructor does
            // not run and the count stays one too high, which is why Evaluate and Check reset it.
            if (++depth > kMaxDepth) {
                throw Failure{"Syntaxfehler"};
            }
        }
        ~Depth() { --depth; }
    } depth(m_depth);

    switch (m_token) {
        case Token::Number: {
            // Saved first, because NextToken may put the next number into m_number.
            const double value = m_number;
            NextToken();
            return value;
        }
        case Token::Open: {
            NextToken();
            const double value = Sum();
            if (m_token != Token::Close) {
                throw Failure{m_token == Token::End ? "Klammer ) fehlt" : "Rechenzeichen fehlt"};
            }
            NextToken();
            return value;
        }
        case Token::Plus: NextToken(); return Factor();
        case Token::Minus: NextToken(); return -Factor();
        // Reached when an operand is missing, as at the end of "2+".
        default: throw Failure{"Unvollständig"};
    }
}

// An empty text or one of blanks gives 0 and true. After a failure value is still 0, and error is
// set only then.
bool CVunArithmeticalExpr::Evaluate(double& value, chain& error) {
    value = 0;
    m_position = 0;
    m_depth = 0;
    if (m_text.empty()) {
        return true;
    }
    try {
        NextToken();
        if (m_token != Token::End) {
            value = TopLevel();
        }
        return true;
    } catch (const Failure& failure) {
        error = failure.text;
        return false;
    }
}

bool CVunArithmeticalExpr::Check(chain& text, chain& error) {
    text = chain(m_text);
    m_checking = true;
    m_depth = 0;
    bool ok = true;
    if (!m_text.empty()) {
        try {
            NextToken();
            if (m_token != Token::End) {
                TopLevel();
            }
        } catch (const Failure& failure) {
            error = failure.text;
            ok = false;
        }
    }
    // Reached after success and Failure alike, so a later Evaluate computes with real values
    // again.
    m_checking = false;
    return ok;
}
