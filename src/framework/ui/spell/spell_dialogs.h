// The options sheet shown before a spell check, and the correction dialog that walks from one unknown word to the
// next.
#pragma once

class CVunSpellSession;
class QWidget;

// True when the check shall start.
bool RunSpellOptionsDialog(CVunSpellSession& session, QWidget* owner);
// True when the check ran to the end.
bool RunSpellCorrectDialog(CVunSpellSession& session, QWidget* owner);
