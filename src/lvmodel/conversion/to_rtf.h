#pragma once

#include "lvmodel/values/text.h"

// One part of the plain form as an RTF document: a paragraph per line, the fields as bookmarks. Empty for no text.
chain AsciiTextToRtf(const LvText& text, LvTextPart part);
