// QorDbRailingProfileEditor.cpp - the railing's profile editor record, its
// filing, and the start of an in-place edit of a railing component's profile.
#include "QorDbRailingProfileEditor.h"

#include <string>
#include <utility>

#include "KyRxHost.h"
#include "QorDbAccessUtils.h"
#include "QorDbProfileDef.h"
#include "QorDbRailing.h"
#include "QorDbRailingStyle.h"
#include "QorEdifexClassDefs.h"
#include "QorEdifexDispData.h"
#include "QorEdifexFields.h"
#include "QorGeRing.h"
#include "QorInplaceEditCommands.h"
#include "QorRailingDisplay.h"
#include "QorRailingProfEditorCmdHandler.h"

QOR_EDIFEX_DEFINE_CLASS_OWN_FILING(QorDbRailingProfileEditor, QorDbProfileDefEditor, 129,
                                   "QOR_RAILING_PROFILE_EDITOR")
QOR_EDIFEX_DEFINE_DATA_FILING(QorDbRailingProfileEditor, QorDbProfileDefEditor)

namespace {

// Indexed by component number, like kRailingComponentNames below, so both lists must keep the same
// order: guardrail is 0, main post 3 and baluster 5. If kQorRailingPartCount grew without a new
// entry here, the missing element would silently be 0.
constexpr int kRailingComponentBits[kQorRailingPartCount] = {
    QorDbRailing::kGuardrailBit, QorDbRailing::kHandrailBit, QorDbRailing::kBottomRailBit,
    QorDbRailing::kMainPostBit,  QorDbRailing::kSubPostBit,  QorDbRailing::kBalusterBit};
// A component left out of this list would be a null pointer, which railingProfileName appends to a
// string without checking.
constexpr const char* kRailingComponentNames[kQorRailingPartCount] = {
    "guardrail", "handrail", "bottom rail", "main post", "sub post", "baluster"};

bool isRailingComponent(int component)
{
  return component >= 0 && component < kQorRailingPartCount;
}

} // namespace

// Only ranges are tested: componentKind may be anything from 0 to 127 and is not compared with
// componentIndex, and the ids are not looked at. The former sizing mode may be 0, meaning neither
// width nor depth is sized, up to both flags together.
bool QorRailingProfileEditData::isValid() const
{
  return isRailingComponent(componentIndex) && componentKind >= 0 && componentKind < 128 &&
         formerProfileKind >= QorRailingPath::kRectangular &&
         formerProfileKind <= QorRailingPost::kPostRectangular && formerSizingMode >= 0 &&
         formerSizingMode <= (QorRailingPath::kSizedWidth | QorRailingPath::kSizedDepth);
}

// Rails file their kind unchanged, while components from kComponents up file it mirrored.
// Subtracting from kPostRectangular is its own inverse, so the same call serves for writing and
// reading: kPostRectangular becomes 0, and 0 becomes kPostRectangular again.
int QorRailingProfileEditData::filedFormerKind(int component, int kind)
{
  const bool post = component >= QorRailingStyleData::kComponents;
  return post ? QorRailingPost::kPostRectangular - kind : kind;
}

// Unlike the kind above, the sizing mode needs a different conversion for each direction, so
// toFiled must be true when writing and false when reading.
int QorRailingProfileEditData::filedFormerSizing(int mode, bool toFiled)
{
  return toFiled ? QorRailingPath::filedSizingMode(mode) : QorRailingPath::sizingModeFiled(mode);
}

// A component out of range gives 0, which has no bit set, rather than reading past the table.
int qorRailingComponentBit(int component)
{
  return isRailingComponent(component) ? kRailingComponentBits[component] : 0;
}

// The setters below pass their edit as a callable on the record's data, and qorChangeRecord's
// status goes straight back to their caller. The template's body is in this source file, so new
// setters that use it belong here too.
template <class Change> Kymo::ErrorStatus QorDbRailingProfileEditor::change(Change&& apply)
{
  return qorChangeRecord(*this, mData, std::forward<Change>(apply));
}

