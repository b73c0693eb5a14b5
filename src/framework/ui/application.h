// Starts Qt the same way for all programs of the suite.
#pragma once

#include <QApplication>
#include <memory>
#include <string_view>

// German standard texts, style, fractional scaling and the window icon. Qt sees none of the program's arguments.
// Qt ends the process when it finds no display: ask os::HasDisplay first.
std::unique_ptr<QApplication> CreateQtApplication(std::string_view name, std::string_view icon = "app");
