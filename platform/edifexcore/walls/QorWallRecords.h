// QorWallRecords.h - what a wall keeps besides its values: the records of its
// six lists and its roof and floor lines. Records are plain data; each knows
// whether its codes are in range and lists its fields for filing.
#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "KyDbObjectId.h"
#include "KyErrorStatus.h"
#include "QorEdifexCore.h"
#include "QorInstanceBasedValue.h"

namespace Formix {
class Body;
}

/// An end of a wall.
enum QorWallEnd { kQorWallStart = 0, kQorWallEnd = 1 };

/// Overrides what the style gives one component at one end: its endcap
/// style, its cleanup priority or the cleanup radius.
struct QOR_EDIFEX_API QorWallComponentOverride {
  enum Kind { kEndcap = 0, kPriority = 1, kRadius = 2 };
  int kind = kEndcap;
  int end = kQorWallStart;
  int componentId = 0;
  KyDbObjectId endcapStyleId;
  int priority = 0;
  double radius = 0.0;

  bool isValid() const;
  bool operator==(const QorWallComponentOverride&) const = default;
  template <class F> void fields(F& f)
  {
    f.integer(90, kind);
    f.integer(91, end);
    f.integer(92, componentId);
    f.id(340, endcapStyleId);
    f.integer(93, priority);
    f.real(40, radius);
  }
};

/// Cleans a component of this wall up as if it belonged to another wall.
struct QOR_EDIFEX_API QorWallMergeRecord {
  KyDbObjectId wallId;
  int componentId = 0;

  bool isValid() const;
  bool operator==(const QorWallMergeRecord&) const = default;
  template <class F> void fields(F& f)
  {
    f.id(340, wallId);
    f.integer(90, componentId);
  }
};

/// An object that adds to, cuts or is ignored by the wall's body.
struct QOR_EDIFEX_API QorWallInterference {
  enum Kind { kIgnore = 0, kAdditive = 1, kSubtractive = 2 };
  KyDbObjectId objectId;
  int kind = kAdditive;

  bool isValid() const;
  bool operator==(const QorWallInterference&) const = default;
  template <class F> void fields(F& f)
  {
    f.id(340, objectId);
    f.integer(90, kind);
  }
};

/// A solid a record owns. Copies of the record (an undo's, a clone's) share
/// it, as nothing changes it in place: a new solid replaces it whole.
class QOR_EDIFEX_API QorWallSolid {
public:
  QorWallSolid() = default;
  explicit QorWallSolid(const Formix::Body& body);
  /// Null when there is none.
  const Formix::Body* body() const { return mBody.get(); }
  /// The same solid shared, or two whose filed images are equal.
  bool operator==(const QorWallSolid& other) const;

private:
  std::shared_ptr<const Formix::Body> mBody;
};

class KyDbQdfFiler;
class KyDbDxfFiler;
/// A solid as the modeller's image, raw natively and in binary chunks of
/// group 311 in DXF. A damaged image fails the filer and leaves the solid.
QOR_EDIFEX_API Kymo::ErrorStatus qorQdfOutSolid(KyDbQdfFiler* filer, const QorWallSolid& solid);
QOR_EDIFEX_API Kymo::ErrorStatus qorQdfInSolid(KyDbQdfFiler* filer, QorWallSolid& solid);
QOR_EDIFEX_API Kymo::ErrorStatus qorDxfOutSolid(KyDbDxfFiler* filer, const QorWallSolid& solid);
QOR_EDIFEX_API Kymo::ErrorStatus qorDxfInSolid(KyDbDxfFiler* filer, QorWallSolid& solid);

/// A body joined to, cut from or replacing a component, in the wall's own
/// coordinates.
struct QOR_EDIFEX_API QorWallBodyModifier {
  /// How the body acts: joined to its component only, cut from it, put in its
  /// place, or joined to the wall as it stands.
  enum Operation { kAdditive = 0, kSubtractive = 1, kReplace = 2, kAdditiveWall = 3 };
  KyDbObjectId bodyId;
  int componentId = 0;
  int operation = kAdditive;
  std::string description;
  QorWallSolid solid;

  bool isValid() const;
  bool operator==(const QorWallBodyModifier&) const = default;
  template <class F> void fields(F& f)
  {
    olderFields(f);
    int present = solid.body() ? 1 : 0;
    f.integer(92, present);
    // Readers fill a fresh record: one without a solid keeps none.
    if (present != 0)
      f.solid(311, solid);
  }
  /// The fields of walls filed before a modifier held a solid of its own.
  template <class F> void olderFields(F& f)
  {
    f.id(340, bodyId);
    f.integer(90, componentId);
    f.integer(91, operation);
    f.text(1, description);
  }
};