Kymo::ErrorStatus QorDbRailingProfileEditor::setComponentIndex(int index)
{
  return change([index](QorRailingProfileEditData& d) { d.componentIndex = index; });
}

Kymo::ErrorStatus QorDbRailingProfileEditor::setComponentKind(int kind)
{
  return change([kind](QorRailingProfileEditData& d) { d.componentKind = kind; });
}

Kymo::ErrorStatus QorDbRailingProfileEditor::setRailingStyleId(KyDbObjectId id)
{
  // The id is checked before the record is touched, so a refused one leaves the earlier style id
  // in place.
  if (auto es = qorCheckNullOr<QorDbRailingStyle>(id); es != Kymo::eOk)
    return es;
  return change([id](QorRailingProfileEditData& d) { d.styleId = id; });
}

// The four values are set in one change because they belong together: qorRestoreRailingComponent
// finds the component by the made definition and puts the three former values back as a set.
Kymo::ErrorStatus QorDbRailingProfileEditor::setMadeDefinition(KyDbObjectId madeId, int formerKind,
                                                               KyDbObjectId formerId,
                                                               int formerSizingMode)
{
  return change([&](QorRailingProfileEditData& d) {
    d.madeDefinitionId = madeId;
    d.formerProfileKind = formerKind;
    d.formerProfileId = formerId;
    d.formerSizingMode = formerSizingMode;
  });
}

