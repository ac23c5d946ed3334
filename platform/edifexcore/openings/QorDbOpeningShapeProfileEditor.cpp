// QorDbOpeningShapeProfileEditor.cpp - the custom-shape editor record of
// openings, its filing, and what it shows as the edit begins.
#include "QorDbOpeningShapeProfileEditor.h"

#include <memory>
#include <utility>

#include "QorCurtainWallStyles.h"
#include "QorDbAccessUtils.h"
#include "QorDbOpenings.h"
#include "QorDbProfileDef.h"
#include "QorDbSizedGridAssemblies.h"
#include "QorEdifexClassDefs.h"
#include "QorEdifexFields.h"
#include "QorOpeningStyles.h"

// Prepares an in-place edit of an opening's custom shape. qorOpeningShapeProfileSource finds the
// profile definition, in a plain opening itself or in the style of a door, window or window
// assembly. qorPrepareOpeningShapeProfileEditor then builds a component placed by the element's
// axes and only afterwards fills the editor record, so a missing or empty profile leaves the
// record untouched. Objects are opened for read in short scopes, and only ids and matrices pass
// from one step to the next.
QOR_EDIFEX_DEFINE_CLASS_OWN_FILING(QorDbOpeningShapeProfileEditor, QorDbProfileDefEditor, 129,
                                   "QOR_OPENING_SHAPE_PROFILE_EDITOR")
QOR_EDIFEX_DEFINE_DATA_FILING(QorDbOpeningShapeProfileEditor, QorDbProfileDefEditor)

namespace {

bool isShapeProfileStyle(KyDbObjectId id)
{
  // One open as the general object class serves both kinds of style, which are then told apart by
  // class; an id that doesn't open counts as not a shape style.
  KyDbOpenGuard<KyDbObject> style(id, KyDbOpenMode::eForRead);
  return style && (style->isKindOf(QorDbOpenFillerStyle::desc()) ||
                   style->isKindOf(QorDbWindowAssemblyStyle::desc()));
}

/// The style's profile while its shape is the custom one.
template <class Style>
Kymo::ErrorStatus styleShapeProfile(KyDbObjectId styleId, QorOpeningShapeProfileSource& source)
{
  KyDbOpenGuard<Style> style(styleId, KyDbOpenMode::eForRead);
  if (!style)
    return style.status();
  // A style may hold a profile while its shape is another one, so both the code and the id are
  // tested.
  if (style->shapeCode() != QorOpeningShape::kCustom || style->profileId().isNull())
    return Kymo::eNotApplicable;
  source = {style->profileId(), styleId};
  return Kymo::eOk;
}

/// The box corner of the definition that sits at the element's origin, as
/// the element fits the profile into its sizes from there.
std::unique_ptr<QorProfileDefEditorComponent> openingShapeEditComponent(KyDbObjectId definitionId,
                                                                        const KyGeMatrix3d& ecs)
{
  KyGeVector3d lift;
  {
    // The guard's scope ends before the component is made, so the definition is closed again by
    // the time its id is handed on.
    KyDbOpenGuard<QorDbProfileDef> definition(definitionId, KyDbOpenMode::eForRead);
    if (!definition || !definition->profile() || definition->profile()->numRings() == 0)
      return nullptr;
    const KyGePoint2d insertion = definition->insertionPoint();
    KyGePoint2d first, second;
    definition->profile()->getExtents(first, second);
    // The lift runs from the lower corner of the profile's box to its insertion point: with the
    // insertion point at (5, 5) and a lower corner at (2, 1) it is (3, 4). The smaller coordinate
    // is taken each way, so the order of the two corners doesn't matter.
    lift = KyGeVector3d(insertion.x - std::min(first.x, second.x),
                        insertion.y - std::min(first.y, second.y), 0.0);
  }
  // The profile's x runs along the element, its y up the element's Z.
  KyGeMatrix3d upright;
  // The third axis is -Y because X crossed with Z gives -Y, which keeps the system right-handed. A
  // profile point (2, 3) lands at (2, 0, 3) in the element.
  upright.setCoordSystem(KyGePoint3d(), KyGeVector3d(1, 0, 0), KyGeVector3d(0, 0, 1),
                         KyGeVector3d(0, -1, 0));
  // The product works from right to left: the lift acts in the profile's own plane, then the
  // profile is stood up, then the element's axes place it.
  return qorNewProfileEditComponent(definitionId, ecs * upright * KyGeMatrix3d::translation(lift));
}

} // namespace

Kymo::ErrorStatus QorDbOpeningShapeProfileEditor::setStyleId(KyDbObjectId id)
{
  // Null skips the kind test because it stands for a plain opening's own profile.
  if (!id.isNull() && !isShapeProfileStyle(id))
    return Kymo::eNotThatKindOfClass;
  return qorChangeRecord(*this, mData, [id](QorOpeningShapeProfileEditData& d) { d.styleId = id; });
}

Kymo::ErrorStatus qorOpeningShapeProfileSource(KyDbObjectId elementId,
                                               QorOpeningShapeProfileSource& source)
{
  // The result is cleared first, so a caller that reuses one never sees ids from an earlier
  // element after a failure.
  source = {};
  KyDbObjectId styleId;
  bool assembly = false;
  {
    // The element is open only while its kind and style id are read; the style is opened after
    // this scope has closed it.
    KyDbOpenGuard<KyDbObject> element(elementId, KyDbOpenMode::eForRead);
    if (!element)
      return element.status();
    if (auto* opening = QorDbOpening::cast(element.get())) {
      if (opening->shapeCode() != QorOpeningShape::kCustom || opening->profileId().isNull())
        return Kymo::eNotApplicable;
      // The style id stays null here, which later tells the editor that the profile is the
      // opening's own.
      source.profileId = opening->profileId();
      return Kymo::eOk;
    }
    if (auto* filler = QorDbOpenFiller::cast(element.get()))
      styleId = filler->styleId();
    else if (auto* windows = QorDbWindowAssembly::cast(element.get())) {
      styleId = windows->styleId();
      assembly = true;
    } else
      return Kymo::eNotApplicable;
  }
  return assembly ? styleShapeProfile<QorDbWindowAssemblyStyle>(styleId, source)
                  : styleShapeProfile<QorDbOpenFillerStyle>(styleId, source);
}

Kymo::ErrorStatus qorPrepareOpeningShapeProfileEditor(KyDbObjectId elementId,
                                                      QorDbOpeningShapeProfileEditor& editor)
{
  QorOpeningShapeProfileSource source;
  if (auto es = qorOpeningShapeProfileSource(elementId, source); es != Kymo::eOk)
    return es;
  KyGeMatrix3d ecs;
  {
    KyDbOpenGuard<KyDbEntity> element(elementId, KyDbOpenMode::eForRead);
    if (!element)
      return element.status();
    element->getEcs(ecs);
  }
  // Built before the editor is touched, so a definition that doesn't open or has no rings fails
  // with the record unchanged.
  std::unique_ptr<QorProfileDefEditorComponent> shown =
      openingShapeEditComponent(source.profileId, ecs);
  if (!shown)
    return Kymo::eInvalidInput;
  // This can still refuse, so it comes before the edited object, the edit point and the component
  // are set.
  if (auto es = editor.setStyleId(source.styleId); es != Kymo::eOk)
    return es;
  editor.editor()->setEditedObjectId(elementId);
  // The translation part of the axes is the element's origin, turned here into a point.
  editor.setEditPoint(KyGePoint3d() + ecs.translation());
  return editor.editor()->addComponent(std::move(shown));
}
