// Prints a text as the companion programs do: with the margins the user set, the page width taken in full.
#pragma once

#include <QPrinter>
#include <QTextDocument>

// Lines that are too long for the paper are wrapped, and a form feed begins a page.
void PrintTextDocument(QPrinter& printer, const QTextDocument& text);