namespace {

/// The first free "Railing <component>" name, numbered from 2 when taken.
std::string railingProfileName(QorDictProfileDef& definitions, int component)
{
  const std::string base = std::string("Railing ") + kRailingComponentNames[component];
  std::string name = base;
  KyDbObjectId taken;
  // With "Railing baluster" taken, the search tries "Railing baluster 2", then "Railing baluster
  // 3", and so on. Any status other than eOk ends it, and the name then in hand is used.
  for (int n = 2; definitions.getAt(name.c_str(), taken) == Kymo::eOk; ++n)
    name = base + " " + std::to_string(n);
  return name;
}

/// A new definition of the section, its insertion point on the section's axis.
Kymo::ErrorStatus addRailingProfileDef(KyDbDatabase* database, int component,
                                       const QorRailingSection& section, KyDbObjectId& id)
{
  QorGeProfile shape;
  if (auto es = shape.addRing(std::make_unique<QorGeRing>(section.outline)); es != Kymo::eOk)
    return es;
  auto definition = std::make_unique<QorDbProfileDef>();
  definition->setDatabaseDefaults(database);
  // Stored from its box's corner, the definition's insertion point stays on
  // the section's axis.
  if (auto es = definition->setProfile(shape, true, {0, 0}); es != Kymo::eOk)
    return es;
  QorDictProfileDef definitions(database);
  if (!definitions.isValid())
    return Kymo::eInvalidInput;
  // The name is worked out immediately before filing, from the same dictionary, so that it is
  // still free when setAt takes over the definition and fills in the id.
  return definitions.setAt(railingProfileName(definitions, component).c_str(),
                           std::move(definition), &id);
}

/// Puts the style's component on a definition of the shape it is drawn
/// with, as drawn, when it has none that opens; its definition's id, and in
/// `edit` what was made and what the component had before.
Kymo::ErrorStatus railingComponentProfile(QorDbRailingStyle& style, int component,
                                          KyDbObjectId& definitionId,
                                          QorRailingProfileEditData& edit)
{
  const QorRailingPath* current = qorRailingStyleComponent(style, component);
  if (!current)
    return Kymo::eInvalidInput;
  // The guard is a temporary that only tests whether the definition opens. When it does, `edit` is
  // left untouched, and its null madeDefinitionId later tells qorRestoreRailingComponent that
  // there is nothing to undo.
  if (current->hasProfileDefinition() &&
      KyDbOpenGuard<QorDbProfileDef>(current->profileId(), KyDbOpenMode::eForRead)) {
    definitionId = current->profileId();
    return Kymo::eOk;
  }
  const bool rail = component < kQorRailingMainPost;
  if (auto es = addRailingProfileDef(style.database(), component, qorRailingSection(*current, rail),
                                     definitionId);
      es != Kymo::eOk)
    return es;
  // These must be read before the call below, which replaces the style's component object that
  // `current` points to.
  edit.madeDefinitionId = definitionId;
  edit.formerProfileKind = current->profileKind();
  edit.formerProfileId = current->profileId();
  edit.formerSizingMode = current->sizingMode();
  // The definition is the shape as drawn: sized to the dimensions again it
  // would be scaled twice.
  return qorSetRailingComponentProfile(style, component, current->profileDefinitionKind(),
                                       definitionId, 0);
}

/// Where the component's piece stands, in the drawing: a rail's start or
/// the post or baluster's foot.
bool railingComponentPoint(const QorDbRailing& railing, int component, int piece,
                           KyGePoint3d& point)
{
  if (component < kQorRailingMainPost) {
    const std::vector<KyGePoint3d> run = railing.railRun(component);
    if (run.empty())
      return false;
    point = run.front();
  } else {
    const bool baluster = component == kQorRailingBaluster;
    if ((baluster ? railing.getBalusterPoint(piece, point) : railing.getPostPoint(piece, point)) !=
        Kymo::eOk)
      return false;
  }
  // The points come in the railing's own coordinates and are moved into the drawing here; without
  // a matrix they are used as they stand.
  if (const KyGeMatrix3d* ecs = railing.ecsMatrix())
    point.transformBy(*ecs);
  return true;
}

/// The definition shown with its insertion point at the point, edited
/// through a working copy.
std::unique_ptr<QorProfileDefEditorComponent> railingEditComponent(KyDbObjectId definitionId,
                                                                   const KyGePoint3d& point)
{
  auto shown = std::make_unique<QorGeProfile>();
  {
    // The inner block ends the read access before the same definition is copied further down.
    KyDbOpenGuard<QorDbProfileDef> definition(definitionId, KyDbOpenMode::eForRead);
    if (!definition)
      return nullptr;
    shown->copyFrom(definition->profile());
    // Moving the shape back by its insertion point brings that point to the origin, so the
    // placement below can be a plain translation. With the insertion point at (50, 25), a corner
    // at (100, 50) moves to (50, 25), and for an edit point of (1000, 0, 0) it shows at (1050, 25,
    // 0).
    shown->translateBy(-definition->insertionPoint().asVector());
  }
  KyDbObjectId workingCopyId;
  if (qorCopyProfileDefAsCopy(definitionId, workingCopyId) != Kymo::eOk)
    return nullptr;
  auto component = std::make_unique<QorProfileDefEditorComponent>();
  // The component keeps both ids: the definition being edited and the copy that the edit works on.
  component->setProfileDefId(definitionId);
  component->setWorkingCopyId(workingCopyId);
  component->setPlacement(KyGeMatrix3d::translation(point.asVector()));
  component->setShownProfile(std::move(shown));
  return component;
}

struct QorRailingEditStart {
  KyDbObjectId styleId;
  KyGePoint3d point;
};

// Collects what the edit needs from the railing and closes it again before the style is opened for
// writing. A railing without a style, without this component or without the requested piece gives
// eNotApplicable, and nothing has been changed by then.
Kymo::ErrorStatus railingEditStart(KyDbObjectId railingId, int component, int piece,
                                   QorRailingEditStart& start)
{
  KyDbOpenGuard<QorDbRailing> railing(railingId, KyDbOpenMode::eForRead);
  if (!railing)
    return railing.status();
  start.styleId = railing->styleId();
  if (start.styleId.isNull() || !railing->hasComponent(qorRailingComponentBit(component)) ||
      !railingComponentPoint(*railing, component, piece, start.point))
    return Kymo::eNotApplicable;
  return Kymo::eOk;
}

/// The editor of the component, showing the definition at the point.
Kymo::ErrorStatus newRailingProfileEditor(const QorRailingProfileEditData& edit,
                                          KyDbObjectId railingId, KyDbObjectId definitionId,
                                          const KyGePoint3d& point,
                                          std::unique_ptr<QorDbRailingProfileEditor>& record)
{
  std::unique_ptr<QorProfileDefEditorComponent> edited = railingEditComponent(definitionId, point);
  if (!edited)
    return Kymo::eInvalidInput;
  // The record is created only once the edited component exists. Its component index and kind are
  // not set here; startRailingProfileEdit gives them to the command handler.
  record = std::make_unique<QorDbRailingProfileEditor>();
  record->editor()->setEditedObjectId(railingId);
  if (auto es = record->setRailingStyleId(edit.styleId); es != Kymo::eOk)
    return es;
  if (auto es = record->setMadeDefinition(edit.madeDefinitionId, edit.formerProfileKind,
                                          edit.formerProfileId, edit.formerSizingMode);
      es != Kymo::eOk)
    return es;
  return record->editor()->addComponent(std::move(edited));
}

/// Starts the edit through the railing's command handler; the editor's id.
Kymo::ErrorStatus startRailingProfileEdit(const QorRailingProfileEditData& edit,
                                          KyDbObjectId railingId, KyDbObjectId definitionId,
                                          const KyGePoint3d& point, KyDbObjectId& editorId)
{
  QorUiRailingProfEditorCmdHandler handler;
  std::unique_ptr<QorDbRailingProfileEditor> record;
  if (auto es = newRailingProfileEditor(edit, railingId, definitionId, point, record);
      es != Kymo::eOk)
    return es;
  KyDbObjectIdArray workingCopies;
  // The ids are gathered while the record is still held, since the move below leaves `record`
  // empty and they are needed if the command does not run.
  record->editor()->collectComponentIds(workingCopies);
  handler.newEditor = std::move(record);
  handler.editedObject = railingId;
  handler.mode = QorUiInplaceEditorCommandHandler::kBegin;
  handler.componentIndex = edit.componentIndex;
  handler.componentKind = edit.componentKind;
  handler.editPoint = point;
  if (!handler.run()) {
    // The working copies were made before the command ran, so a failed run has to remove them
    // here. The definition itself is left to qorBeginRailingProfileEdit, which knows whether it
    // was made for this edit.
    qorPurgeProfileDefs(definitionId.database(), workingCopies);
    return Kymo::eInvalidInput;
  }
  editorId = handler.editorId;
  return Kymo::eOk;
}

} // namespace

