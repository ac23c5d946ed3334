// QorWallAdd.cpp - "QorWallAdd", "-QorWallAdd" and "QorWallAddSelected".
#include "QorWallAdd.h"

#include "EdifexApp.h"
#include "KyGePoint3d.h"
#include "QorDbWall.h"
#include "QorEdifexCoreDatabaseData.h"
#include "QorEdifexStyles.h"
#include "QorLayers.h"
#include "QorUiPrBase.h"
#include "QorUiPrEntity.h"
#include "QorUiPromptWallCreateEx.h"

namespace {

constexpr unsigned kPickWallToCopyText = 3520;

} // namespace

void qorPrepareWallTemplate(QorDbWall& wall, KyDbDatabase* database)
{
  // Meant for the current space: in no drawing, it still names its drawing.
  if (database && wall.ownerId().isNull())
    wall.setOwnerId(database->currentSpaceId());
  wall.setObjectDefaults(database);
  wall.setDatabaseDefaults(database);
  // Styled from the first, as every wall of the drawing is: the standard
  // style until the settings or a tool name another.
  if (database && wall.styleId().isNull())
    if (QorDictWallStyle styles(database); styles.isValid())
      wall.setStyleId(styles.getStandardRecordId());
  wall.setLine(KyGePoint3d::kOrigin, KyGePoint3d(2.0 * wall.baseHeight(), 0.0, 0.0),
               KyGeVector3d::kZAxis);
  qorApplyDefaultLayerKey(&wall);
  if (QorEdifexCoreDatabaseData::graphLineOnBaseline(database))
    wall.setGraphLinePosition(1);
}

void qorWallAddCommand()
{
  QorUiPromptWallCreateEx prompt;
  prompt.runCreate(true, true);
}

void qorWallAddCommandLine()
{
  QorUiPromptWallCreateEx prompt;
  prompt.runCreate(true, false);
}

void qorWallAddSelectedCommand()
{
  QorUiPrEntitySetSingle pick(qorEdifexText(kPickWallToCopyText).c_str());
  pick.addClass(QorDbWall::desc(), 0);
  if (pick.acquire() != kQorPromptValue || pick.objectIds().empty())
    return;
  QorUiPromptWallCreateEx prompt;
  prompt.matchObject(pick.objectIds().front());
  prompt.runCreate(false, true);
}
