// The suite's icons: the SVG files in framework/ui/icons, by name without the extension. They are sharp at any scale.
#pragma once

#include <QColor>
#include <QIcon>
#include <string_view>

// What a file paints in "currentColor" takes `color`, or else the desktop's text colour. Null for an unknown name.
// A badge of a letter or two stands in the upper left corner, for icons that differ in little else.
QIcon VunIcon(std::string_view name, const QColor& color = {}, const QString& badge = {});
