// QorDbOpeningShapeProfileEditor.h - the in-place edit of the custom shape
// of a door, window, plain opening or window assembly: a plain opening's
// own profile definition, or that of the style of the others (so a saved
// edit reshapes every element of the style). The edit itself is the
// profile-definition editor's; the record adds the style it works on.
#pragma once
#include "KyDbObjectId.h"
#include "QorDbProfileDefEditor.h"
#include "QorEdifexClass.h"
#include "QorEdifexCore.h"

struct QOR_EDIFEX_API QorOpeningShapeProfileEditData {
  /// The style whose profile is edited; null for a plain opening's own.
  KyDbObjectId styleId;

  bool isValid() const { return true; }
  template <class F> void fields(F& f) { f.id(340, styleId); }
};

class QOR_EDIFEX_API QorDbOpeningShapeProfileEditor : public QorDbProfileDefEditor {
  QOR_EDIFEX_CLASS_MEMBERS_AT(QorDbOpeningShapeProfileEditor, 41)

public:
  KyDbObjectId styleId() const { return mData.styleId; }
  /// Null, or a door, window or window-assembly style (eNotThatKindOfClass otherwise).
  Kymo::ErrorStatus setStyleId(KyDbObjectId id);

private:
  QorOpeningShapeProfileEditData mData;
};

/// Where an element's custom shape comes from: the profile definition it is
/// drawn with and the style that holds it (null for a plain opening).
struct QorOpeningShapeProfileSource {
  KyDbObjectId profileId;
  KyDbObjectId styleId;
};
/// The element's source while its shape is the custom one (13) with a
/// profile definition: eNotApplicable otherwise (also for another kind of
/// object), the status of what did not open.
QOR_EDIFEX_API Kymo::ErrorStatus qorOpeningShapeProfileSource(KyDbObjectId elementId,
                                                              QorOpeningShapeProfileSource& source);

/// Fills a new editor for the element: the style, and one component that
/// shows the profile in the element's plane, its box's lower corner at the
/// element's origin (as the element is drawn, but at the profile's own
/// size), edited through a working copy. eNotApplicable without a custom
/// profile; the editor is left without a component on failure.
QOR_EDIFEX_API Kymo::ErrorStatus
qorPrepareOpeningShapeProfileEditor(KyDbObjectId elementId, QorDbOpeningShapeProfileEditor& editor);
