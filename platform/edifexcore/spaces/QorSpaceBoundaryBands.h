// QorSpaceBoundaryBands.h - a region of a boundary taken clear of its edges'
// bands: where a space fits in the room. Private to the library's space
// boundaries.
#pragma once
#include <memory>
#include <vector>

class QorGeProfile;

/// The region without the bands that reach into it, then kept `distance`
/// off what is left (0 keeps it as it is); an empty profile when nothing is
/// left.
std::unique_ptr<QorGeProfile>
qorRegionClearOfBands(const QorGeProfile& region,
                      const std::vector<std::unique_ptr<QorGeProfile>>& bands, double distance);
