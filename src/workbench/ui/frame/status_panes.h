// The panes of the status bar that tell where the caret stands.
#pragma once

class CScanTextView;
class QStatusBar;

// They follow the view from then on.
void AddStatusPanes(QStatusBar& bar, CScanTextView& view);
