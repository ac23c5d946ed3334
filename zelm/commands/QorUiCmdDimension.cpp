// QorUiCmdDimension.cpp - the dimension commands: creation, conversion of
// host dimensions, points added and removed, objects attached and detached.
#include "QorUiCmdDimension.h"
#include "QorDimOverrideCommands.h"
#include "QorDimWizardCommand.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "KyDbDimension.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbSymbolTable.h"
#include "KyEdSelection.h"
#include "KyGeContext.h"
#include "KyGeLine3d.h"
#include "QorCoordSystems.h"
#include "QorCursor.h"
#include "QorDbAccessUtils.h"
#include "QorDbDimensionStyle.h"
#include "QorDbDispPropsDimGroup.h"
#include "QorDbLayoutGrid.h"
#include "QorDbVarsQdfSetup.h"
#include "QorDimChains.h"
#include "QorDimHostDimensionAdapter.h"
#include "QorDimManualAdd.h"
#include "QorDimRemovePoints.h"
#include "QorDimSettingsCommands.h"
#include "QorEdUtils.h"
#include "QorEditState.h"
#include "QorGePoints.h"
#include "QorKeywordArray.h"
#include "QorRefEditScope.h"
#include "QorShortcuts.h"
#include "QorSpaces.h"
#include "QorStrObjIdList.h"
#include "QorTextUtils.h"
#include "QorUiPpDispPropsDimContents.h"
#include "QorUiPpDispPropsDimOther.h"
#include "QorUiPrBase.h"
#include "QorUiPrEntity.h"
#include "QorUiPrEntitySetKw.h"
#include "QorUiPromptDimCreate.h"
#include "QorUiPs.h"
#include "QorVerbixServices.h"
#include "QorZelmDocChecks.h"
#include "QorZelmServices.h"

