// The font of the text view, which the user profile keeps.
#pragma once

#include <QFont>
#include <optional>

class CScanApp;
class QWidget;

QFont ReadTextFont(const CScanApp& app);
// Asks the user and stores the choice; nothing when the dialog is cancelled.
std::optional<QFont> ChooseTextFont(const CScanApp& app, const QFont& current, QWidget* parent);
