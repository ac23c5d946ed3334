// QorUiCmdCurtainWallUnit.cpp - the curtain-wall-unit commands registered
// with the host, and placing a unit by two points.
#include "QorUiCmdCurtainWallUnit.h"

#include <array>
#include <memory>

#include "EdifexApp.h"
#include "KyApDocManager.h"
#include "KyGeContext.h"
#include "QorCoordSystems.h"
#include "QorCurtainWallAutomation.h"
#include "QorCurtainWallConvert.h"
#include "QorDbAccessUtils.h"
#include "QorDbSizedGridAssemblies.h"
#include "QorEdifexStyles.h"
#include "QorGaStyleCommands.h"
#include "QorLayers.h"
#include "QorPanelsDocReactor.h"
#include "QorSpaces.h"
#include "QorStyleDictionaryCommands.h"
#include "QorTextUtils.h"
#include "QorToolApply.h"
#include "QorToolBase.h"
#include "QorUiDlgGaStyleDicts.h"
#include "QorUiPrBase.h"
#include "QorUiPsCwStyles.h"

namespace {

// Left unscoped over unsigned, so that the names can be passed as text numbers without a cast.
enum CwUnitText : unsigned {
  kCwUnitFirstPoint = 6041,
  kCwUnitSecondPoint = 6039,
  kCwUnitHeight = 6040,
  kCwUnitStyleTitle = 6850,
  kCwUnitStyleLabel = 6036,
  kCwUnitSelect = 5953,
  kCwUnitSelectOne = 5952,
  kCwUnitMenuPrompt = 6038,
  kCwUnitPointsMeet = 3542,
};

/// What the drawing's unit tool leaves to be asked.
struct CwUnitQuestions {
  // Both start as true, so each early return of cwUnitApplyDocumentTool means that the user is
  // asked for everything.
  bool height = true;
  bool style = true;
};

/// The tool recorded for the current drawing, when it carries units: the
/// unit takes its settings, and what it carries is not asked.
CwUnitQuestions cwUnitApplyDocumentTool(QorDbCurtainWallUnit& unit)
{
  CwUnitQuestions ask;
  QorPanelsDocReactor* map = qorToolDocuments();
  KyApDocument* document = kyDocManagerPtr()->curDocument();
  CComPtr<IUnknown> recorded;
  // The tests run from left to right, so the document and the map are known to exist before the
  // map is asked. A successful call may still hand back no tool, hence the last test.
  if (!map || !document || FAILED(map->getPendingTool(document, &recorded)) || !recorded)
    return ask;
  QorToolBase* tool = qorToolOf(recorded);
  CComPtr<IUnknown> held;
  if (!tool || !tool->propertyStateInterface(held, false))
    return ask;
  const auto* settings = qorAutomationObjectOf<QorGridElementSettings>(held);
  // The settings type alone doesn't tell which kind of element the tool makes, so the automation
  // class is compared as well. A tool for another kind leaves the unit as it was and both
  // questions open.
  if (!settings || &settings->automationClass() != &qorCurtainWallUnitAutomationClass())
    return ask;
  // Has to run before the caller reads the unit's style and height, which then come from the tool.
  qorApplyToolToNewObject(tool, &unit, 1, 6);
  // A flagged property is still asked for; one that isn't flagged keeps the value now on the unit.
  ask.height = tool->isPropertyFlagged(kQorGridElementHeight);
  ask.style = tool->isPropertyFlagged(kQorGridElementStyleName);
  return ask;
}

void cwUnitStyleCommand()
{
  qorEditStyleDictionary<QorDictCurtainWallUnitStyle, QorUiDlgCwUnitStyleDict>();
}

void cwUnitStyleEditCommand()
{
  // Works like the curtain walls' style edit command: the shared code picks the unit, and the
  // instantiation named here opens the dictionary's editor on its style.
  qorGaStyleEditCommand(
      QorDbCurtainWallUnit::desc(), kCwUnitSelectOne,
      &qorEditStyleInDictionary<QorDbCurtainWallUnitStyle, QorDictCurtainWallUnitStyle,
                                QorUiDlgCwUnitStyleDict, const KyDbObjectId*>);
}

void cwUnitPropsCommand()
{
  qorShowOpeningProperties(QorDbCurtainWallUnit::desc(), kCwUnitSelect);
}

// The conversions and interference come with the grid editing.
constexpr QorOpeningKeyword kCwUnitMenuKeywords[] = {
    {5185, "Add", 4598, &qorCurtainWallUnitAddCommand},
    {5771, "STyles", 5167, &cwUnitStyleCommand},
    {5674, "Properties", 5073, &cwUnitPropsCommand},
};

void cwUnitMenuCommand()
{
  qorRunOpeningKeywords(kCwUnitMenuPrompt, kCwUnitMenuKeywords);
}

constexpr std::array kCwUnitCommands = {
    QorOpeningCommandRow{"QorCwUnit", 1562, KyEd::kInterruptible | KyEd::kRedraw, true,
                         &cwUnitMenuCommand,
                         "Runs the curtain-wall-unit commands by keyword until Enter.",
                         "Curtain wall unit command [Add/STyles/Properties]:"},
    QorOpeningCommandRow{"QorCwUnitAdd", 1563, 0, true, &qorCurtainWallUnitAddCommand,
                         "Places a curtain-wall unit from a first point to a second, as wide as "
                         "they are apart; a unit tool's height and style are not asked.",
                         "First point of the unit:\nSecond point of the unit:\n"
                         "Unit height <current>:\n(the curtain-wall-unit style dialog)"},
    QorOpeningCommandRow{"QorCwUnitStyle", 1567, 0, true, &cwUnitStyleCommand,
                         "Opens the curtain-wall-unit style editor over the drawing's styles; "
                         "its Edit opens a style's sheet. OK changes the style and its units as "
                         "one step.",
                         "(the curtain-wall-unit style editor)"},
    QorOpeningCommandRow{"QorCwUnitStyleEdit", 1568, KyEd::kUsePickSet, true,
                         &cwUnitStyleEditCommand,
                         "Opens the unit style editor on a picked unit's style with its sheet, "
                         "the unit in its viewer; one with a grid of its own is asked about "
                         "first.",
                         "Select a curtain wall unit:"},
    QorOpeningCommandRow{"QorCwUnitProps", 1566, KyEd::kUsePickSet | KyEd::kRedraw, true,
                         &cwUnitPropsCommand, "Shows the selected units on the property palette.",
                         "Select curtain wall units:"},
};

} // namespace