namespace {

// Text ids name string resources, read with qorTazmirLoadString or filled with counts by
// qorDimText. kAlreadyAttachedText is shared: attaching, detaching, adding points and collecting
// styles each print it after their first message when their second count is above zero.
constexpr unsigned kAttachedText = 30470;
constexpr unsigned kAlreadyAttachedText = 30472;
constexpr unsigned kDetachedText = 30475;
constexpr unsigned kRefusedText = 30823;
constexpr unsigned kRefusedHintText = 30827;
constexpr unsigned kNoAttachSettingsText = 30852;
constexpr unsigned kSelectGroupsText = 30504;
constexpr unsigned kSelectObjectsText = 30502;
constexpr unsigned kSelectGroupText = 30503;
constexpr unsigned kAddSelectedText = 30510;
constexpr unsigned kEditGroupsText = 30506;
constexpr unsigned kPointsAddedText = 30560;
constexpr unsigned kConvertText = 30480;
constexpr unsigned kStyleKeywordLocal = 30458;
constexpr unsigned kStyleKeywordDisplay = 30433;
constexpr unsigned kEraseQuestionText = 30487;
constexpr unsigned kLocationText = 30561;
constexpr unsigned kNoStyleText = 30831;
constexpr unsigned kForgottenGroupText = 30819;
constexpr unsigned kGroupsSelectedText = 30471;
constexpr unsigned kLeftOutText = 30473;
constexpr unsigned kMatchDimensionsText = 30492;
constexpr unsigned kMatchGroupText = 30493;
constexpr unsigned kNoDispPropsText = 30826;
constexpr unsigned kGroupMenu = 28719;
constexpr unsigned kCurveMenu = 28720;
// Zero-based position in the loaded group menu, so 9 means the tenth entry. It depends on the
// layout of the menu resource: inserting or removing an entry before it makes groupMenu grey a
// different one.
constexpr std::size_t kOverridesSubmenu = 9;
constexpr unsigned kRemoveExtensionLinesItem = 28731;
constexpr unsigned kRemoveTextOffsetsItem = 28732;
constexpr unsigned kEditOverridesItem = 28847;
constexpr unsigned kAddSelectedItem = 28735;
constexpr unsigned kStyleEditItem = 28733;
constexpr unsigned kCurveAddItem = 28722;
// What the host's context-menu handling makes of the items.
constexpr std::uint32_t kAddSelectedItemData = 12;
constexpr std::uint32_t kStyleEditItemData = 13;
constexpr std::uint32_t kCurveAddItemData = 28;

// Carries the group from a context-menu choice to the command that the choice starts, since the
// command string sent holds no object. Written by qorDimRememberGroup and read through
// qorDimRememberedGroup, which also drops an erased id.
KyDbObjectId gRememberedGroup;

KyDbDatabase* workingDatabase()
{
  return hostApplicationServices()->workingDatabase();
}

// Prefers the display name that the program's own entities supply and falls back to the runtime
// class name when the entity is of another kind, or its display name fails or is empty. An entity
// that cannot be opened gives an empty string.
std::string classNameOf(KyDbObjectId id)
{
  KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
  if (!entity)
    return {};
  std::string name;
  if (const auto* family = QorDbEntity::cast(entity.get());
      family && family->getClassDisplayName(name) == Kymo::eOk && !name.empty())
    return name;
  return entity->isA()->name();
}

/// Dimension groups, asked again until at least one is selected; none when
/// the selection ends otherwise.
std::vector<KyDbObjectId> selectGroups(unsigned textId)
{
  const std::string text = qorTazmirLoadString(textId);
  for (;;) {
    QorUiPrEntitySet prompt(text.c_str());
    prompt.addClass(QorDbDimensionGroup::desc(), 0);
    // Any outcome but a selection, such as a cancel, ends the loop with an empty vector, which the
    // commands take as the signal to stop quietly.
    if (prompt.acquire() != kQorPromptValue)
      return {};
    std::vector<KyDbObjectId> groups = prompt.objectIds();
    // A reference edited in place lets the command change only its work set.
    if (const auto dropped = std::erase_if(groups, std::not_fn(qorIsInLongTransactionWorkSet));
        dropped > 0)
      kyutPrintf("%s", qorDimText(kLeftOutText, int(dropped)).c_str());
    // With three groups selected and one outside the work set, the user is told of 1 and the other
    // two are returned. If all three are outside, nothing remains and the prompt comes up again.
    if (!groups.empty())
      return groups;
  }
}

/// Objects picked directly or inside block references, each with its path.
int selectNestedObjects(const std::vector<const KyRxClass*>& classes,
                        std::vector<QorDimPickedObject>& objects)
{
  const std::string text = qorTazmirLoadString(kSelectObjectsText);
  QorUiPrNestedEntitySet prompt(text.c_str(), "");
  for (const KyRxClass* cls : classes)
    prompt.addClass(cls, 0);
  // The objects must be picked at this prompt. Otherwise a selection made before the command
  // started, which may be the groups themselves, could answer it.
  prompt.setIgnorePickfirst(1);
  const int status = prompt.acquire();
  if (status == kQorPromptValue)
    for (int i = 0; i < prompt.pathCount(); ++i) {
      std::vector<KyDbObjectId> containers;
      prompt.pathAt(i, containers);
      objects.push_back(qorDimPickedThrough(prompt.objectIdAt(i), containers));
    }
  // The status goes back beside the list so that a caller can tell a cancelled prompt from one
  // that yielded no objects; qorCmdDimDetach stays silent on the first and prints a message on the
  // second.
  return status;
}

/// Yes or No; false when not answered.
bool askYesNo(unsigned textId, bool& yes)
{
  int answer = 0;
  if (qorAskYesNoDefaultNo(qorTazmirLoadString(textId).c_str(), answer) != kQorPromptValue)
    return false;
  // Written only when the question was answered, so a caller's variable keeps its value when the
  // function returns false.
  yes = answer == 1;
  return true;
}

// Shared by the three creation commands. A seed group fills the prompt's settings before it runs,
// and a null seed leaves the prompt as constructed.
void runCreatePrompt(bool prepare, bool showOnPalette, KyDbObjectId seed = {})
{
  QorUiPromptDimCreate prompt;
  if (!seed.isNull())
    prompt.initFromObject(seed);
  prompt.runPrompt(prepare, showOnPalette);
}

/// The chain points of a group's own at `point` in `chain`.
bool removeOwnPoint(QorDbDimensionGroup& group, int chain, const KyGePoint3d& point, double tol)
{
  // The match is made on the point's extension start within the caller's tolerance, but the
  // removal goes by its dimension point and the tighter equality tolerance. Returning at the first
  // match means at most one point leaves the chain per call, and the loop never continues over
  // points that have just changed.
  for (const QorDimChainPoint& own : group.chainPoints(chain))
    if (own.extensionStart.distanceTo(point) <= tol)
      return group.removePointNear(chain, own.dimensionPoint, qorDimEqualPoint()) == Kymo::eOk;
  return false;
}

// One row per command, handed to addCommand unchanged by registerCommands.
struct DimCommandRow {
  const char* global;
  unsigned localId;
  KyEdCommandFunction function;
  int flags;
};
// A leading dash marks the variant that runs the CommandLine function. Where a context-menu item
// starts one of these commands, kDimMenuItems repeats its localId, so the two tables must be
// changed together.
const DimCommandRow kDimCommands[] = {
    {"QorDimAdd", 30310, &qorCmdDimAdd, 0x400002},
    {"-QorDimAdd", 30300, &qorCmdDimAddCommandLine, 0x400002},
    {"QorDimProps", 30327, &qorCmdDimProps, 6},
    {"QorDimPointsAdd", 30325, &qorCmdDimPointsAdd, 0},
    {"QorDimPointsRemove", 30326, &qorCmdDimPointsRemove, 0},
    {"QorDimMatch", 30317, &qorCmdDimMatch, 2},
    {"QorDimAttach", 30311, &qorCmdDimAttach, 2},
    {"QorDimDetach", 30313, &qorCmdDimDetach, 2},
    {"QorDimManAdd", 30315, &qorCmdDimManAdd, 2},
    {"-QorDimManAdd", 30301, &qorCmdDimManAddCommandLine, 2},
    {"QorDimConvert", 30312, &qorCmdDimConvert, 2},
    {"QorDimPointMode", 30324, &qorCmdDimPointMode, 2},
    {"QorDimImmedUpdate", 30314, &qorCmdDimImmedUpdate, 2},
    {"QorDimWizard", 30332, &qorCmdDimWizard, 2},
    {"QorDimPointMarkers", 30323, &qorCmdDimPointMarkers, 0},
    {"QorDimAddSelected", 30336, &qorCmdDimAddSelected, 0x400002},
    {"QorDimTextOverride", 30335, &qorCmdDimTextOverride, 0},
    {"-QorDimTextOverride", 30306, &qorCmdDimTextOverrideCommandLine, 0},
    {"QorDimEditOverrides", 30557, &qorCmdDimEditOverrides, 0},
    {"QorDimRemoveOverrideExtLines", 30328, &qorCmdDimRemoveOverrideExtLines, 0},
    {"-QorDimRemoveOverrideExtLines", 30303, &qorCmdDimRemoveOverrideExtLinesCommandLine, 0},
    {"QorDimRemoveOverrideTextOffsets", 30329, &qorCmdDimRemoveOverrideTextOffsets, 0},
    {"-QorDimRemoveOverrideTextOffsets", 30304, &qorCmdDimRemoveOverrideTextOffsetsCommandLine, 0},
};

/// The items of the groups' and curves' menus, by the command they start;
/// the override items act on the group selected when they were chosen.
struct DimMenuRow {
  unsigned item;
  unsigned localId;
  // Passed on to sendCommandString. It also decides the answer of onContextMenuCommand: a row with
  // true counts as handled whatever the sending returns, while a row with false reports the result
  // of the sending.
  bool activate;
  // Set for the items that remove or edit overrides: 28731, 28732 and 28847. Their commands need
  // to know which group was selected at the moment of the choice.
  bool remembersGroup = false;
};
constexpr DimMenuRow kDimMenuItems[] = {
    {28721, 30309, true},       {28722, 30310, false},      {28723, 30311, true},
    {28724, 30313, true},       {28725, 30317, true},       {28727, 30325, true},
    {28728, 30326, true},       {28729, 30327, true},       {28730, 30319, true},
    {28731, 30328, true, true}, {28732, 30329, true, true}, {28733, 30331, true},
    {28734, 30335, true},       {28735, 30336, false},      {28736, 30307, true},
    {28739, 30340, true},       {28847, 30557, true, true},
};

/// The item of the id, in the menu or one of its submenus; null for none.
QorUiMenuItem* findItem(QorUiMenu& menu, unsigned id)
{
  // Searches depth first. Separators and entries that open a submenu are never matched by id, only
  // searched through. The pointer refers into the menu's own item list, so it must not be kept
  // once that list changes.
  for (QorUiMenuItem& item : menu.items()) {
    if (!item.popup && !item.isSeparator() && item.id == id)
      return &item;
    if (item.popup)
      if (QorUiMenuItem* found = findItem(*item.popup, id))
        return found;
  }
  return nullptr;
}

// Works in one direction only: with grey false the item keeps the state it was loaded with. An id
// that the menu lacks is passed over.
void greyItem(QorUiMenu& menu, unsigned id, bool grey)
{
  if (QorUiMenuItem* item = findItem(menu, id); item && grey)
    item->state |= MF_GRAYED;
}

// Does nothing when the item is absent, so a menu resource without it still loads.
void setItemData(QorUiMenu& menu, unsigned id, std::uint32_t data)
{
  if (QorUiMenuItem* item = findItem(menu, id))
    item->data = data;
}

/// Adds the points to the chain of a picked group nearest the pick.
void addPointsToPickedGroup(const std::vector<KyGePoint3d>& points)
{
  const std::string text = qorTazmirLoadString(kSelectGroupText);
  for (;;) {
    QorUiPrEntity prompt(text.c_str(), "");
    prompt.addClass(QorDbDimensionGroup::desc(), 0);
    // Lets an empty answer end the prompt with kQorPromptNone, which is told to the user below,
    // whereas a cancel leaves without a message.
    prompt.setAllowNone(1);
    const int status = prompt.acquire();
    // A picked group outside the work set of a reference being edited is reported as one object
    // left out, and the user may pick again; the points collected earlier are kept for the next
    // pick.
    if (status == kQorPromptValue && !qorIsInLongTransactionWorkSet(prompt.objectId())) {
      kyutPrintf("%s", qorDimText(kLeftOutText, 1).c_str());
      continue;
    }
    if (status == kQorPromptValue) {
      // The pick comes back in user coordinates, while the chains are compared in world
      // coordinates, so it is converted first. It selects the chain only; the points themselves
      // are passed on as they are.
      qorDimAddPointsNearPick(prompt.objectId(), qorUcsToWorldPoint(prompt.pickPoint()), points);
      return;
    }
    if (status == kQorPromptNone)
      qorDimPrintMessage(kQorDimNothingSelectedText);
    // A keyword answer repeats the prompt; every other remaining status ends the function with no
    // points added.
    if (status != kQorPromptKeyword)
      return;
  }
}

/// One group on the dimension layer measuring the points of the host
/// dimensions, which are erased when the user says so.
void convertDimensions(const std::vector<KyDbObjectId>& dimensions, KyDbObjectId style)
{
  KyGePoint3d location;
  KyGeVector3d direction;
  // A single dimension supplies both the line position and the direction. Several may disagree, so
  // the user gives a location and a direction instead.
  if (dimensions.size() == 1) {
    if (!qorDimPlacementOf(dimensions.front(), location, direction))
      return qorDimPrintMessage(kQorDimNothingSelectedText);
  } else {
    QorUiPrPoint at(qorTazmirLoadString(kLocationText).c_str(), "");
    if (at.acquire() != kQorPromptValue || !qorDimGetDirection(at.point(), direction))
      return;
    // Both values are still in user coordinates here. qorDimCreateGroup sets them on the entity
    // directly, so they have to be converted to world coordinates before the call.
    location = qorUcsToWorldPoint(at.point());
    direction = qorUcsToWorldVector(direction);
  }
  bool erase = false;
  // Asked before the group is created, so leaving the question unanswered ends the command with
  // the drawing unchanged.
  if (!askYesNo(kEraseQuestionText, erase))
    return;
  // The points are read before the loop at the end may erase the dimensions, because an erased
  // dimension no longer opens normally.
  const std::vector<KyGePoint3d> points = qorDimPointsOfDimensions(dimensions);
  KyDbObjectId group;
  if (qorDimCreateGroup(location, direction, style, qorLayerKeyName(kQorDimLineLayerKey).c_str(),
                        group) != Kymo::eOk)
    return qorDimShowMessage(kQorDimGroupNotCreatedText);
  // Chain -1 stands for all chains of the new group, so each of them measures every point.
  qorDimAddPointsToChains(group, -1, points);
  // Reached only after the group exists: a failed creation returns above and keeps the dimensions.
  // A dimension that does not open for write is left in place.
  if (erase)
    for (KyDbObjectId id : dimensions)
      if (KyDbOpenGuard<KyDbEntity> dimension(id, KyDbOpenMode::eForWrite); dimension)
        dimension->erase();
}

/// The style of a picked group, or of the dialog's choice among `found`
/// after "STyle"; false when neither was given. A group that does not open
/// or a cancelled dialog leaves `source` null.
bool pickMatchSource(const std::vector<KyDbObjectId>& found, KyDbObjectId& source)
{
  QorKeywordArray keywords(qorTazmirAppName().c_str());
  std::string keywordString, text;
  qorDimAddStyleKeyword(kMatchGroupText, keywords, keywordString, text);
  QorUiPrEntity prompt(text.c_str(), keywordString.c_str());
  prompt.addClass(QorDbDimensionGroup::desc(), 0);
  const int status = prompt.acquire();
  // The keyword path returns true even when the dialog was cancelled. The caller then sees a null
  // source and ends without a message, unlike the false return, for which it prints that nothing
  // was selected.
  if (status == kQorPromptKeyword && prompt.isKeyword("STyle")) {
    qorDimChooseStyleByDialog(found, source);
    return true;
  }
  if (status != kQorPromptValue)
    return false;
  KyDbOpenGuard<QorDbDimensionGroup> group(prompt.objectId(), KyDbOpenMode::eForRead);
  if (!group)
    qorReportErrorStatus(group.status(), QorDbDimensionGroup::desc());
  else
    source = group->styleId();
  return true;
}

} // namespace

