// QorToolImages.h - the 64 by 64 pictures of palette tools rendered by an
// off-screen viewer into PNG files, the name of a palette image in the
// catalog, and entries with free command ids in a tool's context menu.
#pragma once
#include <string>
#include <vector>

#include "KyDbObjectId.h"
#include "KyWinGdiTypes.h"
#include "KyWinUserTypes.h"
#include "KyWinWideText.h"
#include "KyComBase.h"

class KyDbDatabase;
class KyDbEntity;
class KyDbExtents;
class QorToolBase;

/// The index of the picture encoder of that MIME type, its class id in
/// `clsid`; -1 when there is none.
int qorImageEncoderClsid(const WCHAR* mimeType, CLSID& clsid);
/// The bitmap drawn into a 64 by 64 PNG file, pixels of the key colour
/// (0xRRGGBB) transparent; false for a missing handle or a failed save.
bool qorSaveBitmapAsPng(HBITMAP bitmap, HPALETTE palette, std::uint32_t keyColour,
                        const std::string& fileName);

/// The drawing the tool's picture is drawn in: the style provider's drawing
/// of the held entity; null when it names none.
KyDbDatabase* qorToolStyleDatabase(QorToolBase* tool);
/// Renders the tool's held entity into a new temporary PNG file ("WVD"
/// prefix) that the caller deletes: at 192 pixels and reduced when the
/// class's viewer settings ask for a shaded mode (2 or 3), else at 64.
/// The name is given as soon as the file exists, also when a later step fails.
bool qorCreateToolImageFile(QorToolBase* tool, std::string& fileName);
/// The same for objects of the drawing, always at 64 pixels.
bool qorCreateObjectsImageFile(QorToolBase* tool, const KyDbObjectIdArray& ids,
                               std::string& fileName);
/// "<catalog root>\Palettes\Images\<class display name>_<item id>.png".
bool qorPaletteImageFileName(QorToolBase* tool, std::string& fileName);
/// The entity's world extents grown by a hundredth of their size each way.
bool qorPaddedWorldExtents(KyDbEntity* entity, KyDbExtents& extents);
/// Every blank becomes an underscore; the number replaced.
int qorSpacesToUnderscores(std::string& text);
