// The library's own texts: the captions of its message boxes.
#pragma once

#include "base/texts/common_texts.h"
