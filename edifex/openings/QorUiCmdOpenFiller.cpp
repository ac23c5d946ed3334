// QorUiCmdOpenFiller.cpp - the style queries of doors and windows.
#include "QorUiCmdOpenFiller.h"

#include "EdifexApp.h"
#include "QorDbAccessUtils.h"
#include "QorDbOpenings.h"
#include "QorEdifexStyles.h"
#include "QorOpeningStyles.h"
#include "QorStdSizes.h"
#include "QorStrObjIdList.h"

void QorUiCmdOpenFiller::getStyleNames(const KyRxClass* elementClass, QorStrObjIdList& names)
{
  if (qorRefuseNewerDrawing())
    return;
  if (elementClass == QorDbDoor::desc()) {
    QorDictDoorStyle styles(qorWorkingDatabase());
    if (styles.isValid(false))
      styles.getNameIdList(names);
  } else if (elementClass == QorDbWindow::desc()) {
    QorDictWindowStyle styles(qorWorkingDatabase());
    if (styles.isValid(false))
      styles.getNameIdList(names);
  }
}

void QorUiCmdOpenFiller::getStyleShapeFlags(KyDbObjectId styleId, bool& usesRise, bool& usesLeaf)
{
  if (qorRefuseNewerDrawing())
    return;
  usesRise = usesLeaf = false;
  KyDbOpenGuard<QorDbOpenFillerStyle> style(styleId, KyDbOpenMode::eForRead);
  if (!style) {
    if (!styleId.isNull())
      qorTraceErrorStatus(style.status());
    return;
  }
  usesRise = style->hasRise();
  usesLeaf = style->hasLeaf();
}

void QorUiCmdOpenFiller::getStandardSizes(KyDbObjectId styleId, QorStdSizeCollection& sizes)
{
  if (qorRefuseNewerDrawing())
    return;
  for (int i = sizes.count() - 1; i >= 0; --i)
    sizes.remove(i);
  if (KyDbOpenGuard<QorDbOpenFillerStyle> style(styleId, KyDbOpenMode::eForRead); style)
    sizes.copyFrom(&style->standardSizes());
  bool rise = false, leaf = false;
  getStyleShapeFlags(styleId, rise, leaf);
  for (int i = 0; i < sizes.count(); ++i) {
    QorStdSizeRecord* size = sizes.at(i);
    if (!rise)
      size->setRise(size->height() / 3.0);
    if (!leaf)
      size->setLeaf(size->leaf() / 3.0);
  }
  sizes.sort();
}
