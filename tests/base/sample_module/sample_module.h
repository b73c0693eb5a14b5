// The entry point of a module with texts of its own.
#pragma once

#include "base/texts/text_table.h"

chain SampleModuleText(TextId id);
