// The "arrange icons" command of a window with documents: the minimised ones line up along the bottom.
#pragma once

#include <QMdiArea>

void ArrangeMinimizedWindows(QMdiArea& area);
