// QorPanelsDemoText.h - the panel test module's texts by number.
#pragma once

#include <string>

/// Text `id` of the test module's string table; empty when it has none.
std::string qorDemoText(unsigned id);