// Component numbers run through rails first and then posts, while the style counts its posts from
// 0. With main post at 3, a baluster, 5, is the style's post component 2. The result is null for a
// number out of range, and callers check for that.
const QorRailingPath* qorRailingStyleComponent(const QorDbRailingStyle& style, int component)
{
  if (!isRailingComponent(component))
    return nullptr;
  return component < kQorRailingMainPost ? style.railComponent(component)
                                         : style.postComponent(component - kQorRailingMainPost);
}

// Changes a copy of the component and hands it to the style only when every step has succeeded, so
// an error on the way leaves the style's component as it was. A negative placement keeps the one
// the component already has.
Kymo::ErrorStatus qorSetRailingComponentProfile(QorDbRailingStyle& style, int component, int kind,
                                                KyDbObjectId definition, int sizingMode,
                                                int placement)
{
  const QorRailingPath* current = qorRailingStyleComponent(style, component);
  if (!current)
    return Kymo::eInvalidInput;
  const auto repoint = [&](QorRailingPath& made) {
    if (auto es = made.setProfile(kind, definition); es != Kymo::eOk)
      return es;
    if (placement >= 0)
      if (auto es = made.setPlacement(placement); es != Kymo::eOk)
        return es;
    return made.setSizingMode(sizingMode);
  };
  if (component < kQorRailingMainPost) {
    auto made = std::make_unique<QorRailingPath>(*current);
    if (auto es = repoint(*made); es != Kymo::eOk)
      return es;
    return style.setRailComponent(component, std::move(made));
  }
  // Posts are copied as QorRailingPost, because copying through the base type would drop whatever
  // a post holds beyond a QorRailingPath. The cast relies on the style's post components really
  // being of that type.
  auto made = std::make_unique<QorRailingPost>(*static_cast<const QorRailingPost*>(current));
  if (auto es = repoint(*made); es != Kymo::eOk)
    return es;
  return style.setPostComponent(component - kQorRailingMainPost, std::move(made));
}

