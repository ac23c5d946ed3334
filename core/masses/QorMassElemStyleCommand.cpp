// QorMassElemStyleCommand.cpp - QorMassElemStyle: styles by name, their plan
// hatch through a display-properties override of the style, and the
// elements that take them.
#include "QorMassElemStyleCommand.h"

#include <memory>
#include <string>

#include "KyEdCommandStack.h"
#include "KyEdInput.h"
#include "KyEdUi.h"
#include "KyErrorStatusWords.h"
#include "KyRxHost.h"
#include "QorCoreServices.h"
#include "QorDbAccessUtils.h"
#include "QorDbDispPropsMass.h"
#include "QorDbDispRepMassElem.h"
#include "QorDbMassElem.h"
#include "QorDbMassElemStyle.h"
#include "QorDispComp.h"
#include "QorDispRepMgr.h"
#include "QorMassElemOpsCommand.h"
#include "QorOverride.h"

namespace {

constexpr const char* kGroup = "QOR_MASSES";

/// The style of the typed name, made from the standard one when the drawing
/// has none; null when cancelled or it can't be made.
KyDbObjectId askStyle()
{
  std::string name;
  if (kyedGetString(1, "\nStyle name: ", name) != kKyEdNormal || name.empty())
    return {};
  QorDictMassElemStyle styles(qorWorkingDatabase());
  KyDbObjectId id;
  if (!styles.isValid())
    return {};
  if (styles.getAt(name.c_str(), id) == Kymo::eOk)
    return id;
  KyDbOpenGuard<QorDbMassElemStyle> standard(styles.getStandardRecordId(), KyDbOpenMode::eForRead);
  const Kymo::ErrorStatus es =
      standard ? styles.cloneRecord(standard.get(), name.c_str(), id) : standard.status();
  if (es != Kymo::eOk) {
    kyutPrintf("\nThe style \"%s\" could not be made: %s.", name.c_str(), kymoErrorStatusWords(es));
    return {};
  }
  kyutPrintf("\nStyle \"%s\" made from the standard style.", name.c_str());
  return id;
}

/// The style's own display properties for the representation, made from
/// the representation's defaults and kept in a new override when it has none.
Kymo::ErrorStatus ownDispProps(QorDbMassElemStyle& style, KyDbObjectId repId, KyDbObjectId& propsId)
{
  for (int i = 0; i < style.overrideCount(); ++i)
    if (const auto* found = QorOverrideDispProps::cast(style.getOverride(i));
        found && found->dispRepId() == repId) {
      propsId = found->dispPropsId();
      return Kymo::eOk;
    }
  KyDbOpenGuard<QorDbDispRep> rep(repId, KyDbOpenMode::eForRead);
  if (!rep)
    return rep.status();
  KyDbOpenGuard<QorDbDispProps> defaults(rep->dispPropsId(), KyDbOpenMode::eForRead);
  if (!defaults)
    return defaults.status();
  std::unique_ptr<KyDbObject> copy(QorDbDispProps::cast(defaults->clone()));
  if (!copy)
    return Kymo::eCopyFailed;
  if (auto es = QorOverride::addToObject(&style, copy, propsId); es != Kymo::eOk)
    return es;
  auto made = std::make_unique<QorOverrideDispProps>();
  made->setDispRepId(repId);
  made->setDispPropsId(propsId);
  return style.addOverride(std::move(made));
}

/// Shows the style's plan hatch with its own pattern, or hides it.
Kymo::ErrorStatus setPlanHatch(KyDbObjectId styleId, bool shown)
{
  const QorCoreServices* services = QorCoreServices::existingInstance();
  QorDispRepMgr* manager = services ? services->dispRepMgr(qorWorkingDatabase()) : nullptr;
  KyDbObjectId repId;
  if (!manager)
    return Kymo::eNoDatabase;
  if (auto es = manager->getDispRepId(QorDbDispRepMassElemSchem::desc(), repId); es != Kymo::eOk)
    return es;
  KyDbObjectId propsId;
  {
    KyDbOpenGuard<QorDbMassElemStyle> style(styleId, KyDbOpenMode::eForWrite);
    if (!style)
      return style.status();
    if (auto es = ownDispProps(*style, repId, propsId); es != Kymo::eOk)
      return es;
  }
  KyDbOpenGuard<QorDbDispPropsMassElem> props(propsId, KyDbOpenMode::eForWrite);
  if (!props)
    return props.status();
  QorDispCompHatch* hatch = props->hatchComponent();
  hatch->setVisible(shown);
  // Shown, it needs no material view to be seen.
  return shown ? hatch->setUseMaterialComponent(false) : Kymo::eOk;
}

/// On, Off, or nothing to change (Enter); false when cancelled.
bool askPlanHatch(KyDbObjectId styleId)
{
  kyedInitGet(0, "On Off");
  std::string keyword;
  const int result = kyedGetKword("\nPlan hatch [On/Off] <unchanged>: ", keyword);
  if (result == kKyEdNone)
    return true;
  if (result != kKyEdNormal)
    return false;
  if (const Kymo::ErrorStatus es = setPlanHatch(styleId, keyword == "On"); es != Kymo::eOk) {
    kyutPrintf("\nThe plan hatch could not be changed: %s.", kymoErrorStatusWords(es));
    return false;
  }
  return true;
}

/// Gives the picked mass elements the style; others are passed over.
void giveStyle(KyDbObjectId styleId)
{
  int given = 0;
  for (KyDbObjectId id : qorPickObjects("\nSelect mass elements: ")) {
    KyDbOpenGuard<QorDbMassElem> element(id, KyDbOpenMode::eForWrite);
    if (element && element->setStyleId(styleId) == Kymo::eOk)
      ++given;
  }
  kyutPrintf("\n%d mass element%s took the style.", given, given == 1 ? "" : "s");
}

void massElemStyle()
{
  const KyDbObjectId styleId = askStyle();
  if (!styleId.isNull() && askPlanHatch(styleId))
    giveStyle(styleId);
}

} // namespace

void qorAddMassElemStyleCommand()
{
  kyedRegCmds()->addCommand(kGroup, "QorMassElemStyle", "QorMassElemStyle", 0, massElemStyle);
  kyedSetCommandHelp("QorMassElemStyle",
                     "Makes a mass-element style of a name from the standard one when the "
                     "drawing has none, shows or hides its hatch in plan, and gives it to "
                     "picked mass elements.",
                     "Style name:\nPlan hatch [On/Off] <unchanged>:\nSelect mass elements:");
}