// --- shared helpers ---

bool qorDimRefusedAsNewer()
{
  // Prints the refusal itself, so a command only has to return when this gives true. The commands
  // call it before their first prompt, which spares the user selections that could not be used.
  if (!qorWorkingDbIsFromNewerRelease())
    return false;
  qorTazmirPrintCommandRefusedMessage();
  return true;
}

// An erased group is forgotten on the first read, with a warning. Later reads find a null id and
// return it without warning again, so callers must be ready for null.
KyDbObjectId qorDimRememberedGroup()
{
  if (!gRememberedGroup.isNull() && gRememberedGroup.isErased()) {
    gRememberedGroup = {};
    qorDimShowMessage(kForgottenGroupText);
  }
  return gRememberedGroup;
}

void qorDimRememberGroup(KyDbObjectId group)
{
  gRememberedGroup = group;
}

// Shows the text as a warning, whereas qorDimPrintMessage only writes it as a line of its own to
// the command line.
void qorDimShowMessage(unsigned id)
{
  qorShowWarning(qorTazmirLoadString(id).c_str());
}

void qorDimPrintMessage(unsigned id)
{
  kyutPrintf("\n%s\n", qorTazmirLoadString(id).c_str());
}

// Merges the classes that have contents keys with those named in the settings. Without services
// the list is empty, which qorCmdDimDetach takes to mean that there are no settings.
std::vector<const KyRxClass*> qorDimDimensionableClasses()
{
  std::vector<const KyRxClass*> classes;
  const QorZelmServices* services = qorZelmServices();
  if (!services)
    return classes;
  std::vector<std::string> names = services->classesWithKeys();
  std::ranges::copy(services->settings().dimensionableClasses(), std::back_inserter(names));
  // Names without a registered class are dropped. Duplicates are compared by class pointer, so a
  // class named by both sources is listed once, in the place where it first appeared.
  for (const std::string& name : names)
    if (const KyRxClass* cls = kyrxFindClass(name);
        cls && std::ranges::find(classes, cls) == classes.end())
      classes.push_back(cls);
  return classes;
}

