// QorDbRailingProfileEditor.h - the in-place edit of the profile of one of a
// railing's components (a rail, a post or the balusters): the editor records
// the railing style it works with and which component it edits; the edit
// itself is the profile-definition editor's, so a saved edit reshapes the
// definition the style's component is drawn with and a discarded one leaves
// it as it was.
#pragma once
#include <memory>

#include "KyDbObjectId.h"
#include "QorDbProfileDefEditor.h"
#include "QorEdifexClass.h"
#include "QorEdifexCore.h"

class QorDbRailingStyle;
class QorRailingPath;

/// What the railing's editor adds to a profile-definition editor.
struct QOR_EDIFEX_API QorRailingProfileEditData {
  KyDbObjectId styleId;
  /// 0 to 5: guardrail, handrail, bottom rail, main post, sub post, baluster.
  int componentIndex = 0;
  /// The railing's component bit of that component.
  int componentKind = 0;
  /// A component drawn with a built-in shape when the edit began was put on
  /// this definition of that shape; null when it had a definition already.
  KyDbObjectId madeDefinitionId;
  /// The component's profile and sizing mode before that, put back when
  /// the edit is discarded.
  int formerProfileKind = 0;
  KyDbObjectId formerProfileId;
  int formerSizingMode = 1;

  bool isValid() const;
  template <class F> void fields(F& f)
  {
    f.id(340, styleId);
    f.integer(90, componentIndex);
    f.integer(91, componentKind);
    f.id(341, madeDefinitionId);
    // Filed as the style files its components, so older records read as
    // meant: the kind in a rail's numbering, the sizing mode as filed there.
    int filedKind = filedFormerKind(componentIndex, formerProfileKind);
    f.integer(92, filedKind);
    f.id(342, formerProfileId);
    int filedSizing = filedFormerSizing(formerSizingMode, true);
    f.integer(93, filedSizing);
    if constexpr (!F::kWrites) {
      formerProfileKind = filedFormerKind(componentIndex, filedKind);
      formerSizingMode = filedFormerSizing(filedSizing, false);
    }
  }
  /// A post's kind in a rail's numbering and back (the same both ways); a
  /// rail's as it is.
  static int filedFormerKind(int component, int kind);
  static int filedFormerSizing(int mode, bool toFiled);
};

class QOR_EDIFEX_API QorDbRailingProfileEditor : public QorDbProfileDefEditor {
  QOR_EDIFEX_CLASS_MEMBERS_AT(QorDbRailingProfileEditor, 41)

public:
  int componentIndex() const { return mData.componentIndex; }
  /// 0 to 5; refused otherwise.
  Kymo::ErrorStatus setComponentIndex(int index);
  int componentKind() const { return mData.componentKind; }
  Kymo::ErrorStatus setComponentKind(int kind);
  KyDbObjectId railingStyleId() const { return mData.styleId; }
  Kymo::ErrorStatus setRailingStyleId(KyDbObjectId id);
  const QorRailingProfileEditData& editData() const { return mData; }
  /// The definition made for the edit and the component's profile before it.
  Kymo::ErrorStatus setMadeDefinition(KyDbObjectId madeId, int formerKind, KyDbObjectId formerId,
                                      int formerSizingMode);

private:
  template <class Change> Kymo::ErrorStatus change(Change&& apply);
  QorRailingProfileEditData mData;
};

/// The railing's component bit of a component 0 to 5; 0 outside them.
QOR_EDIFEX_API int qorRailingComponentBit(int component);

/// Puts the style's component of the edit back on the profile it had before
/// the edit made it a definition, and removes that definition when nothing
/// refers to it any more; nothing to do (eOk) when the edit made none.
QOR_EDIFEX_API Kymo::ErrorStatus qorRestoreRailingComponent(const QorRailingProfileEditData& edit);

/// The style's component 0 to 5: a rail for 0 to 2, a post for 3 to 5; null outside them.
QOR_EDIFEX_API const QorRailingPath* qorRailingStyleComponent(const QorDbRailingStyle& style,
                                                              int component);

/// Replaces the style's component 0 to 5 by a copy with the profile and
/// sizing mode, and the placement unless it is -1.
QOR_EDIFEX_API Kymo::ErrorStatus qorSetRailingComponentProfile(QorDbRailingStyle& style,
                                                               int component, int kind,
                                                               KyDbObjectId definition,
                                                               int sizingMode, int placement = -1);

/// Begins the in-place edit of the component's profile on the railing: a
/// component drawn with a built-in shape first gets a profile definition of
/// that shape (drawn as it is, so nothing looks different), then the edit
/// profile is shown at the component's piece (a post or baluster by its
/// index; a rail at its run's start). `editorId` is the new
/// editor. eInvalidInput for a component outside 0 to 5, eNotApplicable for
/// a railing without style or a component it doesn't have, else the status
/// of what failed, the drawing unchanged (a definition made for the edit
/// is taken away again).
QOR_EDIFEX_API Kymo::ErrorStatus qorBeginRailingProfileEdit(KyDbObjectId railingId, int component,
                                                            KyDbObjectId& editorId, int piece = 0);