KyGeMatrix3d qorCurtainWallUnitPlacement(const KyGePoint3d& first, const KyGePoint3d& second)
{
  const KyGeVector3d along = second - first;
  // Points that meet give no direction to normalize, so this case has to leave before the axes are
  // worked out.
  if (along.isZeroLength())
    return KyGeMatrix3d::kIdentity;
  const KyGeVector3d x = along.normal();
  const KyGeVector3d y = along.perpVector().normal();
  // Crossing the X direction with Y, in that order, makes the three axes right-handed. The vector
  // between the points isn't of unit length here, but normalizing the product removes that. From
  // (2, 1, 0) to (2, 5, 0) the origin is (2, 1, 0) and X is (0, 1, 0), whatever the distance of 4.
  const KyGeVector3d z = along.crossProduct(y).normal();
  KyGeMatrix3d placement;
  placement.setCoordSystem(first, x, y, z);
  return placement;
}

void qorCurtainWallUnitAddCommand()
{
  KyDbDatabase* database = qorWorkingDatabase();
  // Owned here and in no drawing until the append near the end, so each early return below simply
  // discards it and the drawing is left without a new unit.
  auto unit = std::make_unique<QorDbCurtainWallUnit>();
  unit->setObjectDefaults(database);
  unit->setDatabaseDefaults(database);
  qorApplyDefaultLayerKey(unit.get());
  QorUiPrPoint first(qorEdifexText(kCwUnitFirstPoint).c_str(), nullptr);
  if (first.acquire() != kQorPromptValue)
    return;
  // The first point goes in just as the prompt gave it, in user coordinates; both are converted
  // together only after the second is known.
  QorUiPrPoint second(qorEdifexText(kCwUnitSecondPoint).c_str(), nullptr, first.point());
  if (second.acquire() != kQorPromptValue)
    return;
  // The prompts answer in the user coordinate system, while the placement expects world points.
  // The width is measured between the converted points too, so placement and size agree.
  const KyGePoint3d from = qorUcsToWorldPoint(first.point());
  const KyGePoint3d to = qorUcsToWorldPoint(second.point());
  // A unit without a width would be refused by its layout: nothing more is asked.
  if (from.distanceTo(to) <= KyGeContext::gTol.equalPoint()) {
    qorPrintMessage(qorEdifexAppName(), kCwUnitPointsMeet);
    return;
  }
  const CwUnitQuestions ask = cwUnitApplyDocumentTool(*unit);
  // Read after the tool has been applied. Each value serves twice: as the default its prompt
  // offers, and as the final value when the question is left out.
  KyDbObjectId style = unit->styleId();
  double height = unit->height();
  if (ask.height) {
    QorUiPrDistDef prompt(qorEdifexText(kCwUnitHeight).c_str(), nullptr, 3, height);
    if (prompt.acquire() != kQorPromptValue)
      return;
    height = prompt.value();
  }
  if (ask.style) {
    QorDictCurtainWallUnitStyle styles(database);
    // Starts from the unit's current style and is overwritten by the choice. A cancel leaves the
    // command here, even though points and height were already given.
    if (!qorChooseGridAssemblyStyle(styles, kCwUnitStyleTitle, kCwUnitStyleLabel, style))
      return;
  }
  unit->setEcs(qorCurtainWallUnitPlacement(from, to));
  // The first failure stops the chain: each later setter runs only while the status is still good.
  // Points at (0, 0) and (3, 4) give a width of 5. A null style isn't set at all, so the unit
  // keeps what it has.
  Kymo::ErrorStatus es = unit->setWidth(from.distanceTo(to));
  if (es == Kymo::eOk)
    es = unit->setHeight(height);
  if (es == Kymo::eOk && !style.isNull())
    es = unit->setStyleId(style);
  if (es != Kymo::eOk) {
    qorTraceErrorStatus(es);
    return;
  }
  KyDbObjectId id;
  // Ownership passes on with the move, so from here the unit may be reached only through its id,
  // which is why it is opened again for the layout.
  if (qorAppendToCurrentSpace(std::move(unit), id) != Kymo::eOk)
    return;
  // Laid out where it stands, among the drawing's styles.
  if (KyDbOpenGuard<QorDbCurtainWallUnit> added(id, KyDbOpenMode::eForWrite); added)
    added->updateLayout();
}

