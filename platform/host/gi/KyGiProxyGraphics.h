// KyGiProxyGraphics.h - proxy graphics: a display list saved as bytes with
// an entity, so the entity still draws when its class is not loaded.
#pragma once
#include <cstdint>
#include <vector>

#include "KyErrorStatus.h"
#include "KyGiDisplayList.h"

class KyDbDatabase;
class KyGiDrawable;
class KyGiWorldDraw;

/// The list as bytes: "KYPG", a version byte, then clips and primitives,
/// little-endian. Ids are kept as handles; display-coordinate primitives are left out.
std::vector<std::uint8_t> kygiWriteProxyGraphics(const KyGiDisplayList& list);
/// Reads bytes written by `kygiWriteProxyGraphics`; handles become ids of the
/// database (null ids without one). Damaged or truncated data gives
/// eInvalidInput and an empty list; counts are checked against the bytes left
/// before anything is allocated.
Kymo::ErrorStatus kygiReadProxyGraphics(const std::vector<std::uint8_t>& bytes,
                                        const KyDbDatabase* database, KyGiDisplayList& list);
/// Draws saved proxy graphics through a world draw: traits, transforms and
/// clips as saved, relative to the world draw's current model transform.
Kymo::ErrorStatus kygiDrawProxyGraphics(const std::vector<std::uint8_t>& bytes,
                                        KyGiWorldDraw& worldDraw);
/// What the drawable draws for proxy graphics (regeneration type 6), as bytes.
std::vector<std::uint8_t> kygiMakeProxyGraphics(KyGiDrawable& drawable, KyDbDatabase* database);
