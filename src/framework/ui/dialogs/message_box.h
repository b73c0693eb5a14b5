// A message with emphasis and links.
#pragma once

#include <QIcon>

#include "framework/ui/dialogs/dialog.h"

// The text knows <b>, <i>, <u>, <hr>, <font size="" color="" face=""> and <a href="">; lines end at "\n". Anything
// else is shown as it stands.
class CVunMessageBox : public CVunDialog {
public:
    // An empty caption is the application's name.
    CVunMessageBox(std::string_view markup, std::string_view caption, const QIcon& icon = {},
                   const QIcon& secondIcon = {});
    CVunMessageBox(std::string_view markup, std::string_view caption, MessageIcon icon);
};

// Returns the number of replacements.
int StrReplaceAll(chain& text, std::string_view what, std::string_view with);
