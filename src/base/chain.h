// The suite's string class: Windows-1252 text whose operations forgive positions outside the text.
#pragma once

#include <compare>
#include <concepts>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>

#include "base/number_text.h"

class chain;
class TSubChain;

// chain(THex(255)) is "FF".
struct THex {
    int value;
};

// The number of a text; chain(TIDS(number)) is that text.
struct TIDS {
    template <class T = unsigned>
    requires std::integral<T> || std::is_enum_v<T>
    constexpr TIDS(T value = 0) : number(static_cast<unsigned>(value)) {}  // NOLINT(google-explicit-constructor)
    bool operator==(const TIDS&) const = default;

    unsigned number;
};

// The field that the next text appended to a chain is set in; see cnsetw.
struct ChainField {
    int width = 0;
    char fill = '\0';
    bool left = false;
};

template <class T>
concept TextLike = std::convertible_to<const T&, std::string_view>;

template <class T>
concept WholeNumber = std::integral<T> && !std::same_as<T, char> && !std::same_as<T, bool>;

class chain {
public:
    // NOLINTBEGIN(google-explicit-constructor): all kinds of text convert freely
    chain() = default;
    chain(const char* text) : m_text(text ? text : "") {}
    chain(std::string_view text) : m_text(text) {}
    chain(std::string text) : m_text(std::move(text)) {}
    template <std::same_as<TIDS> Id>
    chain(Id text) : chain(TextOf(text)) {}
    operator std::string_view() const noexcept { return m_text; }
    // NOLINTEND(google-explicit-constructor)

    // At most `count` characters; a NUL ends the text earlier.
    chain(const char* text, int count);
    chain(const char16_t* text, int count);
    explicit chain(char c, int count = 1);
    template <WholeNumber T>
    explicit chain(T number) : m_text(std::to_string(number)) {}
    explicit chain(THex number);
    // Up to 13 significant digits.
    explicit chain(double number);
    // `flags` are NumberFlags.
    chain(double number, int decimals, unsigned flags = kNumberPlain, int width = 0)
        : m_text(FixedPointText(number, decimals, flags, width)) {}

    template <std::same_as<char> Char>
    chain& operator=(Char c) {
        return *this = chain(c);
    }
    void Swap(chain& other) noexcept { m_text.swap(other.m_text); }

    // ---- Access ----

    const char* c_str() const noexcept { return m_text.c_str(); }
    std::string_view View() const noexcept { return m_text; }
    const std::string& Str() const noexcept { return m_text; }
    std::string& Str() noexcept { return m_text; }
    auto begin() const noexcept { return m_text.begin(); }
    auto end() const noexcept { return m_text.end(); }

    int GetLength() const noexcept { return static_cast<int>(m_text.size()); }
    int Len() const noexcept { return GetLength(); }
    bool IsEmpty() const noexcept { return m_text.empty(); }
    bool AllAreDigits() const;

    // NUL outside the text.
    char GetAt(int index) const { return index >= 0 && index < Len() ? m_text[index] : '\0'; }
    char operator[](int index) const { return GetAt(index); }
    char Left() const { return GetAt(0); }
    char Right() const { return GetAt(Len() - 1); }
    void SetAt(int index, char c);

    // ---- Parts and search; positions count from 0 ----

    chain Left(int count) const { return Mid(0, count); }
    chain Right(int count) const;
    chain Mid(int index, int count) const;
    chain Mid(int index) const { return Mid(index, Len()); }

    // A part to assign to: text(2, 3) = "x".
    TSubChain operator()(int index, int count);
    chain operator()(int index, int count) const { return Mid(index, count); }
    // The first placeholder of that number: text.Percent(1) = name fills "%1", if it is there.
    TSubChain Percent(int number);

    // The position of that occurrence (they may overlap), or -1.
    int Find(std::string_view wanted, int occurrence = 1) const;
    int Find(char wanted, int occurrence = 1) const { return Find(std::string_view(&wanted, 1), occurrence); }

    // ---- Appending ----

