// QorMassElemStyleCommand.cpp - QorMassElemStyle: styles by name, their plan
// hatch through a display-properties override of the style, and the
// elements that take them.
#include "QorMassElemStyleCommand.h"

#include <memory>
#include <string>

#include "KyDbUnits.h"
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
#include "QorMassCommandGroup.h"
#include "QorMassElemOpsCommand.h"
#include "QorOverride.h"

namespace {

/// The style of the typed name, made from the standard one when the drawing
/// has none; null when cancelled or it can't be made.
KyDbObjectId askStyle()
{
  std::string name;
  if (kyedGetString(1, "\nStyle name: ", name) != kKyEdNormal || name.empty())
    return {};
  // The dictionary would file such a name under an anonymous key.
  if (name.front() == '*') {
    kyutPrintf("\nA style name can't begin with \"*\".");
    return {};
  }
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

/// The id of the style's own plan display properties, made when missing.
Kymo::ErrorStatus planPropsId(KyDbObjectId styleId, KyDbObjectId& propsId)
{
  const QorCoreServices* services = QorCoreServices::existingInstance();
  QorDispRepMgr* manager = services ? services->dispRepMgr(qorWorkingDatabase()) : nullptr;
  KyDbObjectId repId;
  if (!manager)
    return Kymo::eNoDatabase;
  if (auto es = manager->getDispRepId(QorDbDispRepMassElemSchem::desc(), repId); es != Kymo::eOk)
    return es;
  KyDbOpenGuard<QorDbMassElemStyle> style(styleId, KyDbOpenMode::eForWrite);
  return style ? ownDispProps(*style, repId, propsId) : style.status();
}

/// The spacing of the hatch's lines, asked with its own as default; false when cancelled.
bool askSpacing(QorDispCompHatch& hatch)
{
  for (;;) {
    double spacing = hatch.spacing();
    std::string shown;
    kydbRToS(spacing, -1, -1, shown); // as the drawing shows lengths
    const std::string prompt = "\nHatch spacing <" + shown + ">: ";
    kyedInitGet(kKyEdNoZero | kKyEdNoNegative, nullptr);
    const int result = kyedGetDist(nullptr, prompt.c_str(), spacing);
    if (result == kKyEdNone)
      return true;
    if (result != kKyEdNormal)
      return false;
    const Kymo::ErrorStatus es = hatch.setSpacing(spacing);
    if (es == Kymo::eOk)
      return true;
    kyutPrintf("\nSpacing refused: %s.", kymoErrorStatusWords(es));
  }
}

/// On (with the spacing of its lines), Off, or nothing to change (Enter);
/// false when cancelled.
bool askPlanHatch(KyDbObjectId styleId)
{
  kyedInitGet(0, "On Off");
  std::string keyword;
  const int result = kyedGetKword("\nPlan hatch [On/Off] <unchanged>: ", keyword);
  if (result == kKyEdNone)
    return true;
  if (result != kKyEdNormal)
    return false;
  KyDbObjectId propsId;
  Kymo::ErrorStatus es = planPropsId(styleId, propsId);
  KyDbOpenGuard<QorDbDispPropsMassElem> props(propsId, KyDbOpenMode::eForWrite);
  if (es == Kymo::eOk)
    es = props.status();
  if (!props) {
    kyutPrintf("\nThe plan hatch could not be changed: %s.", kymoErrorStatusWords(es));
    return false;
  }
  QorDispCompHatch& hatch = *props->hatchComponent();
  const bool shown = keyword == "On";
  hatch.setVisible(shown);
  // Shown, it draws with its own pattern and needs no material view to be seen.
  if (shown)
    hatch.setUseMaterialComponent(false);
  return !shown || askSpacing(hatch);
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
  kyedRegCmds()->addCommand(kQorMassCommandGroup, "QorMassElemStyle", "QorMassElemStyle", 0,
                            massElemStyle);
  kyedSetCommandHelp("QorMassElemStyle",
                     "Makes a mass-element style of a name from the standard one when the "
                     "drawing has none, shows its hatch in plan with a spacing of its lines or "
                     "hides it, and gives it to picked mass elements.",
                     "Style name:\nPlan hatch [On/Off] <unchanged>:\nHatch spacing <current>: "
                     "(On)\nSelect mass elements:");
}
