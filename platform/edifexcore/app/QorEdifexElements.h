// QorEdifexElements.h - the building elements of the library as run-time
// classes: entities placed like every QorDbGeo, so the host sees them as
// curves; each family fills its own (walls in QorDbWall.h, openings in
// QorDbOpenings.h).
#pragma once
#include "QorDbGeo.h"
#include "QorDbCurtainWallLayout.h"
#include "QorDbSizedGridAssemblies.h"
#include "QorDbSpace.h"
#include "QorDbSlabBase.h"
#include "QorDbStair.h"
#include "QorDbRailing.h"
#include "QorDbWall.h"
#include "QorEdifexClass.h"
#include "QorDbRoof.h"
#include "QorDbOpenings.h"

/// X(NAME, BASE, DXFNAME): QorDbNAME derived from BASE.
#define QOR_EDIFEX_ELEMENTS(X)

#define QOR_EDIFEX_DECLARE_ELEMENT(NAME, BASE, DXFNAME)                                            \
  class QOR_EDIFEX_API QorDb##NAME : public BASE {                                                 \
    QOR_EDIFEX_CLASS_MEMBERS(QorDb##NAME)                                                          \
  };                                                                                               \
  QOR_EDIFEX_API Kymo::ErrorStatus qorOpen##NAME(QorDb##NAME*& element, KyDbObjectId id,           \
                                                 KyDbOpenMode mode, bool openErased = false);
QOR_EDIFEX_ELEMENTS(QOR_EDIFEX_DECLARE_ELEMENT)
#undef QOR_EDIFEX_DECLARE_ELEMENT
