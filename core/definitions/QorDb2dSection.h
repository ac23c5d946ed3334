// QorDb2dSection.h - 2d sections: flat line work cut or viewed from a
// building model, grouped by the object each line came from, with an
// optional hatched area and masking regions. A section whose edit flag is
// set is one pending change to a line of another section.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "KyGePoint2d.h"
#include "QorDbGeo.h"
#include "QorGeProfile.h"
#include "QorImpArray.h"

class QorDb2dSection;

/// A 2d point of the section's own coordinate system.
class QorSectionVertex : public QorImpObj {
public:
  KYRX_DECLARE_MEMBERS(QorSectionVertex)
  static constexpr std::int16_t kFirstVersion = 30;
  static constexpr std::int16_t kCurrentVersion = 40;

  std::int16_t firstVersion() const override { return kFirstVersion; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  Kymo::ErrorStatus scaleBy(const QorScaleInfo& scale) override;

  const KyGePoint2d& point() const { return mPoint; }
  /// Nothing changes for a point equal within the host's tolerance.
  Kymo::ErrorStatus setPoint(const KyGePoint2d& point);

private:
  KyGePoint2d mPoint;
};

/// List codes of a group's three segment lists.
enum class QorSectionList : std::int32_t { eLinework = 0, eSurface = 1, eSection = 2 };

/// One straight line of a section with the line-work component that draws it.
class QorSectionSegment : public QorImpObj {
public:
  KYRX_DECLARE_MEMBERS(QorSectionSegment)
  static constexpr std::int16_t kFirstVersion = 30;
  static constexpr std::int16_t kCurrentVersion = 40;
  static constexpr std::uint16_t kAdded = 1;
  static constexpr std::uint16_t kModified = 2;

  std::int16_t firstVersion() const override { return kFirstVersion; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  /// Versions below 40 hold two vertex indices in place of the points.
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  /// The points are no part of the DXF form.
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  Kymo::ErrorStatus scaleBy(const QorScaleInfo& scale) override;

  const KyGePoint2d& startPoint() const { return mStart; }
  Kymo::ErrorStatus setStartPoint(const KyGePoint2d& point);
  const KyGePoint2d& endPoint() const { return mEnd; }
  Kymo::ErrorStatus setEndPoint(const KyGePoint2d& point);
  std::uint16_t component() const { return mComponent; }
  Kymo::ErrorStatus setComponent(std::uint16_t component);
  bool isAdded() const { return (mFlags & kAdded) != 0; }
  Kymo::ErrorStatus setAdded(bool on);
  bool isModified() const { return (mFlags & kModified) != 0; }
  Kymo::ErrorStatus setModified(bool on);
  /// A user's edit: added or modified.
  bool isEdited() const { return (mFlags & (kAdded | kModified)) != 0; }
  std::uint16_t flags() const { return mFlags; }
  std::int32_t oldStartIndex() const { return mOldStart; }
  Kymo::ErrorStatus setOldStartIndex(std::int32_t index);
  std::int32_t oldEndIndex() const { return mOldEnd; }
  Kymo::ErrorStatus setOldEndIndex(std::int32_t index);
  Kymo::ErrorStatus setOldIndices(std::int32_t start, std::int32_t end);
  /// The list code of the list holding the segment; line work in no group.
  QorSectionList segmentKind() const;

private:
  template <class T> Kymo::ErrorStatus change(T& field, const T& value);
  Kymo::ErrorStatus setFlag(std::uint16_t bit, bool on);

  std::uint16_t mFlags = 0;
  std::uint16_t mComponent = 0;
  KyGePoint2d mStart;
  KyGePoint2d mEnd;
  std::int32_t mOldStart = 0;
  std::int32_t mOldEnd = 0;
};

/// The segments that one source object gave, in three lists.
class Qor2dSectionSegmentGroup : public QorImpObj {
public:
  KYRX_DECLARE_MEMBERS(Qor2dSectionSegmentGroup)
  static constexpr std::int16_t kFirstVersion = 40;
  static constexpr std::int16_t kCurrentVersion = 40;