// Consults the same two sources as qorDimDimensionableClasses, for one class. A null class or
// missing services gives false.
bool qorDimIsDimensionable(const KyRxClass* cls)
{
  const QorZelmServices* services = qorZelmServices();
  return cls && services &&
         (services->hasContentsKeys(cls) || services->settings().isDimensionable(cls));
}

Kymo::ErrorStatus qorDimAttachObjects(KyDbObjectId groupId,
                                      const std::vector<QorDimPickedObject>& objects,
                                      std::vector<QorDimPickedObject>& refused)
{
  // A group that does not open is answered with eNotAvailable rather than the guard's own status;
  // qorCmdDimAttach looks for exactly this value to show its message.
  KyDbOpenGuard<QorDbDimensionGroup> group(groupId, KyDbOpenMode::eForWrite);
  if (!group)
    return Kymo::eNotAvailable;
  std::vector<Kymo::ErrorStatus> statuses;
  if (const Kymo::ErrorStatus es = group->attachAll(objects, statuses); es != Kymo::eOk)
    return es;
  // The loop relies on attachAll giving one status per object in the same order. For statuses eOk,
  // eDuplicateKey, eHostCallFailed, eOk it counts 2 attached and 1 already attached, lists 1 as
  // refused and returns eHostCallFailed although the last object succeeded. With no refusals the
  // result is the status of the last object, so eDuplicateKey can come back too.
  int attached = 0, already = 0;
  Kymo::ErrorStatus last = Kymo::eOk;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    last = statuses[i];
    switch (last) {
    case Kymo::eOk:
      ++attached;
      break;
    case Kymo::eDuplicateKey:
      ++already;
      break;
    case Kymo::eNullObjectId:
    case Kymo::eWasErased:
    case Kymo::eCoincidentPoints:
      last = Kymo::eOk; // passed over
      break;
    case Kymo::eHostCallFailed:
      // Only the object's id is kept, without its container, because the report needs no more than
      // the class name.
      refused.push_back({objects[i].object, {}});
      break;
    default:
      break;
    }
  }
  // Marks the group's graphics as out of date so that it is drawn again with the new objects.
  group->recordGraphicsModified();
  kyutPrintf("%s", qorDimText(kAttachedText, attached).c_str());
  kyutPrintf("%s", already < 1 ? "\n" : qorDimText(kAlreadyAttachedText, already).c_str());
  // Every refusal is told, not only that of the last object.
  return refused.empty() ? last : Kymo::eHostCallFailed;
}

// Goes by the object ids alone; the containers of the picked objects play no part. Once the group
// is open the result is eOk even if none of the objects was attached, and the counts are only
// printed.
Kymo::ErrorStatus qorDimDetachObjects(KyDbObjectId groupId,
                                      const std::vector<QorDimPickedObject>& objects)
{
  KyDbOpenGuard<QorDbDimensionGroup> group(groupId, KyDbOpenMode::eForWrite);
  if (!group) {
    qorReportErrorStatus(group.status(), QorDbDimensionGroup::desc());
    return group.status();
  }
  int detached = 0, notAttached = 0;
  // Each comparison adds 0 or 1. Three objects of which one was not attached give 2 and 1; the
  // first message receives both numbers and the second repeats the 1.
  for (const QorDimPickedObject& object : objects) {
    const Kymo::ErrorStatus es = group->detach(object.object);
    detached += es == Kymo::eOk;
    notAttached += es == Kymo::eKeyNotFound;
  }
  kyutPrintf("%s", qorDimText(kDetachedText, detached, notAttached).c_str());
  kyutPrintf("%s", notAttached < 1 ? "\n" : qorDimText(kAlreadyAttachedText, notAttached).c_str());
  group->recordGraphicsModified();
  return Kymo::eOk;
}

// Keeps only the front entry of the container path, even when the object was picked through
// several nested references. An object picked directly gets a null container.
QorDimPickedObject qorDimPickedThrough(KyDbObjectId id, const std::vector<KyDbObjectId>& containers)
{
  QorNestedObjectId nested;
  qorMakeNestedObjectId(id, containers, true, nested);
  return {id, nested.hasContainers() ? nested.containerIds().front() : KyDbObjectId()};
}

// Shows one warning per object, with the class name in brackets when one is found, then a full
// stop and the hint on a new line. An empty list shows nothing.
void qorDimReportRefusedObjects(const std::vector<QorDimPickedObject>& refused)
{
  for (const QorDimPickedObject& object : refused) {
    std::string text = qorTazmirLoadString(kRefusedText);
    if (const std::string name = classNameOf(object.object); !name.empty())
      text += " (" + name + ")";
    text += ".\n" + qorTazmirLoadString(kRefusedHintText);
    qorShowWarning(text.c_str());
  }
}

