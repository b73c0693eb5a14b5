// Formatted text on its way into Qt's text document.
#pragma once

#include <QTextDocument>

#include "platform/richtext/document.h"

void FillTextDocument(QTextDocument& target, const richtext::Document& source);