  Qor2dSectionSegmentGroup();
  std::int16_t firstVersion() const override { return kFirstVersion; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  Kymo::ErrorStatus audit(KyDbAuditInfo* info) override;
  Kymo::ErrorStatus scaleBy(const QorScaleInfo& scale) override;

  KyDbObjectId sourceId() const { return mSourceId; }
  Kymo::ErrorStatus setSourceId(KyDbObjectId id);
  QorImpArray& list(QorSectionList code);
  const QorImpArray& list(QorSectionList code) const;
  int surfaceCount() const { return mSurface.count(); }
  QorSectionSegment* surfaceSegmentAt(int index) { return segmentAt(mSurface, index); }
  int sectionCount() const { return mSection.count(); }
  QorSectionSegment* sectionSegmentAt(int index) { return segmentAt(mSection, index); }
  int lineworkCount() const { return mLinework.count(); }
  QorSectionSegment* lineworkSegmentAt(int index) { return segmentAt(mLinework, index); }
  int segmentCount() const { return mSurface.count() + mSection.count() + mLinework.count(); }
  bool hasEditedSegments() const;
  /// Deletes every segment that is neither added nor modified.
  Kymo::ErrorStatus removeUneditedSegments();

  /// Null outside the list or for a member that is no segment.
  static QorSectionSegment* segmentAt(const QorImpArray& list, int index);

private:
  KyDbObjectId mSourceId;
  QorImpArray mSurface;
  QorImpArray mSection;
  QorImpArray mLinework;
};

/// A masking region: where line work and hatching are kept or hidden.
class Qor2dSectionHatchRegion : public QorImpObj {
public:
  KYRX_DECLARE_MEMBERS(Qor2dSectionHatchRegion)
  static constexpr std::int16_t kFirstVersion = 40;
  static constexpr std::int16_t kCurrentVersion = 40;
  enum Flag : std::uint16_t {
    kAppliesToSurface = 1,
    kAppliesToSection = 2,
    kAppliesToLinework = 4,
    kAppliesToOutline = 8,
    kAppliesToHatch = 16,
    kIsSubtractive = 32
  };

  std::int16_t firstVersion() const override { return kFirstVersion; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  Kymo::ErrorStatus scaleBy(const QorScaleInfo& scale) override;

  const QorGeProfile* profile() const { return mProfile.get(); }
  /// Takes the profile over; the old one goes.
  Kymo::ErrorStatus setProfile(std::unique_ptr<QorGeProfile> profile);
  const KyDbObjectIdArray& objectIds() const { return mObjectIds; }
  Kymo::ErrorStatus setObjectIds(const KyDbObjectIdArray& ids);
  bool hasObjectIds() const { return !mObjectIds.empty(); }
  /// Empty ids mean every group.
  bool appliesToSource(KyDbObjectId sourceId) const;
  std::uint16_t flags() const { return mFlags; }
  bool hasFlag(Flag flag) const { return (mFlags & flag) != 0; }
  Kymo::ErrorStatus setFlag(Flag flag, bool on);
  std::uint16_t number() const { return mNumber; }
  /// Given by the section that takes the region.
  void setNumber(std::uint16_t number) { mNumber = number; }

private:
  std::unique_ptr<QorGeProfile> mProfile;
  KyDbObjectIdArray mObjectIds;
  std::uint16_t mFlags = 0;
  std::uint16_t mNumber = 0;
};

class QorImp2dSection : public QorImpGeo {
public:
  KYRX_DECLARE_MEMBERS(QorImp2dSection)
  static constexpr std::int16_t kFirstVersion = 30;
  static constexpr std::int16_t kCurrentVersion = 40;
  static constexpr std::uint16_t kCarriesEdits = 1;
  static constexpr std::uint16_t kLineworkEdit = 2;
  static constexpr std::uint16_t kOutOfDate = 4;