/// A profile standing out from one face of a component over a length along
/// the wall: a wall modifier style's, or a plain rectangle of its depth.
struct QOR_EDIFEX_API QorWallModifier {
  /// Where a position is measured from.
  enum PositionReference { kFromStart = 0, kFromEnd = 1, kFromMiddle = 2 };
  /// Which way along the wall the length runs from the position.
  enum Justification { kForward = 1, kBackward = 2 };
  KyDbObjectId styleId;
  int componentId = 0;
  double startOffset = 0.0;
  int startReference = kFromStart;
  double endOffset = 0.0;
  int endReference = kFromEnd;
  QorWallModifierElevation bottom;
  QorWallModifierElevation top;
  /// Set: the profile lies on the other side of the face.
  int mirrored = 0;
  /// The component's first (0) or second (1) face.
  int edge = 0;
  int justification = kForward;
  double length = 0.0;
  double depth = 0.0;
  /// Set: the profile is the style's; else a rectangle of the depth.
  int usesStyle = 0;

  bool isValid() const;
  bool operator==(const QorWallModifier&) const = default;
  template <class F> void fields(F& f)
  {
    olderFields(f);
    f.integer(96, edge);
    f.integer(97, justification);
    f.real(44, length);
    f.real(45, depth);
    f.integer(98, usesStyle);
  }
  /// The fields of walls filed before a modifier knew its face, length and
  /// depth: such a modifier reads as a plain one on the first face.
  template <class F> void olderFields(F& f)
  {
    f.id(340, styleId);
    f.integer(90, componentId);
    f.real(40, startOffset);
    f.integer(91, startReference);
    f.real(41, endOffset);
    f.integer(92, endReference);
    bottom.fields(f, 42, 93);
    top.fields(f, 43, 94);
    f.integer(95, mirrored);
  }
};

/// The dialogs and commands that place a modifier on a wall's plan call it so.
using QorWallPlanModifier = QorWallModifier;

/// A profile swept along a component.
struct QOR_EDIFEX_API QorWallSweep {
  int componentId = 0;
  KyDbObjectId profileId;
  int mirrorX = 0;
  int mirrorY = 0;
  /// How the swept body acts on its component, as a body modifier's does:
  /// a sweep made today takes the component's place.
  int operation = QorWallBodyModifier::kReplace;
  /// Set: the sweep is cut by the wall's roof and floor lines.
  int appliesCutLines = 0;
  /// The angles (radians) the sweep is mitred by at the wall's start and end,
  /// where it meets the sweep of another wall.
  double startMiterAngle = 0.0;
  double endMiterAngle = 0.0;
  /// Where the profile stands off the component, across the wall and up.
  double xOffset = 0.0;
  double yOffset = 0.0;

  bool isValid() const;
  bool operator==(const QorWallSweep&) const = default;
  template <class F> void fields(F& f)
  {
    operationFields(f);
    f.real(40, startMiterAngle);
    f.real(41, endMiterAngle);
    f.real(42, xOffset);
    f.real(43, yOffset);
  }
  /// The fields of walls filed before a sweep knew its miter angles and
  /// offsets: such a sweep reads unmitred, on its component.
  template <class F> void operationFields(F& f)
  {
    olderFields(f);
    f.integer(93, operation);
    f.integer(94, appliesCutLines);
  }
  /// The fields of walls filed before a sweep knew its operation and cut
  /// lines: such a sweep reads as one replacing its component, uncut.
  template <class F> void olderFields(F& f)
  {
    f.integer(90, componentId);
    f.id(340, profileId);
    f.integer(91, mirrorX);
    f.integer(92, mirrorY);
  }
};

/// Files the count of `items` in group 90, then each item, through its
/// older field list when `older`. A count read outside 0 to `most` marks the
/// list damaged and reads no item.
template <class F, class Item, class Walk>
void qorWallCountedFieldsWith(F& f, std::vector<Item>& items, int most, bool& damaged, Walk walk)
{
  int count = static_cast<int>(items.size());
  f.integer(90, count);
  damaged = count < 0 || count > most;
  if (damaged)
    count = 0;
  items.resize(static_cast<std::size_t>(count));
  for (Item& item : items)
    walk(item);
}
template <class F, class Item>
void qorWallCountedFields(F& f, std::vector<Item>& items, int most, bool& damaged,
                          bool older = false)
{
  qorWallCountedFieldsWith(f, items, most, damaged, [&](Item& item) {
    if constexpr (requires { item.olderFields(f); }) {
      if (older) {
        item.olderFields(f);
        return;
      }
    }
    item.fields(f);
  });
}

/// A point of a roof or floor line: along the wall from its start, end or
/// middle, and up from the wall's bottom or top.
struct QOR_EDIFEX_API QorWallCutLineVertex {
  enum Horizontal { kFromStart = 0, kFromEnd = 1, kFromMiddle = 3 };
  enum Vertical { kFromBottom = 2, kFromTop = 7 };
  double horizontalOffset = 0.0;
  int horizontalReference = kFromStart;
  double verticalOffset = 0.0;
  int verticalReference = kFromBottom;

  bool isValid() const;
  bool operator==(const QorWallCutLineVertex&) const = default;
  template <class F> void fields(F& f)
  {
    f.real(40, horizontalOffset);
    f.integer(90, horizontalReference);
    f.real(41, verticalOffset);
    f.integer(91, verticalReference);
  }
};

