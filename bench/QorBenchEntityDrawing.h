// QorBenchEntityDrawing.h - what a benchmark that draws the library's
// objects through the host registers, as the library does when it loads.
#pragma once
#include <string>
#include <vector>

#include "KyGiEntityDraw.h"
#include "QorDbDispPropsMaterial.h"
#include "QorDbEntity.h"
#include "QorDispRepMgr.h"

/// Materials' view in plan and in the model (objects draw with their
/// material's parts), and the host drawing the library's objects through
/// their representations. Once per program, after the classes stand.
inline void qorBenchRegisterEntityDrawing()
{
  static const bool done = [] {
    QorDispRepMgr::registerDispRep(QorDbDispRepMaterial::desc(),
                                   std::vector<std::string>{"Plan", "Model"});
    kygiRegisterEntityDraw(QorDbEntity::desc(), &qorEntityWorldDraw);
    kygiRegisterEntityViewportDraw(QorDbEntity::desc(), &qorEntityViewportDraw);
    return true;
  }();
  (void)done;
}