KyDbObjectId qorDimDefaultStyleId(KyDbDatabase* database)
{
  return qorDefaultDimensionStyle(database);
}

// Builds the group in memory and appends it last. Trouble with the layer key, the style or the
// completion is shown as a warning, but the group is still added to the drawing; only a failed
// append is returned as an error. Location and direction are expected in world coordinates.
Kymo::ErrorStatus qorDimCreateGroup(const KyGePoint3d& location, const KyGeVector3d& direction,
                                    KyDbObjectId style, const char* layerKey, KyDbObjectId& id)
{
  KyDbDatabase* db = workingDatabase();
  auto group = std::make_unique<QorDbDimensionGroup>();
  group->setDatabaseDefaults(db);
  group->setObjectDefaults(db);
  group->setLocation(location);
  // The Z axis of the current user coordinate system becomes the normal, so the group lies
  // parallel to the plane the user is working in.
  group->setNormal(qorGetUcsZAxis(db));
  group->setXDirection(direction);
  // A drawing without layer key styles keeps the group on the current layer.
  if (const Kymo::ErrorStatus es = qorApplyLayerKey(group.get(), layerKey);
      es != Kymo::eOk && es != Kymo::eNoStyleDictionary)
    qorDimShowMessage(30855);
  // The group is completed only once its style is accepted, so at most one of these two warnings
  // appears.
  if (group->setStyle(style) != Kymo::eOk)
    qorDimShowMessage(30854);
  else if (group->complete() != Kymo::eOk)
    qorDimShowMessage(30856);
  // Ownership passes to the call here, so the group must not be touched through this pointer
  // afterwards; callers reach it again through the id.
  if (const Kymo::ErrorStatus es = qorAppendToCurrentSpace(std::move(group), id); es != Kymo::eOk) {
    qorReportErrorStatus(es, QorDbDimensionGroup::desc());
    return es;
  }
  return Kymo::eOk;
}

Kymo::ErrorStatus qorDimAddPointsToChains(KyDbObjectId groupId, int chain,
                                          const std::vector<KyGePoint3d>& points)
{
  KyDbOpenGuard<QorDbDimensionGroup> group(groupId, KyDbOpenMode::eForWrite);
  if (!group) {
    qorReportErrorStatus(group.status(), QorDbDimensionGroup::desc());
    return group.status();
  }
  // Counts at least one chain, so a group that has none yet still gets its points offered to chain
  // 0.
  const int count = std::max(group->chainCount(), 1);
  // With three chains, chain -1 gives 0 to 2, chain 1 gives only 1, and an index past the end such
  // as 5 falls back to chain 0.
  const int first = chain < 0 || chain >= count ? 0 : chain;
  const int last = chain < 0 ? count - 1 : first;
  int added = 0;
  // The total counts successes per chain: four points accepted by three chains are reported as 12.
  // Points that a chain does not accept are left out of the number without stopping the loop.
  for (int c = first; c <= last; ++c)
    for (const KyGePoint3d& point : points)
      added += group->addPoint(c, {point, point, point}) == Kymo::eOk;
  kyutPrintf("%s", qorDimText(kPointsAddedText, added).c_str());
  group->recordGraphicsModified();
  return Kymo::eOk;
}

// Unlike qorDimAddPointsToChains it fills a single chain, the one nearest the pick, and also tells
// how many points were already there. The pick must be in world coordinates.
Kymo::ErrorStatus qorDimAddPointsNearPick(KyDbObjectId groupId, const KyGePoint3d& pick,
                                          const std::vector<KyGePoint3d>& points)
{
  KyDbOpenGuard<QorDbDimensionGroup> group(groupId, KyDbOpenMode::eForWrite);
  if (!group) {
    qorReportErrorStatus(group.status(), QorDbDimensionGroup::desc());
    return group.status();
  }
  KyDbObjectId propsId;
  // Checked before the chains are worked out: a group without display properties gets a message
  // and no points.
  if (const Kymo::ErrorStatus es = qorDimGroupDispPropsId(*group, propsId); es != Kymo::eOk) {
    qorDimShowMessage(kNoDispPropsText);
    return es;
  }
  const QorDimGroupUpdater updater(*group);
  // The chain is chosen once, before any point is added, so all points land in the same chain. A
  // negative index means none was found, and the group stays unchanged.
  const int chain = qorDimNearestChain(updater.info(), pick);
  if (chain < 0)
    return Kymo::eInvalidIndex;
  int added = 0, already = 0;
  for (const KyGePoint3d& point : points) {
    const Kymo::ErrorStatus es = group->addPoint(chain, {point, point, point});
    added += es == Kymo::eOk;
    // A point the chain already holds is counted apart and does not stop the rest.
    already += es == Kymo::eDuplicateKey;
  }
  kyutPrintf("%s", qorDimText(kPointsAddedText, added).c_str());
  kyutPrintf("%s", already < 1 ? "\n" : qorDimText(kAlreadyAttachedText, already).c_str());
  group->recordGraphicsModified();
  return Kymo::eOk;
}

Kymo::ErrorStatus qorDimRemovePoint(KyDbObjectId groupId, const KyGePoint3d& point, double tol)
{
  KyDbOpenGuard<QorDbDimensionGroup> group(groupId, KyDbOpenMode::eForWrite);
  if (!group)
    return group.status();
  bool removed = false;
  // Every chain is searched, since qorDimAddPointsToChains may have put the same point into
  // several. The results are combined with |= so that a later chain without the point does not
  // hide an earlier removal.
  for (int chain = 0; chain < group->chainCount(); ++chain)
    removed |= removeOwnPoint(*group, chain, point, tol);
  if (!removed) {
    // A point the objects give stays away through a record of its removal.
    const QorDimGroupUpdater updater(*group);
    // Reached only when no chain had the point as its own. The search ends with the first record
    // stored; if storing fails, it moves on to the next chain. Points with a null source do not
    // come from an object and are passed over.
    for (int chain = 0; chain < updater.info().chainCount() && !removed; ++chain)
      for (std::size_t i = 0; i < updater.info().objectPoints(chain).size(); ++i)
        if (const KyGePoint3d& at = updater.info().objectPoints(chain)[i];
            at.distanceTo(point) <= tol && !updater.info().source(chain, int(i)).isNull()) {
          removed = group->addPointRecord({at, QorDimPointRecord::kRemoved}) == Kymo::eOk;
          break;
        }
  }
  // Tells the caller that nothing lay within the tolerance or could be removed, and leaves the
  // graphics unmarked because nothing changed.
  if (!removed)
    return Kymo::eKeyNotFound;
  group->recordGraphicsModified();
  return Kymo::eOk;
}

