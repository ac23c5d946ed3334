// KyDbDrawingPreview.h - the preview image a drawing keeps in its native
// file: a small picture of its model space, seen from above.
#pragma once
#include "KyErrorStatus.h"

class KyDbDatabase;

/// The pixel size of the previews the host makes.
inline constexpr int kKyDbPreviewWidth = 256;
inline constexpr int kKyDbPreviewHeight = 192;

/// Draws the model space of the drawing into its thumbnail (a PNG). When
/// the picture can't be made the thumbnail stays as it was and the status
/// says why (eNoDatabase without a drawing).
Kymo::ErrorStatus kydbMakeXrefDrawingPreview(KyDbDatabase* database);