namespace {

/// The component back on the profile it had before the edit made it a
/// definition; one moved off that definition since is the user's and stays.
Kymo::ErrorStatus putBackFormerRailingProfile(QorDbRailingStyle& style,
                                              const QorRailingProfileEditData& edit)
{
  const QorRailingPath* current = qorRailingStyleComponent(style, edit.componentIndex);
  // A missing component or one on another profile counts as success, so the caller still goes on
  // to purge the made definition.
  if (!current || current->profileId() != edit.madeDefinitionId)
    return Kymo::eOk;
  return qorSetRailingComponentProfile(style, edit.componentIndex, edit.formerProfileKind,
                                       edit.formerProfileId, edit.formerSizingMode);
}

} // namespace

// Undoes what railingComponentProfile did: the component goes back to its former profile first,
// and the made definition is purged after that. If the component cannot be put back, the function
// returns before the purge, so a definition still in use is not removed.
Kymo::ErrorStatus qorRestoreRailingComponent(const QorRailingProfileEditData& edit)
{
  if (edit.madeDefinitionId.isNull())
    return Kymo::eOk;
  KyDbDatabase* database = nullptr;
  {
    KyDbOpenGuard<QorDbRailingStyle> style(edit.styleId, KyDbOpenMode::eForWrite);
    if (!style)
      return style.status();
    if (auto es = putBackFormerRailingProfile(*style, edit); es != Kymo::eOk)
      return es;
    // The database is noted while the style is open, because the purge runs after the block has
    // closed it.
    database = style->database();
  }
  return qorPurgeProfileDefs(database, KyDbObjectIdArray{edit.madeDefinitionId});
}

// Runs in three steps: read the style and edit point from the railing, make sure the component has
// a definition to edit, then start the editor through the command handler. `edit` travels through
// the last two steps and records what must be undone if the start fails.
Kymo::ErrorStatus qorBeginRailingProfileEdit(KyDbObjectId railingId, int component,
                                             KyDbObjectId& editorId, int piece)
{
  // Cleared first, so that every early return leaves the caller with a null id instead of an old
  // one.
  editorId = KyDbObjectId();
  if (!isRailingComponent(component))
    return Kymo::eInvalidInput;
  QorRailingEditStart start;
  if (auto es = railingEditStart(railingId, component, piece, start); es != Kymo::eOk)
    return es;
  QorRailingProfileEditData edit;
  edit.styleId = start.styleId;
  edit.componentIndex = component;
  edit.componentKind = qorRailingComponentBit(component);
  KyDbObjectId definitionId;
  {
    // The style is open for writing only within this block; it must be closed before the command
    // starts, and before qorRestoreRailingComponent opens it for writing again.
    KyDbOpenGuard<QorDbRailingStyle> style(start.styleId, KyDbOpenMode::eForWrite);
    if (!style)
      return style.status();
    if (auto es = railingComponentProfile(*style, component, definitionId, edit); es != Kymo::eOk)
      return es;
  }
  const Kymo::ErrorStatus es =
      startRailingProfileEdit(edit, railingId, definitionId, start.point, editorId);
  // A start that failed leaves no definition made for it behind.
  if (es != Kymo::eOk)
    qorRestoreRailingComponent(edit);
  return es;
}
