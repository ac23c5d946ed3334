// QorCurtainWallStyleLists.cpp - style lists of the working drawing and the
// window-assembly rise test.
#include "QorCurtainWallStyleLists.h"

#include "EdifexApp.h"
#include "QorCurtainWallStyles.h"
#include "QorDbAccessUtils.h"
#include "QorDbCurtainWallLayout.h"
#include "QorDbSizedGridAssemblies.h"
#include "QorEdifexStyles.h"
#include "QorStrObjIdList.h"
#include "QorTextUtils.h"

namespace {

// One body serves the three lists below, which differ only in the dictionary class. A dictionary
// that isn't valid is passed over without a message.
template <class Dict> void fillStyleList(QorStrObjIdList& list)
{
  Dict styles(qorWorkingDatabase());
  if (styles.isValid(false))
    styles.getNameIdList(list);
}

} // namespace

// The descriptors are compared for identity, so a class derived from one of the three gets null
// and not its base's dictionary; callers have to test the result.
std::unique_ptr<QorDict> qorGridElementStyleDict(const KyRxClass* elementClass,
                                                 KyDbDatabase* database)
{
  if (elementClass == QorDbCurtainWallLayout::desc())
    return std::make_unique<QorDictCurtainWallLayoutStyle>(database);
  if (elementClass == QorDbCurtainWallUnit::desc())
    return std::make_unique<QorDictCurtainWallUnitStyle>(database);
  if (elementClass == QorDbWindowAssembly::desc())
    return std::make_unique<QorDictWindowAssemblyStyle>(database);
  return nullptr;
}

void qorGetCurtainWallStyleList(QorStrObjIdList& list)
{
  fillStyleList<QorDictCurtainWallLayoutStyle>(list);
}

void qorGetCurtainWallUnitStyleList(QorStrObjIdList& list)
{
  fillStyleList<QorDictCurtainWallUnitStyle>(list);
}

void qorGetWindowAssemblyStyleList(QorStrObjIdList& list)
{
  fillStyleList<QorDictWindowAssemblyStyle>(list);
}

void qorWindowAssemblyStyleHasRise(KyDbObjectId styleId, bool& hasRise)
{
  if (qorRefuseNewerDrawing())
    return;
  // Written only once the refusal is past, so that the caller's preset survives it, and before the
  // opening, so that an id which can't be opened still leaves a definite answer.
  hasRise = false;
  KyDbOpenGuard<QorDbWindowAssemblyStyle> style(styleId, KyDbOpenMode::eForRead);
  if (!style) {
    qorTraceError(style.status());
    return;
  }
  hasRise = style->shape().hasRise();
}
