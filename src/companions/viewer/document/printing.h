// Prints the viewer's documents.
#pragma once

#include <QPrinter>
#include <QTextDocument>
#include <memory>

// Paper and printer are kept from one print to the next.
class MvPrinting {
public:
    void Setup(QWidget& parent);
    void Preview(const QTextDocument& text, const QString& title, QWidget& parent);
    void Print(const QTextDocument& text, const QString& title, QWidget& parent);

    // Lines that are too long for the paper are wrapped, and a form feed begins a page.
    static void PrintOn(QPrinter& printer, const QTextDocument& text);

private:
    // Made at the first use, since looking for printers takes its time.
    QPrinter& Printer();

    std::unique_ptr<QPrinter> m_printer;
};
