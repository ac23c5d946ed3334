// QorGripGraphicsTraits.cpp - traits of grip drag graphics.
#include "QorGripGraphicsTraits.h"

#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "QorAppEditorServices.h"
#include "QorCoreServices.h"
#include "QorLayers.h"
#include "QorStreamKymo.h"

namespace {
// Fills two sets of line traits from the current view and drawing, and pushes one of them on a
// stream for the graphics shown during a drag; each apply needs one matching restore.
constexpr std::uint16_t kDragGraphicsColor = 254;
constexpr int kDragGraphicsLineweight = 5;
} // namespace

void QorGripGraphicsTraits::initFromSettings()
{
  QorAppEditorServices* editor = QorCoreServices::editorServices();
  // With a view 200 high and a linetype scale of 0.5 the result is 10 / 0.5 = 20. A scale of zero
  // or less is not divided by.
  double scale = 0.05 * (editor ? editor->viewSize() : 1.0);
  const KyDbDatabase* database =
      hostApplicationServices() ? hostApplicationServices()->workingDatabase() : nullptr;
  if (database && database->ltscale() > 0.0)
    scale /= database->ltscale();
  for (int which = 0; which < 2; ++which) {
    qorGetGripLinetype(mLinetype[which], which);
    mLinetypeScale[which] = scale;
    mLineweight[which] = kDragGraphicsLineweight;
  }
}

void QorGripGraphicsTraits::apply(QorStreamKymo* stream, int which) const
{
  stream->pushColorIndex(kDragGraphicsColor);
  stream->pushLinetype(linetype(which));
  stream->pushLinetypeScale(linetypeScale(which));
  stream->pushLineWeight(lineweight(which));
}

void qorGripGraphicsRestoreTraits(QorStreamKymo* stream)
{
  // The order mirrors apply; a trait pushed there needs its pop here.
  stream->popLineWeight();
  stream->popLinetypeScale();
  stream->popLinetype();
  stream->popColor();
}
