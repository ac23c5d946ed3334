// QorOpeningProfileCommands.cpp - the add-profile and profile-edit commands.
#include "QorOpeningProfileCommands.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "EdifexApp.h"
#include "KyGeContext.h"
#include "KyRxHost.h"
#include "QorCurtainWallStyles.h"
#include "QorDbAccessUtils.h"
#include "QorDbOpeningShapeProfileEditor.h"
#include "QorDbOpenings.h"
#include "QorDbProfileDef.h"
#include "QorDbSizedGridAssemblies.h"
#include "QorEdUtils.h"
#include "QorGeProfileGrips.h"
#include "QorGeShapeBuilders.h"
#include "QorOpeningStyles.h"
#include "QorUiOpeningShapeProfileEditorCmdHandler.h"
#include "QorUiPrEntity.h"
#include "QorUiWshtOpeningAddProfile.h"

namespace {

// Lets the user pick an opening, door, window or window assembly and edit its shape profile in
// place or give it another, and fits the menu rows for both actions to the selection. Adding runs
// from the pick through the sheet, an optional new rectangular definition and the assignment to
// optional editing, and a failed step ends the command. The picked object's class travels with its
// id, deciding which type is opened and whether the profile goes on the element or its style.
// Objects are held open only within the helper that needs them. These constants are text numbers
// for qorEdifexText.
constexpr unsigned kPickProfileEditText = 1840;
constexpr unsigned kPickAddProfileText = 1860;
constexpr unsigned kHeightTooSmallText = 1580;
constexpr unsigned kWidthTooSmallText = 1581;
constexpr unsigned kRectangleFailedText = 4200;
constexpr unsigned kProfileNameTakenText = 4201;

/// What the size question and the missing-shape message say, by kind.
struct ShapeProfileTexts {
  const KyRxClass* cls;
  unsigned noShape;
  unsigned sizeQuestion;
};

// Classes are matched exactly, so one derived from a door finds no texts. The same lookup decides
// through isShapeProfileClass which classes can carry a profile.
std::optional<ShapeProfileTexts> shapeProfileTexts(const KyRxClass* cls)
{
  // Looked up each time: the classes are registered anew when the library reloads.
  const ShapeProfileTexts texts[] = {
      {QorDbOpening::desc(), 4230, 6785},
      {QorDbDoor::desc(), 4199, 6784},
      {QorDbWindow::desc(), 4277, 6798},
      {QorDbWindowAssembly::desc(), 4276, 6797},
  };
  for (const ShapeProfileTexts& t : texts)
    if (t.cls == cls)
      return t;
  return std::nullopt;
}
// Shared by all the kinds: it is appended to the kind's own size question.
constexpr unsigned kSizeQuestionTail = 6791;

/// The element's nominal width and height; false for another class or one that does not open.
bool shapeElementSize(KyDbObjectId id, const KyRxClass* cls, double& width, double& height)
{
  if (cls == QorDbWindowAssembly::desc()) {
    KyDbOpenGuard<QorDbWindowAssembly> windows(id, KyDbOpenMode::eForRead);
    if (!windows)
      return false;
    width = windows->width();
    height = windows->height();
    return true;
  }
  // Tested before opening through the common base, so that other classes derived from it are
  // turned away. The outputs stay untouched whenever the answer is false.
  if (cls != QorDbOpening::desc() && cls != QorDbDoor::desc() && cls != QorDbWindow::desc())
    return false;
  KyDbOpenGuard<QorDbOpeningBase> element(id, KyDbOpenMode::eForRead);
  if (!element)
    return false;
  width = element->width();
  height = element->height();
  return true;
}

// Meant for elements that have a style; a plain opening keeps its profile on itself and is handled
// before this is called. A null id means that the element did not open.
KyDbObjectId shapeElementStyle(KyDbObjectId id, const KyRxClass* cls)
{
  if (cls == QorDbWindowAssembly::desc()) {
    KyDbOpenGuard<QorDbWindowAssembly> windows(id, KyDbOpenMode::eForRead);
    return windows ? windows->styleId() : KyDbObjectId();
  }
  KyDbOpenGuard<QorDbOpenFiller> filler(id, KyDbOpenMode::eForRead);
  return filler ? filler->styleId() : KyDbObjectId();
}

template <class Style> bool setStyleShapeProfile(KyDbObjectId styleId, KyDbObjectId profileId)
{
  KyDbOpenGuard<Style> style(styleId, KyDbOpenMode::eForWrite);
  // The shape becomes custom only after the style has accepted the profile. As the change is made
  // on the style, it reaches the other elements that use it too.
  return style && style->setProfileId(profileId) == Kymo::eOk &&
         style->setShapeCode(QorOpeningShape::kCustom) == Kymo::eOk;
}

/// The element the user picks for a profile command; null when none.
KyDbObjectId pickShapeElement(unsigned message, const KyRxClass*& cls)
{
  QorUiPrEntitySetSingle pick(qorEdifexText(message).c_str());
  for (const KyRxClass* kind :
       {QorDbOpening::desc(), QorDbWindow::desc(), QorDbDoor::desc(), QorDbWindowAssembly::desc()})
    pick.addClass(kind, 0);
  pick.setAllowEmpty(1);
  pick.setRejectLockedLayers(1);
  if (pick.acquire() != kQorPromptValue || pick.objectIds().empty())
    return {};
  const KyDbObjectId id = pick.objectIds().front();
  KyDbOpenGuard<KyDbEntity> element(id, KyDbOpenMode::eForRead);
  if (!element)
    return {};
  // The class is written only on success, so callers must check the returned id before they use
  // it.
  cls = element->isA();
  return id;
}

bool isShapeProfileClass(const KyRxClass* cls)
{
  return shapeProfileTexts(cls).has_value();
}

} // namespace

