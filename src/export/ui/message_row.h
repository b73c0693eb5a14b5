// Shows what the export driver objects to.
#pragma once

#include <QWidget>
#include <string_view>

class CVunLabel;

// A warning sign and a text that wraps. The row is hidden while there is no text.
class MessageRow final : public QWidget {
public:
    MessageRow();

    void SetMessage(std::string_view message);

private:
    CVunLabel* m_text;
};