/// A wall's roof line (kind 0) or floor line (kind 1). A wall without one
/// runs along its top or its bottom.
class QOR_EDIFEX_API QorWallCutLine {
public:
  enum Kind { kRoof = 0, kFloor = 1 };
  /// A point of the line: the distance along the wall and the height.
  struct Point {
    double along;
    double height;
  };

  explicit QorWallCutLine(int kind = kRoof) : mKind(kind == kFloor ? kFloor : kRoof) {}
  int kind() const { return mKind; }
  int vertexCount() const { return static_cast<int>(mVertices.size()); }
  /// Null outside 0 to count - 1.
  const QorWallCutLineVertex* vertexAt(int index) const;
  /// Refuses a vertex with an unknown reference or a non-finite offset
  /// (eInvalidInput), or an index past the end (eInvalidIndex).
  Kymo::ErrorStatus addVertex(const QorWallCutLineVertex& vertex);
  Kymo::ErrorStatus insertVertex(int index, const QorWallCutLineVertex& vertex);
  Kymo::ErrorStatus setVertexAt(int index, const QorWallCutLineVertex& vertex);
  Kymo::ErrorStatus removeVertex(int index);
  /// The vertices placed on a wall of the length and base height, in order.
  std::vector<Point> evaluate(double baseHeight, double length) const;
  /// The line of the wall whose ends swapped: every vertex stays where it
  /// was along the wall (from the start becomes from the end, the other
  /// way round, and from the middle changes sign), in the reverse order.
  void reverse();

  bool isValid() const;
  bool operator==(const QorWallCutLine&) const = default;
  template <class F> void fields(F& f)
  {
    f.integer(90, mKind);
    qorWallCountedFields(f, mVertices, kMaxVertices, mDamaged);
  }

  /// More than this is no line of a wall but a damaged record.
  static constexpr int kMaxVertices = 100000;

private:
  int mKind;
  std::vector<QorWallCutLineVertex> mVertices;
  bool mDamaged = false;
};

/// One of a wall's lists: count, at, add, remove. Adding refuses an invalid
/// record (eInvalidInput); an index outside the list is eInvalidIndex.
template <class Record> class QorWallRecordList {
public:
  int count() const { return static_cast<int>(mRecords.size()); }
  const Record* at(int index) const
  {
    return index >= 0 && index < count() ? &mRecords[std::size_t(index)] : nullptr;
  }
  Record* at(int index)
  {
    return index >= 0 && index < count() ? &mRecords[std::size_t(index)] : nullptr;
  }
  Kymo::ErrorStatus add(const Record& record)
  {
    if (!record.isValid())
      return Kymo::eInvalidInput;
    mRecords.push_back(record);
    return Kymo::eOk;
  }
  /// The index of the first record equal to it; -1 for none.
  int find(const Record& record) const
  {
    const auto found = std::find(mRecords.begin(), mRecords.end(), record);
    return found == mRecords.end() ? -1 : int(found - mRecords.begin());
  }
  Kymo::ErrorStatus remove(int index)
  {
    if (!at(index))
      return Kymo::eInvalidIndex;
    mRecords.erase(mRecords.begin() + index);
    return Kymo::eOk;
  }
  bool isValid() const
  {
    if (mDamaged)
      return false;
    for (const Record& record : mRecords)
      if (!record.isValid())
        return false;
    return true;
  }
  /// Drops the records the predicate picks.
  template <class Predicate> void removeIf(Predicate picked) { std::erase_if(mRecords, picked); }
  bool operator==(const QorWallRecordList&) const = default;
  /// The count in group 90, then each record; through the records' older
  /// field lists when `older`.
  template <class F> void fields(F& f, bool older = false)
  {
    qorWallCountedFields(f, mRecords, kMaxRecords, mDamaged, older);
  }
  /// The count in group 90, then each record as `walk` (record) files it.
  template <class F, class Walk> void fieldsWith(F& f, Walk walk)
  {
    qorWallCountedFieldsWith(f, mRecords, kMaxRecords, mDamaged, walk);
  }

  /// More than this is no list of a wall but a damaged record.
  static constexpr int kMaxRecords = 100000;

private:
  std::vector<Record> mRecords;
  bool mDamaged = false;
};

/// What a wall keeps besides its values: its six lists and its roof and
/// floor lines (none for the default line). Most walls have none of them,
/// so a wall keeps all of it in one place made only when something is there.
struct QOR_EDIFEX_API QorWallRecords {
  QorWallRecordList<QorWallComponentOverride> overrides;
  QorWallRecordList<QorWallMergeRecord> merges;
  QorWallRecordList<QorWallInterference> interferences;
  QorWallRecordList<QorWallBodyModifier> bodyModifiers;
  QorWallRecordList<QorWallModifier> wallModifiers;
  QorWallRecordList<QorWallSweep> sweeps;
  std::optional<QorWallCutLine> roofLine;
  std::optional<QorWallCutLine> floorLine;

  bool operator==(const QorWallRecords&) const = default;
};