int qorAddProfileKindOf(const KyRxClass* cls)
{
  if (cls == QorDbOpening::desc())
    return QorUiWshtOpeningAddProfile::kOpening;
  if (cls == QorDbWindow::desc())
    return QorUiWshtOpeningAddProfile::kWindow;
  if (cls == QorDbWindowAssembly::desc())
    return QorUiWshtOpeningAddProfile::kWindowAssembly;
  // Any class not matched above ends here, not only doors.
  return QorUiWshtOpeningAddProfile::kDoor;
}

bool qorEditShapeProfile(KyDbObjectId elementId, const KyRxClass* cls)
{
  const std::optional<ShapeProfileTexts> texts = shapeProfileTexts(cls);
  if (elementId.isNull() || !texts)
    return false;
  double width = 0.0, height = 0.0;
  if (!shapeElementSize(elementId, cls, width, height))
    return false;
  // The source tells which definition the element's shape comes from. An element without one gets
  // its kind's message, and no editing starts.
  QorOpeningShapeProfileSource source;
  if (qorOpeningShapeProfileSource(elementId, source) != Kymo::eOk) {
    kyutPrintf("%s", qorEdifexText(texts->noShape).c_str());
    return false;
  }
  double profileWidth = 0.0, profileHeight = 0.0;
  if (qorGetProfileDefSize(source.profileId, profileWidth, profileHeight) != Kymo::eOk)
    return false;
  const double tol = KyGeContext::gTol.equalPoint();
  // Either measure being off is enough to ask: a 0.9 by 2.1 door with a 1.0 by 2.1 profile does.
  // Leaving the question and answering no both stop before the editor begins.
  if (std::fabs(width - profileWidth) >= tol || std::fabs(height - profileHeight) >= tol) {
    const std::string question =
        qorEdifexText(texts->sizeQuestion) + qorEdifexText(kSizeQuestionTail);
    int yes = 0;
    if (qorAskYesNo(question.c_str(), yes, 1) != kQorPromptValue || !yes)
      return false;
  }
  return qorRunOpeningShapeProfileHandler(elementId, QorUiInplaceEditorCommandHandler::kBegin);
}

bool qorCreateProfileDefFromObject(KyDbObjectId elementId, const KyRxClass* cls,
                                   const std::string& name, KyDbObjectId& profileId)
{
  QorDictProfileDef definitions(elementId.database());
  if (!definitions.isValid(false))
    return false;
  double width = 0.0, height = 0.0;
  if (!shapeElementSize(elementId, cls, width, height))
    return false;
  const double tol = KyGeContext::gTol.equalPoint();
  // The sign needs its own test because the absolute value hides it: a width of -1 would pass the
  // tolerance check alone.
  if (width < 0.0 || std::fabs(width) <= tol) {
    kyutPrintf("%s", qorEdifexText(kWidthTooSmallText).c_str());
    return false;
  }
  if (height < 0.0 || std::fabs(height) <= tol) {
    kyutPrintf("%s", qorEdifexText(kHeightTooSmallText).c_str());
    return false;
  }
  QorGeProfile rectangle;
  if (qorAddRectangleRing(width, height, 0.0, KyGeVector2d(), rectangle) != Kymo::eOk) {
    kyutPrintf("%s", qorEdifexText(kRectangleFailedText).c_str());
    return false;
  }
  // Checked before a record is created, so an existing definition is never replaced under the same
  // name.
  if (definitions.has(name.c_str())) {
    kyutPrintf("%s", qorEdifexText(kProfileNameTakenText, name).c_str());
    return false;
  }
  std::unique_ptr<KyDbObject> record = definitions.createRecord();
  // Only a typed view: the record keeps ownership until it is moved into the dictionary. A return
  // before that frees it and leaves the dictionary without a new entry.
  auto* definition = QorDbProfileDef::cast(record.get());
  if (!definition)
    return false;
  definition->setDatabaseDefaults(elementId.database());
  if (definition->setProfile(rectangle, true, rectangle.averageRingCentroid()) != Kymo::eOk)
    return false;
  // The caller's id is filled in here, from the stored record, and is what gets assigned to the
  // element.
  return definitions.setAt(name.c_str(), std::move(record), &profileId) == Kymo::eOk;
}

