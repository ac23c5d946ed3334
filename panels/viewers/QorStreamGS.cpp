// QorStreamGS.cpp - the graphics-system stream's answers from its drawable's view.
#include "QorStreamGS.h"

#include "KyDbText.h"
#include "KyGsManager.h"
#include "KyRxClass.h"
#include "QorClassInfoRecord.h"
#include "QorGsDrawable.h"
#include "QorPanelsApp.h"

// Answers the host's drawing questions from the render mode of the view that mDrawable points to.
// The mode is read anew through viewMode() at each call, so a change of view mode takes effect
// without the stream being told. Without a drawable or a view the mode is -1, and each caller
// picks its own answer for that.
KYRX_DEFINE_MEMBERS(QorStreamGS, QorStreamKyGi, kQorRxProxyFlags,
                    []() -> KyRxObject* { return new QorStreamGS; })
QOR_CLASS_INFO(QorStreamGS, QorStreamKyGi, gQorPanelsModule, -1, -1);

QorStreamGS::QorStreamGS() = default;

QorStreamGS::QorStreamGS(KyDbDatabase* database, QorGsDrawable* drawable)
    : QorStreamKyGi(database), mDrawable(drawable)
{
}

void QorStreamGS::drawEntity(const KyDbEntity* entity, bool pushProperties)
{
  if (KyDbAttribute::cast(entity) && !isAttributeVisible(entity))
    return;
  QorStreamKyGi::drawEntity(entity, pushProperties);
}

int QorStreamGS::regenType() const
{
  return shadeMode() == kQorDrawShaded ? 4 : 2;
}

int QorStreamGS::viewMode() const
{
  const KyGsView* view = mDrawable ? mDrawable->view() : nullptr;
  return view ? int(view->mode()) : -1;
}

int QorStreamGS::bodyDisplayMode() const
{
  const int mode = viewMode();
  if (mode < 0)
    return 2;
  return mode >= 2 && mode <= 7 ? mode : 1;
}

// Without a view the mode is -1 and the answer is false, although bodyDisplayMode() then answers
// 2.
bool QorStreamGS::usesRenderMaterials() const
{
  const int mode = viewMode();
  return mode >= 0 && mode != kKyGs2DWireframe && mode != kKyGsHiddenLine &&
         mode != kKyGsFlatShaded;
}
