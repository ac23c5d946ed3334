// QorJustifyImages.h - the shared image lists of the justification choices:
// one picture per justification code, made once for the process and never
// freed while it runs.
#pragma once
#include "KyWinImage.h"

/// 16 pictures of 16 pixels, codes 0 to 15: three sets of five (three
/// positions along a line, the style's own choice, the mixed value) and the
/// empty choice last.
HIMAGELIST qorJustifyImageList();
/// 12 pictures: the nine positions of a 3 by 3 grid, the style's own choice,
/// the mixed value and the empty choice.
HIMAGELIST qorGridJustifyImageList();