bool qorDimPlacementOf(KyDbObjectId dimension, KyGePoint3d& location, KyGeVector3d& direction)
{
  // Accepts aligned dimensions and the rotated ones that the cast below finds among them. Other
  // kinds give false and leave both outputs untouched.
  KyDbOpenGuard<KyDbAlignedDimension> aligned(dimension, KyDbOpenMode::eForRead);
  if (!aligned)
    return false;
  location = aligned->dimLinePoint();
  const KyGePoint3d p1 = aligned->xLine1Point(), p2 = aligned->xLine2Point();
  const auto* rotated = KyDbRotatedDimension::cast(aligned.get());
  if (!rotated) {
    // Runs from the first extension point to the second and is not normalized, so its length is
    // the measured distance.
    direction = p2 - p1;
    return true;
  }
  direction = rotated->direction();
  // The direction is turned round when neither extension point lies left of the dimension line.
  // For a line along +X at y = 10 with both points at y = 0, the points are on the right, so the
  // direction becomes -X and they end up on the left. One point on the left is enough to keep the
  // direction.
  const KyGeLine3d line(location, direction);
  if (!qorIsLeftOfLine3d(p1, line) && !qorIsLeftOfLine3d(p2, line))
    direction = -direction;
  return true;
}

// Adds two points per dimension in the order given. Two dimensions sharing an end give four
// entries with the shared point twice; dealing with the repeat is left to the chain that receives
// them. Other kinds of dimension contribute nothing.
std::vector<KyGePoint3d> qorDimPointsOfDimensions(const std::vector<KyDbObjectId>& dimensions)
{
  std::vector<KyGePoint3d> points;
  for (KyDbObjectId id : dimensions)
    if (KyDbOpenGuard<KyDbAlignedDimension> aligned(id, KyDbOpenMode::eForRead); aligned) {
      points.push_back(aligned->xLine1Point());
      points.push_back(aligned->xLine2Point());
    }
  return points;
}

// The status tells how many different styles were found: eNullObjectId for none, eOk for exactly
// one, eDuplicateKey for several. Styles already in the caller's vector count as well, so it
// should start empty.
Kymo::ErrorStatus qorDimStylesOfGroups(const std::vector<KyDbObjectId>& ids,
                                       std::vector<KyDbObjectId>& styles)
{
  int others = 0;
  for (KyDbObjectId id : ids) {
    KyDbOpenGuard<QorDbDimensionGroup> group(id, KyDbOpenMode::eForRead);
    if (!group) {
      // A selection may hold anything, so objects of another kind are only counted; other failures
      // to open are reported one by one.
      if (group.status() == Kymo::eWrongObjectType || group.status() == Kymo::eNotThatKindOfClass)
        ++others;
      else
        qorReportErrorStatus(group.status(), QorDbDimensionGroup::desc());
      continue;
    }
    if (std::ranges::find(styles, group->styleId()) == styles.end())
      styles.push_back(group->styleId());
  }
  if (!styles.empty()) {
    kyutPrintf("%s", qorDimText(kGroupsSelectedText, int(ids.size())).c_str());
    kyutPrintf("%s", others > 0 ? qorDimText(kAlreadyAttachedText, others).c_str() : "\n");
  }
  return styles.empty()       ? Kymo::eNullObjectId
         : styles.size() == 1 ? Kymo::eOk
                              : Kymo::eDuplicateKey;
}

bool qorDimMatchAppearanceOf(KyDbObjectId style, QorDimMatchAppearance& appearance)
{
  KyDbOpenGuard<QorDbDimensionStyle> opened(style, KyDbOpenMode::eForRead);
  // A style that does not open yields a null id, which makes the second open fail and the function
  // return false. The style is closed before its display properties are opened, so the two are not
  // held open together.
  const KyDbObjectId props = opened ? opened->dispPropsId() : KyDbObjectId();
  opened.close();
  KyDbOpenGuard<QorDbDispPropsDimGroup> first(props, KyDbOpenMode::eForRead);
  if (!first)
    return false;
  appearance = {first->hostDimStyleId(), first->dimensionScale()};
  return true;
}

int qorDimMatchDimensions(const QorDimMatchAppearance& appearance,
                          const std::vector<KyDbObjectId>& dimensions)
{
  int matched = 0, left = 0;
  for (KyDbObjectId id : dimensions) {
    KyDbOpenGuard<KyDbDimension> dimension(id, KyDbOpenMode::eForWrite);
    if (!dimension) {
      // A dimension that does not open is reported on its own and enters neither count, while the
      // rest are still processed.
      qorReportErrorStatus(dimension.status(), KyDbDimension::desc());
      continue;
    }
    // Only rotated and aligned dimensions are matched. Of five dimensions with one radial among
    // them, four are changed and one is reported as left out.
    if (!KyDbRotatedDimension::cast(dimension.get()) &&
        !KyDbAlignedDimension::cast(dimension.get())) {
      ++left;
      continue;
    }
    // The adapter is constructed while the dimension still has its earlier style, and both apply
    // calls come after the new style is set. Keep this order when changing the block.
    QorDimHostDimensionAdapter adapter(*dimension, appearance.scale, appearance.hostStyle);
    dimension->setDimensionStyle(appearance.hostStyle);
    adapter.apply();
    adapter.apply(workingDatabase());
    dimension->recordGraphicsModified();
    ++matched;
  }
  if (left > 0)
    kyutPrintf("%s", qorDimText(kLeftOutText, left).c_str());
  return matched;
}

// Adds the keyword first, because both the prompt's keyword string and the bracketed list in the
// visible text are built from the array. The global name must stay STyle, as pickMatchSource tests
// for it.
void qorDimAddStyleKeyword(unsigned textId, QorKeywordArray& keywords, std::string& keywordString,
                           std::string& text)
{
  keywords.add(kStyleKeywordLocal, "STyle", kStyleKeywordDisplay, 1, 1);
  keywords.keywordString(keywordString);
  std::string list;
  keywords.bracketList(list);
  text = qorDimText(textId, list);
}

