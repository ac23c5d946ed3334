// QorBdgSectionDisplay.cpp - the representations of section and elevation
// lines and of building sections, and their registration.
#include "QorBdgSectionDisplay.h"

#include "QorClassInfoRecord.h"
#include "QorDbBdgSection.h"
#include "QorDbBdgSectionLine.h"
#include "QorDispRepMgr.h"
#include "QorEdifexCoreApp.h"

// They file nothing of their own: what they draw is their base's.
#define QOR_BDG_SECTION_DEFINE_DISP_REP(NAME, BASE, LINECLASS, DXFNAME)                            \
  KYRX_DEFINE_MEMBERS_DXF(                                                                         \
      QorDbDispRep##NAME, BASE, 23, 3, 129,                                                        \
      []() -> KyRxObject* { return new QorDbDispRep##NAME; }, DXFNAME, kQorEdifexCoreAppDescription)     \
  QOR_CLASS_INFO(QorDbDispRep##NAME, BASE, gQorEdifexCoreModule, -1, -1);                          \
  const KyRxClass* QorDbDispRep##NAME::objectClass() const                                         \
  {                                                                                                \
    return LINECLASS::desc();                                                                      \
  }
// Each row of the header's list becomes one class's definitions here: BdgElevLinePlan gives
// QorDbDispRepBdgElevLinePlan, based on QorDbDispRepClipVolPlan, whose objectClass() answers
// QorDbBdgElevLine::desc(). The header declares the classes from the same rows, so the two cannot
// drift apart.
QOR_BDG_SECTION_DISP_REPS(QOR_BDG_SECTION_DEFINE_DISP_REP)
#undef QOR_BDG_SECTION_DEFINE_DISP_REP

void qorRegisterBdgSectionDisplay()
{
  // The list's rows carry no view name, so these calls are written by hand: a row added to the
  // list is declared, defined and unregistered by itself, but is registered only once it has a
  // call here.
  QorDispRepMgr::registerDispRep(QorDbDispRepBdgSectionLinePlan::desc(), "Plan");
  QorDispRepMgr::registerDispRep(QorDbDispRepBdgSectionLineModel::desc(), "Model");
  QorDispRepMgr::registerDispRep(QorDbDispRepBdgElevLinePlan::desc(), "Plan");
  QorDispRepMgr::registerDispRep(QorDbDispRepBdgElevLineModel::desc(), "Model");
  // One class serves both views, so it is registered once with two names, where the lines have a
  // class for each.
  QorDispRepMgr::registerDispRep(QorDbDispRepBdgSection::desc(),
                                 std::vector<std::string>{"Plan", "Model"});
}

void qorUnregisterBdgSectionDisplay()
{
// Only NAME is used, but the macro must take all four arguments because the list passes them for
// each row.
#define QOR_BDG_SECTION_UNREGISTER(NAME, BASE, LINECLASS, DXFNAME)                                 \
  QorDispRepMgr::unregisterDispRep(QorDbDispRep##NAME::desc());
  QOR_BDG_SECTION_DISP_REPS(QOR_BDG_SECTION_UNREGISTER)
#undef QOR_BDG_SECTION_UNREGISTER
}