  QorImp2dSection();
  ~QorImp2dSection() override;
  std::int16_t firstVersion() const override { return kFirstVersion; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  /// Versions 30 to 39 held all points as vertices and one list of segments.
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  /// Style, related object, flags and the vertices come back; the groups don't.
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  Kymo::ErrorStatus audit(KyDbAuditInfo* info) override;
  void getReferences(QorObjReferenceMap& map) const override;
  /// Without `arg` (a copy checked) a section that has lost its related object
  /// asks to be removed; with it an ordinary section whose related object is no
  /// usable entity beside it forgets the object, and `count` goes up.
  int purgeReferences(int& count, void* arg) override;
  void describe(QorDesc& list) const override;
  void setDatabaseDefaults(KyDbDatabase* database) override;
  Kymo::ErrorStatus scaleBy(const QorScaleInfo& scale) override;
  Kymo::ErrorStatus styleId(KyDbObjectId& id) const override;
  /// The line of the segment with the marker, in world coordinates.
  std::unique_ptr<KyDbEntity> createSubentity(int index, int type) const override;
  // A line-work edit object stays where its section puts it.
  Kymo::ErrorStatus transformBy(const KyGeMatrix3d& matrix) override;
  Kymo::ErrorStatus setLocation(const KyGePoint3d& point) override;
  Kymo::ErrorStatus setNormal(const KyGeVector3d& normal) override;
  Kymo::ErrorStatus setRotation(double angle) override;

  KyDbObjectId styleObjectId() const { return mStyleId; }
  void setStyleObjectId(KyDbObjectId id) { mStyleId = id; }
  KyDbObjectId relatedId() const { return mRelatedId; }
  void setRelatedId(KyDbObjectId id) { mRelatedId = id; }
  std::uint16_t flags() const { return mFlags; }
  void setFlags(std::uint16_t flags) { mFlags = flags; }
  bool isLineworkEdit() const { return (mFlags & kLineworkEdit) != 0; }
  std::uint32_t editedMarker() const { return mEditedMarker; }
  void setEditedMarker(std::uint32_t marker) { mEditedMarker = marker; }

  QorImpArray& vertices() { return mVertices; }
  const QorImpArray& vertices() const { return mVertices; }
  QorImpArray& groups() { return mGroups; }
  const QorImpArray& groups() const { return mGroups; }
  /// Null outside the list.
  Qor2dSectionSegmentGroup* groupAt(int index) const;
  Qor2dSectionSegmentGroup* outlineGroup() const { return mOutline.get(); }
  /// The outline group, made when missing.
  Qor2dSectionSegmentGroup& ensureOutlineGroup();
  void deleteOutlineGroup() { mOutline.reset(); }
  const QorGeProfile* profile() const { return mProfile.get(); }
  void setProfile(std::unique_ptr<QorGeProfile> profile);
  QorImpArray& hatchRegions() { return mHatchRegions; }
  const QorImpArray& hatchRegions() const { return mHatchRegions; }

  int segmentCount() const;
  /// Markers count from 2: surface and section segments group by group, then
  /// each group's line work, then the outline's.
  QorSectionSegment* segmentAtMarker(std::int64_t marker) const;
  /// Of a line-work edit object: the first line work of the outline group, else of group 0.
  QorSectionSegment* editedSegment() const;
  /// Calls `visit(segment, marker)` in marker order.
  void forEachSegmentInMarkerOrder(
      const std::function<void(QorSectionSegment&, std::int64_t)>& visit) const;

  // Line work in and out (see Qor2dSectionLinework.cpp).
  Kymo::ErrorStatus addSegment(const KyGePoint2d& start, const KyGePoint2d& end,
                               KyDbObjectId sourceId, int kind, std::uint16_t customComponent,
                               QorSectionList list, bool added, bool modified);
  Kymo::ErrorStatus applyEditSegment(const KyGePoint2d& start, const KyGePoint2d& end,
                                     std::uint16_t component, KyDbObjectId sourceId,
                                     QorSectionList list, bool exact);
  Kymo::ErrorStatus moveSegment(QorSectionSegment& segment, std::uint16_t component,
                                KyDbObjectId sourceId, QorSectionList list);
  Kymo::ErrorStatus purgeUneditedSegments();
  bool hasEditedSegments() const;
  Kymo::ErrorStatus transferEdits(QorImp2dSection& oldSection, bool reserved, bool transferEdited,
                                  bool removeTransferred);
  Kymo::ErrorStatus clearLineWork();
  /// Takes the segment out of its list and deletes it; eInvalidInput when it is in none.
  Kymo::ErrorStatus removeSegment(QorSectionSegment& segment);
  /// The group of the source object, appended when missing.
  Qor2dSectionSegmentGroup& groupFor(KyDbObjectId sourceId);

private:
  Kymo::ErrorStatus qdfInOldLinework(KyDbQdfFiler* filer, std::int16_t version);
  Kymo::ErrorStatus qdfInOwned(KyDbQdfFiler* filer, std::int16_t version);

  KyDbObjectId mStyleId;
  KyDbObjectId mRelatedId;
  QorImpArray mVertices;
  QorImpArray mGroups;
  std::unique_ptr<Qor2dSectionSegmentGroup> mOutline;
  std::unique_ptr<QorGeProfile> mProfile;
  std::uint16_t mFlags = 0;
  QorImpArray mHatchRegions;
  std::uint32_t mEditedMarker = 0;
};

class QorDb2dSection : public QorDbGeo {
public:
  KYRX_DECLARE_MEMBERS(QorDb2dSection)
  static constexpr std::int16_t kFirstVersion = 30;
  static constexpr std::int16_t kCurrentVersion = 40;

