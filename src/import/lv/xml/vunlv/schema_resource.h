// The schema of the suite's own LV XML format, built into the program from VUNLV.xsd.
#pragma once

#include <string_view>

std::string_view VunLvSchema();
