// QorDbDimensionGroup.h - a dimension group: chains of dimension points
// measured along one direction, the objects attached to it with the
// block-reference paths they were picked through, the text overrides of its
// dimensions, and its placement (location, direction, normal). Setters
// refuse what is invalid with a status and leave the group unchanged.
#pragma once
#include <string>
#include <vector>

#include "KyDbObjectId.h"
#include "KyGePoint3d.h"
#include "KyGeVector3d.h"
#include "QorDbGeo.h"
#include "QorEdifexClass.h"
#include "QorZelmCore.h"
#include "QorZelmFields.h"

/// One dimension point of a chain: where its extension line starts and ends
/// and the point on the dimension line.
struct QOR_ZELM_API QorDimChainPoint {
  KyGePoint3d extensionStart;
  KyGePoint3d extensionEnd;
  KyGePoint3d dimensionPoint;
  bool isValid() const;
  bool operator==(const QorDimChainPoint&) const = default;
  template <class F> void fields(F& f, bool&)
  {
    f.point(140, extensionStart);
    f.point(143, extensionEnd);
    f.point(146, dimensionPoint);
  }
};

struct QOR_ZELM_API QorDimChain {
  static constexpr int kMaxPoints = 100000;
  std::vector<QorDimChainPoint> points;
  bool operator==(const QorDimChain&) const = default;
  template <class F> void fields(F& f, bool& damaged)
  {
    qorZelmCountedFields(f, 91, points, kMaxPoints, damaged);
  }
};

/// An attached object and the block-reference path (null when picked
/// directly) through which it was picked.
struct QOR_ZELM_API QorDimAttachedObject {
  KyDbObjectId object;
  KyDbObjectId path;
  bool operator==(const QorDimAttachedObject&) const = default;
  template <class F> void fields(F& f, bool&)
  {
    f.id(330, object);
    f.id(331, path);
  }
};

/// A point the user added to or removed from what the contents give.
struct QOR_ZELM_API QorDimPointRecord {
  enum Kind : int { kAdded = 0, kRemoved = 1 };
  KyGePoint3d point;
  int kind = kAdded;
  bool isValid() const;
  bool operator==(const QorDimPointRecord&) const = default;
  template <class F> void fields(F& f, bool&)
  {
    f.point(140, point);
    f.integer(170, kind);
  }
};

/// What one dimension's text shows in place of the measured value.
struct QOR_ZELM_API QorDimensionTextOverride {
  enum Kind : int { kNone = 0, kNumber = 1, kText = 2 };
  static constexpr std::size_t kMaxText = 1024;
  int visible = 1;
  int kind = kNone;
  double number = 0.0;
  std::string text;
  std::string prefix;
  std::string suffix;
  int underline = 0;
  bool isValid() const;
  bool operator==(const QorDimensionTextOverride&) const = default;
  template <class F> void fields(F& f)
  {
    f.integer(171, visible);
    f.integer(172, kind);
    f.real(40, number);
    f.text(1, text);
    f.text(2, prefix);
    f.text(3, suffix);
    f.integer(173, underline);
  }
};

/// The override of the text of dimension `index` of chain `chain`.
struct QOR_ZELM_API QorDimTextOverrideRecord {
  int chain = 0;
  int index = 0;
  QorDimensionTextOverride text;
  bool operator==(const QorDimTextOverrideRecord&) const = default;
  template <class F> void fields(F& f, bool&)
  {
    f.integer(92, chain);
    f.integer(93, index);
    text.fields(f);
  }
};

/// A text moved by the user from where its dimension puts it.
struct QOR_ZELM_API QorDimMovedText {
  int chain = 0;
  int index = 0;
  KyGeVector3d offset;
  bool operator==(const QorDimMovedText&) const = default;
  template <class F> void fields(F& f, bool&)
  {
    f.integer(92, chain);
    f.integer(93, index);
    f.vector(11, offset);
  }
};

/// An extension line the user gave a length of its own, from its dimension line.
struct QOR_ZELM_API QorDimMovedExtensionLine {
  int chain = 0;
  int index = 0;
  double length = 0.0;
  bool operator==(const QorDimMovedExtensionLine&) const = default;
  template <class F> void fields(F& f, bool&)
  {
    f.integer(92, chain);
    f.integer(93, index);
    f.real(44, length);
  }
};

struct QOR_ZELM_API QorDimGroupData {
  static constexpr int kMaxChains = 10;
  /// The level whose record added moved texts and extension lines.
  static constexpr std::int16_t kGrownVersion = 42;
  static constexpr int kMaxAttached = 100000;
  static constexpr int kMaxRecords = 100000;
  KyDbObjectId style;
  std::vector<QorDimChain> chains;
  std::vector<QorDimAttachedObject> attached;
  std::vector<QorDimPointRecord> pointRecords;
  /// The group's override store.
  std::vector<QorDimTextOverrideRecord> overrides;
  /// A host colour index, 0 to 256.
  int markerColour = 1;
  int complete = 0;
  std::vector<QorDimMovedText> movedTexts;
  std::vector<QorDimMovedExtensionLine> movedExtensionLines;
  bool damaged = false;

  bool isValid() const;
  bool operator==(const QorDimGroupData&) const = default;
  template <class F> void fields(F& f)
  {
    olderFields(f);
    qorZelmCountedFields(f, 97, movedTexts, kMaxRecords, damaged);
    qorZelmCountedFields(f, 98, movedExtensionLines, kMaxRecords, damaged);
  }
  /// Records of level 41 kept no moved texts or extension lines.
  template <class F> void olderFields(F& f)
  {
    f.id(340, style);
    qorZelmCountedFields(f, 90, chains, kMaxChains, damaged);
    qorZelmCountedFields(f, 94, attached, kMaxAttached, damaged);
    qorZelmCountedFields(f, 95, pointRecords, kMaxRecords, damaged);
    qorZelmCountedFields(f, 96, overrides, kMaxRecords, damaged);
    f.integer(174, markerColour);
    f.integer(175, complete);
  }
};

