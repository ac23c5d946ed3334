// QorBdgSectionDisplay.h - section and elevation lines drawn as the clip
// volumes they are, in plan and model, and building sections as clip volume
// results; registered for their own classes, since a display set looks its
// representations up by the exact class.
#pragma once
#include "QorDbDispRepClipVol.h"
#include "QorEdifexCore.h"

/// X(NAME, BASE, LINECLASS, DXFNAME): QorDbDispRepNAME drawing LINECLASS as BASE does.
#define QOR_BDG_SECTION_DISP_REPS(X)                                                               \
  X(BdgSectionLinePlan, QorDbDispRepClipVolPlan, QorDbBdgSectionLine,                              \
    "QOR_DISP_REP_BLDG_SECTION_LINE_PLAN")                                                         \
  X(BdgSectionLineModel, QorDbDispRepClipVolModel, QorDbBdgSectionLine,                            \
    "QOR_DISP_REP_BLDG_SECTION_LINE_MODEL")                                                        \
  X(BdgElevLinePlan, QorDbDispRepClipVolPlan, QorDbBdgElevLine,                                    \
    "QOR_DISP_REP_BLDG_ELEVATION_LINE_PLAN")                                                       \
  X(BdgElevLineModel, QorDbDispRepClipVolModel, QorDbBdgElevLine,                                  \
    "QOR_DISP_REP_BLDG_ELEVATION_LINE_MODEL")                                                      \
  X(BdgSection, QorDbDispRepClipVolResult, QorDbBdgSection, "QOR_DISP_REP_BLDG_SECTION")

#define QOR_BDG_SECTION_DECLARE_DISP_REP(NAME, BASE, LINECLASS, DXFNAME)                           \
  class QOR_EDIFEX_API QorDbDispRep##NAME : public BASE {                                          \
  public:                                                                                          \
    KYRX_DECLARE_MEMBERS(QorDbDispRep##NAME)                                                       \
    const KyRxClass* objectClass() const override;                                                 \
  };
QOR_BDG_SECTION_DISP_REPS(QOR_BDG_SECTION_DECLARE_DISP_REP)
#undef QOR_BDG_SECTION_DECLARE_DISP_REP

void qorRegisterBdgSectionDisplay();
void qorUnregisterBdgSectionDisplay();