  QorDb2dSection();
  /// For derived classes, which then `setImp` their own implementation object.
  explicit QorDb2dSection(bool noImp);
  std::int16_t firstVersion() const override { return kFirstVersion; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  const KyRxClass* impBaseClass() const override { return QorImp2dSection::desc(); }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  /// "SECT".
  std::string& defaultLayerKey(std::string& key) const override;

  QorImp2dSection* imp2d() { return static_cast<QorImp2dSection*>(imp()); }
  const QorImp2dSection* imp2d() const { return static_cast<const QorImp2dSection*>(imp()); }

  using QorDbGeo::styleId;
  KyDbObjectId styleId() const;
  /// eNullObjectId for a null id.
  Kymo::ErrorStatus setStyleId(KyDbObjectId id);
  /// Null for a line-work edit object.
  KyDbObjectId sourceId() const;
  /// eInvalidInput for a line-work edit object.
  Kymo::ErrorStatus setSourceId(KyDbObjectId id);
  /// Null for an ordinary section.
  KyDbObjectId parentSectionId() const;
  /// eInvalidInput for an ordinary section.
  Kymo::ErrorStatus setParentSectionId(KyDbObjectId id);
  bool carriesEdits() const;
  Kymo::ErrorStatus setCarriesEdits(bool on);
  /// Set when the clip volume it was cut from changed after the cut, until
  /// it is cut again; filed with the flags.
  bool isOutOfDate() const;
  Kymo::ErrorStatus setOutOfDate(bool on);
  /// A change of the clip volume it was cut from marks it out of date.
  Kymo::ErrorStatus message(const KyDbObject* sender, int messageKind, int relationKind) override;
  bool isLineworkEdit() const;
  /// Stores the marker only when the edit flag changes.
  Kymo::ErrorStatus setLineworkEdit(bool on, std::uint32_t marker);
  std::uint32_t editedMarker() const;
  /// Line-work edit objects with vertices 0 and 1 only; equal points are refused.
  Kymo::ErrorStatus setEditEndPoints(const KyGePoint3d& from, const KyGePoint3d& to);
  const QorGeProfile* profile() const;
  Kymo::ErrorStatus setProfile(std::unique_ptr<QorGeProfile> profile);
  int vertexCount() const;
  QorSectionVertex* vertexAt(int index);
  int groupCount() const;
  Qor2dSectionSegmentGroup* groupAt(int index);
  Qor2dSectionSegmentGroup* outlineGroup();
  int segmentCount() const;
  QorSectionSegment* segmentAtMarker(std::int64_t marker);
  QorSectionSegment* editedSegment();

  Kymo::ErrorStatus addSegment(const KyGePoint2d& start, const KyGePoint2d& end,
                               KyDbObjectId sourceId, int kind, std::uint16_t customComponent,
                               QorSectionList list, bool added, bool modified);
  Kymo::ErrorStatus applyEditSegment(const KyGePoint2d& start, const KyGePoint2d& end,
                                     std::uint16_t component, KyDbObjectId sourceId,
                                     QorSectionList list, bool exact);
  Kymo::ErrorStatus moveSegment(QorSectionSegment& segment, std::uint16_t component,
                                KyDbObjectId sourceId, QorSectionList list);
  Kymo::ErrorStatus purgeUneditedSegments();
  bool hasEditedSegments() const;
  /// Carries the user's edits of an earlier result (another section) into this one.
  Kymo::ErrorStatus transferEdits(QorDb2dSection& oldSection, bool reserved, bool transferEdited,
                                  bool removeTransferred);
  Kymo::ErrorStatus clearLineWork();
  /// Merges the pending line-work edit objects that name this section into
  /// its segments and erases them; edits whose marker names no segment stay.
  Kymo::ErrorStatus applyEditObjects();

  int hatchRegionCount() const;
  Qor2dSectionHatchRegion* hatchRegionAt(int index);
  /// Numbers the region one above the last region's number and takes it.
  Kymo::ErrorStatus addHatchRegion(std::unique_ptr<Qor2dSectionHatchRegion> region);
  Kymo::ErrorStatus removeHatchRegionAt(int index);
  /// eInvalidInput when no region has the number.
  Kymo::ErrorStatus removeHatchRegion(std::uint16_t number);
  Qor2dSectionHatchRegion* hatchRegionByNumber(std::uint16_t number);

  /// eNotThatKindOfClass (closed again) for another kind of object.
  static Kymo::ErrorStatus open(QorDb2dSection*& section, KyDbObjectId id, KyDbOpenMode mode,
                                bool openErased = false);
};