class QOR_ZELM_API QorDbDimensionGroup : public QorDbGeo {
  QOR_EDIFEX_CLASS_MEMBERS_AT(QorDbDimensionGroup, 42)

public:
  QorDbDimensionGroup();

  KyDbObjectId styleId() const { return mData.style; }
  /// The style as the display sets' classification filters ask it.
  Kymo::ErrorStatus styleId(KyDbObjectId& id) const override
  {
    id = mData.style;
    return Kymo::eOk;
  }
  /// eNotThatKindOfClass for an id that is not a dimension style, eWrongDatabase
  /// for a style of another drawing than the group's. The
  /// group keeps its chains: those beyond the style's count are dropped only
  /// when the group is completed.
  Kymo::ErrorStatus setStyle(KyDbObjectId style);

  int chainCount() const { return int(mData.chains.size()); }
  /// eInvalidInput outside 1 to 10; new chains are empty, chains beyond the count go.
  Kymo::ErrorStatus setChainCount(int count);
  /// The points of a chain; empty for an index outside the chains.
  std::vector<QorDimChainPoint> chainPoints(int chain) const;
  /// eOk, or eDuplicateKey when the chain has a point at the same dimension
  /// point; eInvalidIndex for no such chain, eInvalidInput for a point that
  /// is not finite.
  Kymo::ErrorStatus addPoint(int chain, const QorDimChainPoint& point);
  /// Takes out the point whose dimension point lies nearest `position`, within
  /// `tol`; eKeyNotFound when none does.
  Kymo::ErrorStatus removePointNear(int chain, const KyGePoint3d& position, double tol);

  const std::vector<QorDimAttachedObject>& attachedObjects() const { return mData.attached; }
  /// eOk; eDuplicateKey when attached already; passed over: eNullObjectId
  /// for null or the group itself, eWasErased for an erased object,
  /// eCoincidentPoints for one on a locked layer; eHostCallFailed for an
  /// object the contents registry does not take, or of another drawing.
  Kymo::ErrorStatus attach(KyDbObjectId object, KyDbObjectId path = {});
  /// The same for each object, its status in `statuses`, in one change of
  /// the group; a failure of that change is answered and nothing attached.
  Kymo::ErrorStatus attachAll(const std::vector<QorDimAttachedObject>& objects,
                              std::vector<Kymo::ErrorStatus>& statuses);
  /// eOk, or eKeyNotFound when the object is not attached.
  Kymo::ErrorStatus detach(KyDbObjectId object);
  /// The attached objects are display references: a change of one draws
  /// the groups attached to it again, and no other.
  void getReferences(QorObjReferenceMap& map) const override;

  const std::vector<QorDimPointRecord>& pointRecords() const { return mData.pointRecords; }
  Kymo::ErrorStatus addPointRecord(const QorDimPointRecord& record);
  Kymo::ErrorStatus clearPointRecords();
  int markerColour() const { return mData.markerColour; }
  /// eInvalidInput outside 0 to 256.
  Kymo::ErrorStatus setMarkerColour(int colour);

  /// The override of a dimension's text; false when it has none.
  bool textOverride(int chain, int index, QorDimensionTextOverride& text) const;
  /// Kind kNone with the text shown and no prefix, suffix or underline
  /// takes the override away. eInvalidIndex for no such chain or no such
  /// dimension (one between each two of the chain's points, its own and
  /// those its objects give);
  /// eInvalidInput for a text longer than 1024 or a number that is not finite.
  Kymo::ErrorStatus setTextOverride(int chain, int index, const QorDimensionTextOverride& text);
  const std::vector<QorDimTextOverrideRecord>& textOverrides() const { return mData.overrides; }

  /// How far the text of a dimension was moved; false when it was not.
  bool textOffset(int chain, int index, KyGeVector3d& offset) const;
  /// A zero offset puts the text back. eInvalidIndex for no such chain or a
  /// negative index, eInvalidInput for an offset not finite.
  Kymo::ErrorStatus setTextOffset(int chain, int index, const KyGeVector3d& offset);
  /// The length an extension line was given; false when it has its own.
  bool extensionLineLength(int chain, int index, double& length) const;
  /// A length below 0 takes it away; eInvalidInput for one not finite.
  Kymo::ErrorStatus setExtensionLineLength(int chain, int index, double length);
  /// Puts every moved text (and extension line) of a chain, or of all chains
  /// for -1, back.
  Kymo::ErrorStatus removeTextOffsets(int chain = -1);
  Kymo::ErrorStatus removeExtensionLineLengths(int chain = -1);

  /// The step that ends a group's creation: its style's chain count holds
  /// (chains added empty or dropped). eNotThatKindOfClass without a style.
  Kymo::ErrorStatus complete();
  bool isComplete() const { return mData.complete != 0; }

  void describe(QorDesc& list) const override;
  const QorDimGroupData& data() const { return mData; }

private:
  /// The checks of `attach` after those of null, erased and attached objects.
  Kymo::ErrorStatus attachable(KyDbObjectId object) const;
  /// The points a chain measures: its own, or those its objects give too.
  std::size_t measuredPointCount(int chain) const;
  QorDimGroupData mData;
};

QOR_ZELM_API Kymo::ErrorStatus qorOpenDimensionGroup(QorDbDimensionGroup*& group, KyDbObjectId id,
                                                     KyDbOpenMode mode, bool openErased = false);
