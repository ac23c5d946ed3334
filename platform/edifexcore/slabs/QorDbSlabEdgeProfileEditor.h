// QorDbSlabEdgeProfileEditor.h - the in-place edit of the profiles of one
// edge of a slab or roof slab: the editor records which edge it edits and
// the edge style that edge had when the edit began; the edit itself is the
// profile-definition editor's, so a saved edit reshapes the definition the
// edge style draws with and a discarded one leaves it as it was.
#pragma once
#include "KyDbObjectId.h"
#include "QorDbProfileDefEditor.h"
#include "QorEdifexClass.h"
#include "QorEdifexCore.h"

/// What the slab edge editor adds to a profile-definition editor.
struct QOR_EDIFEX_API QorSlabEdgeProfileEditData {
  /// The edge's index in the slab's outline; 0xFFFF before one is picked.
  int edgeIndex = 0xFFFF;
  KyDbObjectId edgeStyleId;

  bool isValid() const { return edgeIndex >= 0 && edgeIndex <= 0xFFFF; }
  bool operator==(const QorSlabEdgeProfileEditData&) const = default;
  template <class F> void fields(F& f)
  {
    f.integer(90, edgeIndex);
    f.id(340, edgeStyleId);
  }
};

class QOR_EDIFEX_API QorDbSlabEdgeProfileEditor : public QorDbProfileDefEditor {
  QOR_EDIFEX_CLASS_MEMBERS_AT(QorDbSlabEdgeProfileEditor, 41)

public:
  int edgeIndex() const { return mData.edgeIndex; }
  /// 16 bits; refused (eInvalidInput) outside them.
  Kymo::ErrorStatus setEdgeIndex(int index);
  /// The style of the edited edge, which the end of the edit removes when
  /// nothing uses it any more.
  KyDbObjectId edgeStyleId() const { return mData.edgeStyleId; }
  /// Null, or a slab or roof-slab edge style.
  Kymo::ErrorStatus setEdgeStyleId(KyDbObjectId id);
  /// The edge index and the style that edge of the slab has; eInvalidIndex
  /// for an edge the slab lacks, nothing changed then.
  Kymo::ErrorStatus setEdgeOf(KyDbObjectId slabId, int edgeIndex);
  const QorSlabEdgeProfileEditData& editData() const { return mData; }

private:
  template <class Change> Kymo::ErrorStatus change(Change&& apply);
  QorSlabEdgeProfileEditData mData;
};
