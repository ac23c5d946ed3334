// QorDimManualAdd.cpp - manual dimension groups: points, a position and a
// direction picked by the user, and a style chosen in a dialog or by name.
#include "QorDimManualAdd.h"

#include <string>

#include "KyEdUi.h"
#include "QorCoordSystems.h"
#include "QorDbAccessUtils.h"
#include "QorDbDimensionStyle.h"
#include "QorKeywordArray.h"
#include "QorShortcuts.h"
#include "QorSpaces.h"
#include "QorStrObjIdList.h"
#include "QorTextUtils.h"
#include "QorUiCmdDimension.h"
#include "QorUiDlgGenericDefId.h"
#include "QorUiPrBase.h"
#include "QorZelmBlips.h"
#include "QorZelmDatabaseData.h"
#include "QorZelmDocChecks.h"

namespace {

// Builds one dimension group from what the user picks and writes nothing to the drawing until all
// the input is in. Both commands run `addManualGroup`, which gets the style list and a starting
// style, asks for points, position and direction, then creates the group and hands it the points.
// Cancelling one of those three prompts leaves the drawing as it was. Picked points are held in
// world coordinates, while position and direction stay in the UCS until the group is created, so
// mind the system of a value passed between these functions.
constexpr unsigned kManualPickPointText = 30507;
constexpr unsigned kManualDirectionText = 30499;
constexpr unsigned kManualSameAsLocationText = 30811;
constexpr unsigned kManualLocationText = 30514;
constexpr unsigned kManualStyleTitleText = 30469;
constexpr unsigned kManualStyleLabelText = 30468;
constexpr unsigned kManualStyleNameText = 30515;
constexpr unsigned kManualListStylesText = 30523;
constexpr unsigned kManualStylesListedText = 30484;
constexpr unsigned kManualNoSuchStyleText = 30516;
constexpr unsigned kManualNoStyleText = 30831;
constexpr unsigned kManualPointsNotAddedText = 30815;
constexpr unsigned kManualDictionaryMissingText = 30841;
constexpr unsigned kManualStyleKeywordLocal = 30458;
constexpr unsigned kManualStyleKeywordDisplay = 30433;
constexpr int kManualDialogCancelled = 16;

/// The style dialog over the list; true on OK with the chosen id.
bool runStyleDialog(QorStrObjIdList& list, const std::vector<KyDbObjectId>& preselect,
                    KyDbObjectId& chosen)
{
  QorUiDlgGenericDefId dialog(nullptr, list, preselect, false);
  dialog.setCaption(qorTazmirLoadString(kManualStyleTitleText));
  dialog.setLabel(qorTazmirLoadString(kManualStyleLabelText));
  if (dialog.DoModal() != IDOK)
    return false;
  // Written only after OK, so a cancel leaves the caller's id untouched.
  chosen = dialog.getSelectedId();
  return true;
}

// An id the list lacks gives an empty name, which `startStyle` reads as nothing remembered.
std::string styleNameOf(const QorStrObjIdList& list, KyDbObjectId id)
{
  QorRmCString name;
  return list.getNameById(id, name) ? std::string(name.c_str()) : std::string();
}

/// The style manual dimensions start with: the one the drawing remembers,
/// else "Standard", else the first.
KyDbObjectId startStyle(const QorStrObjIdList& list, KyDbDatabase* db)
{
  KyDbObjectId id;
  if (QorZelmDatabaseData* data =
          QorZelmDatabaseData::openForDatabase(KyDbOpenMode::eForRead, db)) {
    // The name is copied out before the data object is closed, because `data` must not be used
    // after that.
    const std::string remembered = data->settings().manualStyleName;
    data->close();
    // A remembered name that is no longer in the list falls through: with "Facade" remembered but
    // deleted, "Standard" is tried next, then the first entry.
    if (!remembered.empty() && list.getIdByName(remembered.c_str(), id))
      return id;
  }
  qorDimDefaultStyleIdOf(list, id);
  return id;
}

void addManualGroup(bool useDialog)
{
  KyDbDatabase* db = qorEditingDatabase();
  QorStrObjIdList list;
  qorDimGetStyleList(list);
  // Also catches a style dictionary that can't be had, since `qorDimGetStyleList` then adds
  // nothing to the list.
  if (list.count() == 0)
    return qorDimShowMessage(kManualNoStyleText);
  const KyDbObjectId start = startStyle(list, db);
  std::vector<KyGePoint3d> points;
  // Enter ends the picking normally, so only the empty list tells that there is nothing to
  // measure; a cancel drops the points already picked. The crosses take their size from the
  // starting style, as another one can be chosen only at the next prompt.
  if (qorDimPickPoints(qorDimMarkerSizeOf(start, 1.0), points) == kQorPromptFailed ||
      points.empty())
    return;
  KyDbObjectId style = start;
  KyGePoint3d location;
  KyGeVector3d direction;
  // The position prompt may change `style`. It works on this local copy, so a cancel afterwards
  // discards the choice too.
  if (!qorDimGetLocation(useDialog, list, location, style) ||
      !qorDimGetDirection(location, direction))
    return;
  KyDbObjectId group;
  // Position and direction leave the UCS here; the points below are in world coordinates already
  // and must not be converted again.
  if (qorDimCreateGroup(qorUcsToWorldPoint(location), qorUcsToWorldVector(direction), style,
                        qorLayerKeyName(kQorDimLineLayerKey).c_str(), group) != Kymo::eOk)
    return qorDimShowMessage(kQorDimGroupNotCreatedText);
  // The group exists by now, so a failure is reported and the run still goes on to remember the
  // style.
  if (qorDimAddPointsToChains(group, -1, points) != Kymo::eOk)
    qorDimShowMessage(kManualPointsNotAddedText);
  // The settings are written only when the user moved away from the starting style. The style is
  // opened just to make sure that the id leads to one before its name is remembered.
  if (style != start)
    if (KyDbOpenGuard<QorDbDimensionStyle> chosen(style, KyDbOpenMode::eForRead); chosen)
      qorDimRememberManualStyle(db, styleNameOf(list, style));
}

} // namespace

