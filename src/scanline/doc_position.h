// Positions and rectangles in the grid of lines and columns of a scanned document.
#pragma once

// Whoever knows how many lines the document has. The line behind the last one is valid too: text is appended there.
class ScanLineCounter {
public:
    virtual int GetLineCount() const = 0;

protected:
    ~ScanLineCounter() = default;
};

// A position that stays within its owner's text. Without an owner it is frozen. Setters return the resulting value.
class CScanDocPos {
public:
    explicit CScanDocPos(const ScanLineCounter* owner = nullptr) : m_owner(owner) {}

    int Line() const { return m_line; }
    int Column() const { return m_column; }
    void Get(int& line, int& column) const;

    int SetLine(int line);
    int SetColumn(int column);
    void Set(int column, int line);
    // Returns the former owner, which stays when none is given.
    const ScanLineCounter* SetOwner(const ScanLineCounter* owner);

    int Left(int count = 1) { return SetColumn(m_column - count); }
    int Right(int count = 1) { return SetColumn(m_column + count); }
    int Up(int count = 1) { return SetLine(m_line - count); }
    int Down(int count = 1) { return SetLine(m_line + count); }

private:
    int m_column = 1;
    int m_line = 1;
    const ScanLineCounter* m_owner;
};

// Right and bottom lie just outside.
struct PixelRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// Which part of the document a view shows, and where.
struct ScanViewGeometry {
    PixelRect textArea;
    int charWidth = 1;
    int lineHeight = 1;
    int firstColumn = 1;
    int firstLine = 1;
    int lineCount = 0;  // of the document
};

// The end values lie just outside. A negative bound leaves that side open.
struct CScanDocRect {
    static constexpr int kUnbounded = -1;

    int firstLine = 0;
    int endLine = 0;
    int firstColumn = 0;
    int endColumn = 0;

    void Set(int newFirstColumn, int newFirstLine, int newEndColumn, int newEndLine);
    void Normalize();
    void Clear() { *this = {}; }
    bool IsEmpty() const;
    bool Contains(int column, int line) const;

    bool IsVisible(const ScanViewGeometry& view) const;
    // The left and right edges go to the nearest character boundary.
    void FromPixels(const PixelRect& pixels, const ScanViewGeometry& view);
    // The part within the text area; empty when nothing of it is visible.
    PixelRect ToPixels(const ScanViewGeometry& view) const;

    friend bool operator==(const CScanDocRect&, const CScanDocRect&) = default;
};
