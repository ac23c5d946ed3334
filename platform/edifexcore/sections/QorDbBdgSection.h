// QorDbBdgSection.h - building sections and elevations generated from a
// section or elevation line: the 3d kind keeps the pieces the line's cut
// kept (a clip volume result); the 2d kind is core's 2d section, the cut
// faces' outline and the visible edges of what lies behind, flat in plan.
// Both are placed at a point and brought up to date from their line.
#pragma once
#include "KyDbObjectId.h"
#include "KyGePoint3d.h"
#include "QorDbClipVolRes.h"
#include "QorEdifexClass.h"

/// The pieces of a line's cut, moved so the line's start lies at the
/// location. Its line's change marks it out of date until it is updated.
class QOR_EDIFEX_API QorDbBdgSection : public QorDbClipVolRes {
  QOR_EDIFEX_CLASS_MEMBERS(QorDbBdgSection)

public:
  QorDbBdgSection();
  /// Set when its line changed after it was made; filed.
  bool isOutOfDate() const { return mOutOfDate; }
  Kymo::ErrorStatus setOutOfDate(bool on);
  /// A change of its line marks it out of date.
  Kymo::ErrorStatus message(const KyDbObject* sender, int messageKind, int relationKind) override;
  /// Its line too, so that the relation graph tells it of the line's changes.
  void getReferences(QorObjReferenceMap& map) const override;

private:
  bool mOutOfDate = false;
};

enum class QorBdgSectionKind { k3d, k2d };

/// Makes a result of the kind from the line cutting the objects, its
/// placement point at `at`, in the line's drawing's model space; the line
/// keeps the objects for this result's updates (and as its last selection)
/// without marking its other results. eInvalidInput for no objects,
/// eNotThatKindOfClass for a line that is none; nothing is made then.
QOR_EDIFEX_API Kymo::ErrorStatus
qorGenerateBdgSection(KyDbObjectId lineId, const KyDbObjectIdArray& objects, const KyGePoint3d& at,
                      QorBdgSectionKind kind, KyDbObjectId& resultId);
/// Cuts again the objects the result was made from (the line's last
/// selection for a result it keeps none for) and replaces the result's
/// contents, its placement kept; eNotThatKindOfClass for another object,
/// eInvalidInput when its line is gone (the result then stays as it was).
QOR_EDIFEX_API Kymo::ErrorStatus qorUpdateBdgSection(KyDbObjectId resultId);
/// While on, a result copied without its line is updated from the objects
/// its source was cut from. The library switches it on while it is loaded.
QOR_EDIFEX_API void qorWatchBdgSectionCopies(bool on);