void qorDimGetStyleList(QorStrObjIdList& list)
{
  QorDictDimensionStyle styles(qorEditingDatabase());
  if (!styles.isValid(false)) {
    qorShowWarning(
        qorDimText(kManualDictionaryMissingText, QorDictDimensionStyle::desc()->name()).c_str());
    return;
  }
  // A failed read is only traced, so callers have to judge by the list itself.
  if (const Kymo::ErrorStatus es = styles.getNameIdList(list); es != Kymo::eOk)
    qorTraceErrorStatus(es);
}

void qorDimDefaultStyleIdOf(const QorStrObjIdList& list, KyDbObjectId& id)
{
  if (list.getIdByName(QorDict::standardName(), id))
    return;
  QorRmCString name;
  list.getAt(0, name, id);
}

int qorDimChooseStyleByDialog(const std::vector<KyDbObjectId>& preselect, KyDbObjectId& style)
{
  QorStrObjIdList list;
  qorDimGetStyleList(list);
  if (runStyleDialog(list, preselect, style))
    return 0;
  // Unlike a cancel inside `qorDimGetLocation`, this one clears the caller's style.
  style = {};
  return kManualDialogCancelled;
}

void qorDimChooseStyleByName(const QorStrObjIdList& list, KyDbObjectId& style)
{
  const std::string text = qorTazmirLoadString(kManualStyleNameText);
  const std::string listing = qorTazmirLoadString(kManualListStylesText);
  for (;;) {
    QorUiPrStringDef prompt(text.c_str(), QorDict::standardName(), 1);
    if (prompt.acquire() != kQorPromptValue)
      return;
    const std::string& answer = prompt.value();
    // Compared before the lookup, so the listing text typed exactly is never taken as a style
    // name.
    if (answer == listing) {
      qorDimPrintMessage(kManualStylesListedText);
      for (QorStrObjIdListIterator it(list); !it.done(); it.next()) {
        QorRmCString name;
        KyDbObjectId id;
        it.getCurrent(name, id);
        kyutPrintf("  %s\n", name.c_str());
      }
      continue;
    }
    // An unknown name is reported and asked for again; the loop ends on a listed name or when the
    // prompt gives no text.
    if (list.getIdByName(answer.c_str(), style))
      return;
    kyutPrintf("%s", qorDimText(kManualNoSuchStyleText, answer).c_str());
  }
}

int qorDimPickPoints(double markerSize, std::vector<KyGePoint3d>& points)
{
  const std::string text = qorTazmirLoadString(kManualPickPointText);
  KyCmColor colour;
  qorSetFromHostDisplayColor(colour);
  for (;;) {
    QorUiPrPoint prompt(text.c_str(), "");
    prompt.setAllowNone(1);
    const int status = prompt.acquire();
    if (status != kQorPromptValue)
      return status;
    // Appends to what the caller passed in, so points already in the vector stay and get crosses
    // as well.
    points.push_back(qorUcsToWorldPoint(prompt.point()));
    // The crosses are temporary, so the whole list is drawn after each pick and not just the
    // newest: the third pick draws three. Those wiped from the screen meanwhile come back this
    // way.
    for (const KyGePoint3d& point : points) {
      KymoCrossBlip cross;
      cross.setPoint(qorWorldToUcsPoint(point));
      cross.setSize(markerSize);
      cross.setColor(colour);
      cross.draw();
    }
  }
}

