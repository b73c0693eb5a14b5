// A small evaluator of arithmetic expressions over doubles: + - * / ** and parentheses.
#pragma once

#include <string>
#include <string_view>

#include "base/chain.h"

class CVunArithmeticalExpr {
public:
    // How deep parentheses and signs may nest before the expression counts as a syntax error.
    static constexpr int kMaxDepth = 200;

    explicit CVunArithmeticalExpr(std::string_view text) : m_text(text) {}
    virtual ~CVunArithmeticalExpr() = default;

    // Parses without computing powers, and takes a division by zero.
    virtual bool Check(chain& text, chain& error);
    virtual bool Evaluate(double& value, chain& error);

protected:
    // Each reads at `position`; true with the characters taken. The base knows no variables.
    virtual bool ReadVariable(std::size_t position, std::size_t& length, double& value);
    virtual bool ReadNumber(std::size_t position, std::size_t& length, double& value);

    const std::string& Text() const { return m_text; }
    bool IsChecking() const { return m_checking; }

private:
    enum class Token {
        End,
        Number,
        Power,
        Open = '(',
        Close = ')',
        Times = '*',
        Plus = '+',
        Minus = '-',
        Divide = '/'
    };
    struct Failure {
        const char* text;
    };

    void NextToken();
    double TopLevel();
    double Sum();
    double Product();
    double Power();
    double Factor();

    std::string m_text;
    std::size_t m_position = 0;
    bool m_checking = false;
    Token m_previous = Token::End;
    Token m_token = Token::End;
    double m_number = 0;
    int m_depth = 0;
};

// ToCNumberText: every "." removed and the first "," made a "."; 1.234,5 becomes 1234.5.
std::string ToCNumberText(std::string_view text);
