// KyDbSolidReader.h - the host's solid reader: a file of bodies in the
// modeller's text form read into new 3d solids that hold the modeller's
// image of each body. The host never reads a body itself: the modeller,
// while loaded, registers what turns its text into images.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "KyDbEntity.h"
#include "KyErrorStatus.h"

/// One body as a 3d solid keeps it: the modeller's image and its box.
struct KyDbSolidImage {
  std::vector<std::uint8_t> bytes;
  KyDbExtents box;
};

/// Turns a whole text of bodies into their images, in order; false when
/// any part of it is damaged (the images are then ignored).
using KyDbSolidTextReader = bool (*)(std::string_view text, std::vector<KyDbSolidImage>& images);
/// The modeller's reader; null when it unloads.
void kydbSetSolidTextReader(KyDbSolidTextReader reader);

/// Appends a new 3d solid (in no drawing) for each body of the file.
/// eCantOpenFile when it can't be read, eNotAvailable without a modeller,
/// eInvalidInput for a damaged file or one without bodies: nothing is
/// appended then.
Kymo::ErrorStatus kydbReadSolids(const std::string& path,
                                 std::vector<std::unique_ptr<KyDbEntity>>& solids);