bool qorDimGetLocation(bool useDialog, const QorStrObjIdList& list, KyGePoint3d& location,
                       KyDbObjectId& style)
{
  QorKeywordArray keywords(qorTazmirAppName().c_str());
  keywords.add(kManualStyleKeywordLocal, "STyle", kManualStyleKeywordDisplay, 1, 1);
  std::string keywordString, bracket;
  keywords.keywordString(keywordString);
  keywords.bracketList(bracket);
  // The bracketed choices shown to the user and the keyword string given to the prompt come from
  // the same array, so the two agree.
  const std::string text = qorDimText(kManualLocationText, bracket);
  for (;;) {
    QorUiPrPoint prompt(text.c_str(), keywordString.c_str());
    switch (prompt.acquire()) {
    case kQorPromptValue:
      // Left in the UCS as picked, unlike the points of `qorDimPickPoints`; the caller converts
      // it.
      location = prompt.point();
      return true;
    case kQorPromptKeyword:
      if (!prompt.isKeyword("STyle"))
        break;
      if (useDialog) {
        // The dialog edits a copy: a cancel keeps the style.
        QorStrObjIdList shown;
        // The dialog gets a list of its own, read anew, because `list` is const and
        // `runStyleDialog` takes one it may change.
        qorDimGetStyleList(shown);
        KyDbObjectId chosen;
        // OK with nothing selected gives a null id, which must not replace the current style
        // either.
        if (runStyleDialog(shown, {style}, chosen) && !chosen.isNull())
          style = chosen;
      } else {
        qorDimChooseStyleByName(list, style);
      }
      // Leaves only the switch: the loop asks for the position again, now with the style chosen.
      break;
    case kQorPromptFailed:
      return false;
    default:
      break;
    }
  }
}

bool qorDimGetDirection(const KyGePoint3d& location, KyGeVector3d& direction)
{
  const std::string text = qorTazmirLoadString(kManualDirectionText);
  for (;;) {
    // The position goes in as the base point, in the UCS like the answer that comes back.
    QorUiPrPoint prompt(text.c_str(), "", location);
    const int status = prompt.acquire();
    if (status == kQorPromptFailed)
      return false;
    if (status != kQorPromptValue)
      continue;
    const KyGePoint3d to = qorUcsToWorldPoint(prompt.point());
    const KyGePoint3d from = qorUcsToWorldPoint(location);
    // Two points this close give no usable direction, so the user is told and asked again.
    if (to.distanceTo(from) <= qorDimEqualPoint()) {
      qorDimPrintMessage(kManualSameAsLocationText);
      continue;
    }
    // The cross product turns the picked line a quarter round the UCS Z axis. From (0,0,0) to
    // (10,0,0) with Z (0,0,1) it gives (0,-10,0): square to the pick, and as long as the picked
    // distance, not a unit vector.
    direction = qorWorldToUcsVector(
        (to - from).crossProduct(qorGetUcsZAxis(hostApplicationServices()->workingDatabase())));
    return true;
  }
}

double qorDimMarkerSizeOf(KyDbObjectId style, double fallback)
{
  KyDbOpenGuard<QorDbDimensionStyle> opened(style, KyDbOpenMode::eForRead);
  return opened ? opened->markerSize() : fallback;
}

void qorDimRedraw()
{
  kyedUpdateDisplay();
}

void qorCmdDimManAdd()
{
  if (qorDimRefusedAsNewer())
    return;
  addManualGroup(true);
  // Runs after every way out of `addManualGroup`, so the crosses go after a cancel as well.
  qorDimRedraw();
}

void qorCmdDimManAddCommandLine()
{
  if (qorDimRefusedAsNewer())
    return;
  addManualGroup(false);
  qorDimRedraw();
}

void qorDimRememberManualStyle(KyDbDatabase* db, const std::string& name)
{
  QorZelmDatabaseData* data = QorZelmDatabaseData::openForDatabase(KyDbOpenMode::eForWrite, db);
  if (!data)
    return;
  // The settings are read, changed in one field and written back whole, which keeps the drawing's
  // other switches.
  QorZelmDrawingSettings settings = data->settings();
  settings.manualStyleName = name;
  data->setSettings(settings);
  data->close();
}