bool qorDimHasOverrides(KyDbObjectId groupId, int kind)
{
  KyDbOpenGuard<QorDbDimensionGroup> group(groupId, KyDbOpenMode::eForRead);
  if (!group || !group->database())
    return false;
  // Any kind other than the extension line one is answered from the moved texts, so a new kind
  // needs its own branch here.
  return kind == kQorDimExtensionLineOverrides ? !group->data().movedExtensionLines.empty()
                                               : !group->data().movedTexts.empty();
}

// --- the group ---

void QorUiCmdDimension::registerCommands(KyEdCommandStack*, const char*)
{
  for (const DimCommandRow& row : kDimCommands)
    addCommand(row.global, row.localId, row.function, row.flags);
}

std::unique_ptr<QorUiMenu> QorUiCmdDimension::getContextMenu(const KyRxClass* cls,
                                                             const KyDbObjectIdArray& ids)
{
  // The class is compared exactly, so only the classes named in getApplicableClasses are served; a
  // derived class passed here gets no menu.
  if (cls == QorDbDimensionGroup::desc())
    return groupMenu(ids);
  if (cls != KyDbCurve::desc())
    return nullptr;
  if (!qorZelmServices()) {
    qorDimShowMessage(kQorDimNoSettingsText);
    return nullptr;
  }
  // One unsuitable object withdraws the menu for the whole selection: a curve that does not open,
  // one that cannot be dimensioned, or a layout grid of custom shape.
  for (KyDbObjectId id : ids) {
    KyDbOpenGuard<KyDbCurve> curve(id, KyDbOpenMode::eForRead);
    if (!curve || !qorDimIsDimensionable(curve->isA()))
      return nullptr;
    if (const auto* grid = QorDbLayoutGrid2d::cast(curve.get());
        grid && grid->shapeType() == QorImpLayoutGrid2d::kCustom)
      return nullptr;
  }
  std::unique_ptr<QorUiMenu> menu = loadMenu(kCurveMenu);
  if (menu)
    setItemData(*menu, kCurveAddItem, kCurveAddItemData);
  return menu;
}

std::unique_ptr<QorUiMenu> QorUiCmdDimension::groupMenu(const KyDbObjectIdArray& ids) const
{
  std::unique_ptr<QorUiMenu> menu = loadMenu(kGroupMenu);
  if (!menu)
    return nullptr;
  // Only one group says what its override items can act on.
  const bool one = ids.size() == 1;
  // With several groups selected, or none, both flags stay false without any group being opened,
  // and the override items are greyed.
  const bool lines = one && qorDimHasOverrides(ids.front(), kQorDimExtensionLineOverrides);
  const bool offsets = one && qorDimHasOverrides(ids.front(), kQorDimTextOffsetOverrides);
  // Overrides can be edited only while no edit state is already registered for the group.
  const bool editable = one && !QorEditStateManager::instance().stateFor(ids.front());
  // The submenu is greyed as a whole only when there is nothing to remove. With moved texts but no
  // moved extension lines it stays open, and only the extension line item inside is greyed.
  if (!lines && !offsets && menu->items().size() > kOverridesSubmenu)
    menu->items()[kOverridesSubmenu].state |= MF_GRAYED;
  greyItem(*menu, kRemoveExtensionLinesItem, !lines);
  greyItem(*menu, kRemoveTextOffsetsItem, !offsets);
  greyItem(*menu, kEditOverridesItem, !editable);
  setItemData(*menu, kAddSelectedItem, kAddSelectedItemData);
  setItemData(*menu, kStyleEditItem, kStyleEditItemData);
  return menu;
}

bool QorUiCmdDimension::onContextMenuCommand(unsigned id)
{
  // An id outside the table gives false, leaving the choice to others.
  const auto row = std::ranges::find(kDimMenuItems, id, &DimMenuRow::item);
  if (row == std::end(kDimMenuItems))
    return false;
  // Must happen before the command string is sent, as the started command reads the remembered
  // group. Only the first selected group is kept, and an empty selection leaves the earlier one in
  // place.
  if (row->remembersGroup) {
    std::vector<KyDbObjectId> selected;
    kyedGetCurrentSelectionSet(selected);
    if (!selected.empty())
      qorDimRememberGroup(selected.front());
  }
  const bool sent = sendCommandString(row->localId, row->activate);
  return row->activate ? true : sent;
}

bool QorUiCmdDimension::editObjects(const KyRxClass* cls, const KyDbObjectIdArray& ids, CWnd*,
                                    bool* handled)
{
  if (cls != QorDbDimensionGroup::desc())
    return false;
  // Returning true claims the class even when the palette did not take the objects; that result
  // goes only through handled, which may be null.
  const bool listed = qorEditInPropertyPalette(ids) != 0;
  if (handled)
    *handled = listed;
  return true;
}

void QorUiCmdDimension::getApplicableClasses(std::vector<const KyRxClass*>& classes) const
{
  // These must be the same classes that getContextMenu compares against.
  classes.push_back(QorDbDimensionGroup::desc());
  classes.push_back(KyDbCurve::desc());
}

void QorUiCmdDimension::addPropertyPages(void* sheetExtension)
{
  auto* sheet = static_cast<QorUiPsObject*>(sheetExtension);
  // The same call can arrive for other sheets, so the pages are added only to the display
  // properties sheet, and only when everything it shows is a dimension group's display properties.
  if (sheet && sheet->sheetName() == "DISPPROPS" &&
      sheet->commonClass() == QorDbDispPropsDimGroup::desc()) {
    sheet->addObjectPage(new QorUiPpDispPropsDimContents);
    sheet->addObjectPage(new QorUiPpDispPropsDimOther);
  }
}

// --- the commands ---

void qorCmdDimAdd()
{
  if (!qorDimRefusedAsNewer())
    runCreatePrompt(true, true);
}

// Differs from qorCmdDimAdd only in the last flag, which keeps the prompt off the palette.
void qorCmdDimAddCommandLine()
{
  if (!qorDimRefusedAsNewer())
    runCreatePrompt(true, false);
}

void qorCmdDimAddSelected()
{
  QorUiPrEntity prompt(qorTazmirLoadString(kAddSelectedText).c_str(), "");
  prompt.addClass(QorDbDimensionGroup::desc(), 0);
  // The picked group serves as the seed, and the prompt runs without the preparation that the
  // plain creation commands ask for.
  if (prompt.acquire() == kQorPromptValue)
    runCreatePrompt(false, true, prompt.objectId());
}