bool qorSetElementShapeProfile(KyDbObjectId elementId, const KyRxClass* cls, KyDbObjectId profileId)
{
  // A plain opening holds the profile itself, so this changes that one element; the other kinds go
  // through their style below.
  if (cls == QorDbOpening::desc()) {
    KyDbOpenGuard<QorDbOpening> opening(elementId, KyDbOpenMode::eForWrite);
    return opening && opening->setProfileId(profileId) == Kymo::eOk;
  }
  if (!isShapeProfileClass(cls))
    return false;
  const KyDbObjectId styleId = shapeElementStyle(elementId, cls);
  if (cls == QorDbWindowAssembly::desc())
    return setStyleShapeProfile<QorDbWindowAssemblyStyle>(styleId, profileId);
  return setStyleShapeProfile<QorDbOpenFillerStyle>(styleId, profileId);
}

void qorOpeningProfileEditCommand()
{
  const KyRxClass* cls = nullptr;
  const KyDbObjectId id = pickShapeElement(kPickProfileEditText, cls);
  // The id is tested first because the class is still null after a failed pick.
  if (!id.isNull() && isShapeProfileClass(cls))
    qorEditShapeProfile(id, cls);
}

void qorOpeningAddProfileCommand()
{
  const KyRxClass* cls = nullptr;
  const KyDbObjectId id = pickShapeElement(kPickAddProfileText, cls);
  if (id.isNull())
    return;
  QorUiWshtOpeningAddProfile sheet(nullptr, qorAddProfileKindOf(cls));
  // Leaving the sheet any other way changes nothing, since the drawing is first written to further
  // down.
  if (sheet.DoModal() != IDOK)
    return;
  KyDbObjectId profileId = sheet.chosenProfileId();
  bool edit = sheet.editInPlace();
  // For the new-profile entry, the id read from the sheet is replaced by that of the definition
  // just created. Editing is then forced on, because that definition is only a rectangle of the
  // element's width and height. If creating it fails, the element keeps its present shape.
  if (sheet.isNewProfileEntry(sheet.selection())) {
    if (!qorCreateProfileDefFromObject(id, cls, sheet.newProfileName(), profileId))
      return;
    edit = true;
  }
  // The assignment must come first, because the editor finds the profile through the element;
  // after a failed one it would open the old shape or none.
  if (qorSetElementShapeProfile(id, cls, profileId) && edit)
    qorEditShapeProfile(id, cls);
}

void qorPrepareShapeProfileMenu(QorUiMenu& menu, const KyDbObjectIdArray& ids)
{
  const bool edit = QorUiOpeningShapeProfileEditorCmdHandler::canEditProfile(ids);
  const bool add = QorUiOpeningShapeProfileEditorCmdHandler::canAddProfile(ids);
  std::vector<QorUiMenuItem>& items = menu.items();
  const auto first = std::find_if(items.begin(), items.end(), [](const QorUiMenuItem& item) {
    return item.id == kQorShapeProfileEditItem || item.id == kQorShapeProfileAddItem;
  });
  // The separator goes only when both rows do, or the remaining row would lose its divider. A
  // first row at the very beginning has nothing before it, so that is tested before stepping back.
  // This must precede the removal below, which would invalidate the iterator.
  if (!edit && !add && first != items.begin() && first != items.end() &&
      std::prev(first)->isSeparator())
    items.erase(std::prev(first));
  // A row is greyed only while another drawing edits the object's reference
  // in place; this host checks objects out for in-place editing in their own
  // drawing only, so the rows that stay are always enabled (an edit running
  // on another element of the drawing does not lock this one).
  std::erase_if(items, [edit, add](const QorUiMenuItem& item) {
    // Each row is judged by its own flag: a selection that can take a profile but has none to edit
    // keeps only the add row.
    return (item.id == kQorShapeProfileEditItem && !edit) ||
           (item.id == kQorShapeProfileAddItem && !add);
  });
}