void QorUiCmdCurtainWallUnit::registerCommands(KyEdCommandStack*, const char*)
{
  qorAddOpeningCommands(*this, kCwUnitCommands);
}

bool QorUiCmdCurtainWallUnit::handleSelectionRequest(const KyRxClass* cls,
                                                     const KyDbObjectIdArray& ids, int,
                                                     bool* result)
{
  // Units are tried first, then the class of their style dictionary; the second call is made only
  // when the first declines the request.
  return qorShowOpeningSelection(QorDbCurtainWallUnit::desc(), cls, ids, result) ||
         qorShowGaStyleProperties<QorUiPsCwUnitStyle>(QorDictCurtainWallUnitStyle::desc(), cls, ids,
                                                      result);
}

std::span<const QorOpeningCommandRow> QorUiCmdCurtainWallUnit::commands()
{
  return kCwUnitCommands;
}

int QorUiCmdCurtainWallUnit::approveObject(KyRxObject* object)
{
  auto* unit = object ? QorDbCurtainWallUnit::cast(object) : nullptr;
  if (!unit)
    return 3;
  KyDbDatabase* database = qorWorkingDatabase();
  unit->setDatabaseDefaults(database);
  unit->setObjectDefaults(database);
  // Follows both sets of defaults, so that the layout is made with them. Unlike the curtain wall's
  // approval, no size or position is set here: the unit is laid out with those it already has.
  unit->updateLayout();
  return 0;
}

void QorUiCmdCurtainWallUnit::getApplicableClasses(std::vector<const KyRxClass*>& classes) const
{
  // The unit, its style and the style dictionary, in step with the classes this group's commands
  // and selection handling work on.
  classes.push_back(QorDbCurtainWallUnit::desc());
  classes.push_back(QorDbCurtainWallUnitStyle::desc());
  classes.push_back(QorDictCurtainWallUnitStyle::desc());
}