void qorCmdDimProps()
{
  if (qorDimRefusedAsNewer())
    return;
  QorUiPrEntitySet prompt(qorTazmirLoadString(kEditGroupsText).c_str());
  prompt.addClass(QorDbDimensionGroup::desc(), 0);
  if (prompt.acquire() != kQorPromptValue)
    return;
  const KyDbObjectIdArray ids(prompt.objectIds().begin(), prompt.objectIds().end());
  bool handled = false;
  // Goes through the command manager rather than calling the palette directly, so the request
  // reaches editObjects above by way of the class. Without a manager nothing happens.
  if (QorUiCmdMgr* manager = qorVerbixCommandManager())
    manager->editObjects(QorDbDimensionGroup::desc(), ids, nullptr, &handled);
}

void qorCmdDimPointsAdd()
{
  if (qorDimRefusedAsNewer())
    return;
  std::vector<KyGePoint3d> points;
  // Points come first and the group second, so ending the picking without points leaves before a
  // group is asked for.
  qorDimPickPoints(qorDimMarkerSizeOf(qorDimDefaultStyleId(workingDatabase()), 1.0), points);
  if (points.empty())
    return;
  addPointsToPickedGroup(points);
  qorDimRedraw();
}

void qorCmdDimAttach()
{
  if (qorDimRefusedAsNewer())
    return;
  // Without the services there are no classes to pick from, so this is checked before the user
  // selects anything.
  if (!qorZelmServices())
    return qorDimShowMessage(kNoAttachSettingsText);
  const std::vector<KyDbObjectId> groups = selectGroups(kSelectGroupsText);
  if (groups.empty())
    return;
  std::vector<QorDimPickedObject> objects;
  if (selectNestedObjects(qorDimDimensionableClasses(), objects) != kQorPromptValue ||
      objects.empty())
    return qorDimPrintMessage(kQorDimNothingSelectedText);
  // The same objects go to every group, each with its own refused list, so an object refused by
  // two groups is reported twice.
  for (KyDbObjectId group : groups) {
    std::vector<QorDimPickedObject> refused;
    const Kymo::ErrorStatus es = qorDimAttachObjects(group, objects, refused);
    if (es == Kymo::eNotAvailable)
      qorDimShowMessage(kQorDimGroupNotCreatedText);
    qorDimReportRefusedObjects(refused);
  }
}

void qorCmdDimDetach()
{
  if (qorDimRefusedAsNewer())
    return;
  const std::vector<KyDbObjectId> groups = selectGroups(kSelectGroupsText);
  if (groups.empty())
    return;
  const std::vector<const KyRxClass*> classes = qorDimDimensionableClasses();
  if (classes.empty())
    return qorDimShowMessage(kQorDimNoSettingsText);
  std::vector<QorDimPickedObject> objects;
  if (selectNestedObjects(classes, objects) != kQorPromptValue)
    return;
  if (objects.empty())
    return qorDimPrintMessage(kQorDimNothingSelectedText);
  for (KyDbObjectId group : groups)
    qorDimDetachObjects(group, objects);
}

void qorCmdDimMatch()
{
  if (qorDimRefusedAsNewer())
    return;
  std::vector<KyDbObjectId> selected, styles;
  kyedGetCurrentSelectionSet(selected);
  KyDbObjectId source;
  // Only a selection whose groups share one style supplies the source without a prompt. Two groups
  // with different styles give eDuplicateKey, and the user is asked, with both styles offered in
  // the dialog.
  if (qorDimStylesOfGroups(selected, styles) == Kymo::eOk)
    source = styles.front();
  else if (!pickMatchSource(styles, source))
    return qorDimPrintMessage(kQorDimNothingSelectedText);
  // Null here means the dialog was cancelled or the picked group did not open; the latter has
  // already been reported.
  if (source.isNull())
    return;
  QorDimMatchAppearance appearance;
  if (!qorDimMatchAppearanceOf(source, appearance))
    return qorDimShowMessage(kNoDispPropsText);
  std::vector<KyDbObjectId> dimensions;
  {
    // Lives only inside this block, so the matching cursor covers the selection and is gone before
    // the dimensions are changed.
    const QorMatchCursor cursor;
    QorUiPrEntitySet prompt(qorTazmirLoadString(kMatchDimensionsText).c_str());
    prompt.addClass(KyDbDimension::desc(), 0);
    // The current selection may hold the source groups read above, so it must not answer this
    // prompt.
    prompt.setIgnorePickfirst(1);
    if (prompt.acquire() != kQorPromptValue)
      return qorDimPrintMessage(kQorDimNothingSelectedText);
    dimensions = prompt.objectIds();
  }
  qorDimMatchDimensions(appearance, dimensions);
}

void qorCmdDimConvert()
{
  if (qorDimRefusedAsNewer())
    return;
  QorStrObjIdList styles;
  qorDimGetStyleList(styles);
  KyDbObjectId style;
  qorDimDefaultStyleIdOf(styles, style);
  // Tested before the prompt, so the loop starts with a usable style even if the user never enters
  // the keyword.
  if (style.isNull())
    return qorDimShowMessage(kNoStyleText);
  QorKeywordArray keywords(qorTazmirAppName().c_str());
  std::string keywordString, text;
  qorDimAddStyleKeyword(kConvertText, keywords, keywordString, text);
  // Only the style keyword repeats the loop, and the chosen style carries over to the next prompt.
  // A selection or a cancel ends the command, so one run converts one set of dimensions into one
  // group.
  for (;;) {
    QorUiPrEntitySetKw prompt(text.c_str(), "", keywordString.c_str());
    prompt.addClass(KyDbDimension::desc(), 0);
    prompt.setIgnorePickfirst(1);
    const int status = prompt.acquire();
    if (status == kQorPromptKeyword) {
      // A cancelled choice leaves no style: the next selection makes nothing.
      qorDimChooseStyleByDialog({style}, style);
      continue;
    }
    if (status != kQorPromptValue || prompt.objectIds().empty())
      return qorDimPrintMessage(kQorDimNothingSelectedText);
    if (!style.isNull())
      convertDimensions(prompt.objectIds(), style);
    return;
  }
}
