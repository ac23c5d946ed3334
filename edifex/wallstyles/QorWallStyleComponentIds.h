// QorWallStyleComponentIds.h - ids for new components of a wall style, which
// refuses two components of one id.
#pragma once
#include <cstdint>

class QorDbWallStyle;

/// The smallest id no component of the style has.
std::uint16_t qorFreeWallStyleComponentId(const QorDbWallStyle& style);