    chain& Append(std::string_view text) {
        if (s_fieldPending) [[unlikely]] {
            return AppendInField(text);
        }
        m_text += text;
        return *this;
    }
    chain& operator+=(std::string_view text) { return Append(text); }
    template <std::same_as<char> Char>
    chain& operator+=(Char c) {
        return Append({&c, c ? 1U : 0U});
    }

    chain& operator<<(std::string_view text) { return Append(text); }
    chain& operator<<(char c) { return *this += c; }
    template <WholeNumber T>
    chain& operator<<(T number) {
        return Append(chain(number));
    }
    chain& operator<<(double number) { return Append(chain(number)); }
    chain& operator<<(THex number) { return Append(chain(number)); }
    template <std::same_as<TIDS> Id>
    chain& operator<<(Id text) {
        return Append(TextOf(text));
    }
    chain& operator<<(ChainField field);

    // These hold for the next append to any chain, and so belong to the thread of the user interface.
    static void Width(int width);
    static void FillChar(char fill);
    static void LeftAdjust();

    // ---- Editing in place ----

    chain& BlanksCut();    // trailing blanks
    chain& BlanksTrimm();  // leading and trailing blanks
    chain& BlanksRemove() { return CharRemove(' '); }
    chain& CharRemove(char c);
    chain& CharReplace(char from, char to);
    chain& MakeUpper();
    chain& MakeLower();
    chain& CharToOemA();
    chain& OemToCharA();
    chain& Empty() {
        m_text.clear();
        return *this;
    }

    // ---- Numbers: the one at the start of the text, or 0 ----

    int ToInt() const { return VunStrToInt(m_text); }
    std::int32_t ToLong() const { return VunStrToLong(m_text); }
    // Group separators are dropped wherever they stand: in English notation "1,5" is 15.
    double ToDouble(unsigned flags = kNumberPlain) const;

    // ---- Comparison, byte by byte ----

    bool IsEqual(std::string_view other) const { return View() == other; }
    template <TextLike T>
    bool operator==(const T& other) const {
        return IsEqual(other);
    }
    template <TextLike T>
    std::strong_ordering operator<=>(const T& other) const {
        return View() <=> std::string_view(other);
    }

private:
    static std::string_view TextOf(TIDS id);
    chain& AppendInField(std::string_view text);

    static bool s_fieldPending;
    std::string m_text;
};

template <class T>
requires TextLike<T> || std::same_as<T, char> chain operator+(std::same_as<chain> auto left, const T& right) {
    left += right;
    return left;
}

template <class T>
requires(TextLike<T> && !std::same_as<T, chain>) || std::same_as<T, char> chain operator+(
                                                        const T& left, const std::same_as<chain> auto& right) {
    return chain(left) + right;
}

template <class Traits>
std::basic_ostream<char, Traits>& operator<<(std::basic_ostream<char, Traits>& stream,
                                             const std::same_as<chain> auto& text) {
    return stream << text.View();
}

template <>
struct std::hash<chain> : std::hash<std::string_view> {};

// text << cnsetw(6) << cnsetfill('0') << 42 appends "000042".
inline ChainField cnsetw(int width) {
    return {.width = width};
}
inline ChainField cnsetwleft(int width) {
    return {.width = width, .left = true};
}
inline ChainField cnsetfill(char fill) {
    return {.fill = fill};
}

// A part of a chain that can be replaced. A negative count means the characters before the position.
class TSubChain {
public:
    TSubChain(chain& owner, int position, int count) : m_owner(owner), m_position(position), m_count(count) {}

    chain& operator=(std::string_view text);                             // NOLINT(misc-unconventional-assign-operator)
    operator chain() const { return m_owner.Mid(m_position, m_count); }  // NOLINT(google-explicit-constructor)

private:
    chain& m_owner;
    int m_position;
    int m_count;
};

// The runs of characters between separators; there are no empty tokens.
class IterTokensOfChain {
public:
    IterTokensOfChain(chain text, char separator);

    explicit operator bool() const { return m_start < m_text.View().size(); }
    chain operator*() const { return m_text.View().substr(m_start, m_end - m_start); }
    IterTokensOfChain& operator++();

private:
    chain m_text;
    char m_separator;
    std::size_t m_start = 0;
    std::size_t m_end = 0;
};
