// QorTextStyle.h - the graphics text style a drawing's text style record
// gives, for streams and representations that write texts in it.
#pragma once
#include "KyDbObjectId.h"
#include "KyGiData.h"

/// The font, scale and flags of the text style record `record`, at `height`
/// and `oblique`; the plain style with those when it doesn't open as one.
KyGiTextStyle qorTextStyleOf(KyDbObjectId record, double height, double oblique);
