// Small chores with windows: placing them, and taking dropped files.
#pragma once

#include <QMimeData>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <vector>

// Without a reference: on the parent's window, else on the screen.
void VunWndCenter(QWidget& window, const QWidget* reference = nullptr);
// True when the window had to be moved.
bool VunWndPosLimitToDesktop(QWidget& window);

// The local files among what is dragged.
std::vector<std::filesystem::path> VunDropListGet(const QMimeData& data);

// Lets the window take dropped files whenever `accepts` (if given) agrees. `onDrop` runs after the drag has ended, so
// that it may open dialogs without holding up the file manager.
void VunDropInit(QWidget& window, std::function<void(const std::vector<std::filesystem::path>&)> onDrop,
                 std::function<bool()> accepts = {});
