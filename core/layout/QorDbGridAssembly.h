// QorDbGridAssembly.h - the grid assembly: a planar frame divided into cells
// and edges by a grid definition (its style's or its own), with per-object
// overrides, interferences, a custom boundary, miter angles and the result
// of its last layout, laid out again at the close after a change. The base
// answers 0 for its sizes; derived assemblies give them.
#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "QorDbLayoutTool.h"
#include "QorGaComponentSet.h"
#include "QorGaOverrideLists.h"
#include "QorGeGridAssemblyDef.h"

class QorDbGridAssemblyStyle;
class QorGaInterference;
enum class QorGaComponentKind;
class QorGridAssemblyCell;
class QorGridAssemblyEdge;

/// Graphics markers of an assembly's drawing: a cell is drawn under 1000
/// plus its index (cells below index 15000 only), an edge under 16000 plus
/// its index; a pick's marker tells which part it is.
inline constexpr int kQorGaCellMarkerBase = 1000;
inline constexpr int kQorGaEdgeMarkerBase = 16000;

/// Spreads index paths over the buckets of the cell and edge indices.
struct QorGaPathHash {
  std::size_t operator()(const QorGeNgPath& path) const noexcept
  {
    std::size_t hash = path.size();
    for (const std::int32_t entry : path)
      hash ^= static_cast<std::uint32_t>(entry) + 0x9e3779b9u + (hash << 6) + (hash >> 2);
    return hash;
  }
};

class QorImpGridAssembly : public QorImpCellLayoutTool {
public:
  KYRX_DECLARE_MEMBERS(QorImpGridAssembly)
  static constexpr std::int16_t kCurrentVersion = 40;

  // Flag bits.
  static constexpr std::uint16_t kOutOfDate = 1, kBoundaryProfile = 2, kBoundaryRect = 4,
                                 kOwnDefinition = 8, kStartMiter = 16, kEndMiter = 32;

  QorImpGridAssembly();
  ~QorImpGridAssembly() override;

  std::int16_t firstVersion() const override { return 31; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  /// 3 unless the other is a grid assembly; edit depth and style mark stay.
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  /// Groups and lists in their one order, else 50.
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  /// Every list's audit; with fixing, interferences and edge-profile
  /// overrides whose objects are gone are purged.
  Kymo::ErrorStatus audit(KyDbAuditInfo* info) override;
  void getReferences(QorObjReferenceMap& map) const override;
  void describe(QorDesc& list) const override;
  /// The own definition and set, then the custom boundary; miter angles stay.
  Kymo::ErrorStatus scaleBy(const QorScaleInfo& scale) override;
  Kymo::ErrorStatus getComponentIds(std::vector<int>& indices, std::vector<std::string>& names,
                                    KyDbObjectIdArray& ids) const override;
  Kymo::ErrorStatus setComponentIds(const std::vector<int>& indices,
                                    const KyDbObjectIdArray& ids) override;
  Kymo::ErrorStatus styleId(KyDbObjectId& id) const override;
  /// Flag 1 and the style while the style's definition is in use; else nothing.
  Kymo::ErrorStatus getStyleReferences(std::vector<int>& flags,
                                       KyDbObjectIdArray& ids) const override;
  /// The base line: the length along the X axis from the location; curved
  /// assemblies answer their arc.
  std::unique_ptr<KyDbCurve> createCurve() const override;

  // Hooks of derived assemblies.
  virtual bool canHaveOwnDefinition() const { return true; }
  virtual bool canUseStyleDefinition() const { return true; }
  virtual double baselineRadius() const { return 0.0; }
  virtual double length() const { return 0.0; }
  virtual double height() const { return 0.0; }
  virtual double baseHeight() const { return 0.0; }
  /// Whether the style gives the outline of assemblies without a boundary of their own.
  virtual bool hasStyleBoundaryShape(const QorDbGridAssemblyStyle* style) const;
  /// That outline, the caller's to keep; none here.
  virtual std::unique_ptr<QorGeProfile>
  styleBoundaryShape(const QorDbGridAssemblyStyle* style) const;
  /// The widest front and back over the set's infills and edge members.
  virtual void thicknessRange(double& front, double& back, const QorGaComponentSet& set) const;
  /// Lays cells and edges out from a nested grid definition; 3 with the last
  /// layout kept for a zero size, a missing division or too many cells.
  virtual Kymo::ErrorStatus layout(const QorGeGridAssemblyDef* definition,
                                   const QorGaComponentSet* set,
                                   const QorDbGridAssemblyStyle* style, bool fromStyle);

  bool usesStyleDefinition() const { return !(mFlags & kOwnDefinition); }
  /// To the style's: own definition and set dropped, style-flagged overrides
  /// and those naming components the style lacks removed. To an own one:
  /// clones of the style's definition, set and overrides.
  virtual Kymo::ErrorStatus setUsesStyleDefinition(bool useStyle);
  QorGeGridAssemblyDef* gridDefinition() const { return mDefinition.get(); }
  /// Switches to an own definition, re-seeding the assignment-id counters.
  virtual Kymo::ErrorStatus setGridDefinition(std::unique_ptr<QorGeGridAssemblyDef> definition);
  QorGaComponentSet* componentSet() const { return mComponents.get(); }
  virtual Kymo::ErrorStatus setComponentSet(std::unique_ptr<QorGaComponentSet> components);
  /// Lays out again from the own or the style's definition; 3 when neither
  /// can be had or the layout fails, the last layout and the out-of-date mark kept.
  virtual Kymo::ErrorStatus updateLayout();
  /// Each cell's infill object made, updated or erased as its infill asks.
  virtual Kymo::ErrorStatus updateInfillObjects(const QorGaComponentSet* set,
                                                const QorDbGridAssemblyStyle* style,
                                                bool fromStyle);

  KyDbObjectId styleId() const { return mStyleId; }
  /// 16 for a null id; with the style's definition in use the layout goes out of date.
  Kymo::ErrorStatus setStyleId(KyDbObjectId id);
  bool styleChanged() const { return mStyleChanged; }

  std::uint16_t flags() const { return mFlags; }
  bool needsUpdate() const { return mFlags & kOutOfDate; }
  /// No write check: the mark is the close's business.
  void setNeedsUpdate(bool outOfDate);

  int cellCount() const;
  /// Null out of range.
  QorGridAssemblyCell* cellAt(int index) const;
  /// Through the id index: O(1) on average.
  QorGridAssemblyCell* cellWithId(std::uint32_t id) const;
  /// Through the path index: O(1) on average.
  QorGridAssemblyCell* cellWithPath(const QorGeNgPath& path, int* index = nullptr) const;
  /// Appends without putting the layout out of date (the layout's own call).
  Kymo::ErrorStatus addCell(std::unique_ptr<QorGridAssemblyCell> cell);
  int edgeCount() const;
  QorGridAssemblyEdge* edgeAt(int index) const;
  QorGridAssemblyEdge* edgeWithId(std::uint32_t id, int* index = nullptr) const;
  QorGridAssemblyEdge* edgeWithPath(const QorGeNgPath& path, int* index = nullptr) const;
  Kymo::ErrorStatus addEdge(std::unique_ptr<QorGridAssemblyEdge> edge);
  /// A cell's or edge's path changed or the lists were read: the path index is built again when
  /// next asked.
  void pathsChanged() const { mCellIndexValid = mEdgeIndexValid = mInfillIndexValid = false; }
  /// Whether a cell holds the element: through the index of the cells'
  /// elements, O(1) on average, so that each of a wall's n elements may ask.
  bool holdsInCell(KyDbObjectId element) const;
  /// A cell's element changed: that index is built again when next asked.
  void infillsChanged() const { mInfillIndexValid = false; }

  int interferenceCount() const;
  QorGaInterference* interferenceAt(int index) const;
  /// 127 when a record for the same entity is held (nothing added); null 3.
  Kymo::ErrorStatus addInterference(std::unique_ptr<QorGaInterference> interference);
  /// 3 when no record names the entity.
  Kymo::ErrorStatus removeInterference(KyDbObjectId entity);
  /// Out of range: 24.
  Kymo::ErrorStatus removeInterferenceAt(int index);

  QorGaOverrideLists& overrideLists() const { return mLists; }
  /// Write asserted and the layout out of date before a list changes.
  Kymo::ErrorStatus overridesChanging();
  QOR_GA_OVERRIDE_LISTS
  Kymo::ErrorStatus removeOverrideAt(QorGaOverrideKind kind, int index);

  /// The counter's value, which moves on (write asserted).
  std::uint16_t nextCellAssignmentId();
  std::uint16_t nextEdgeAssignmentId();
  std::uint32_t nextCellId() const { return mNextCellId; }
  std::uint32_t nextEdgeId() const { return mNextEdgeId; }

  std::uint16_t editDepth() const { return mEditDepth; }
  Kymo::ErrorStatus setEditDepth(std::uint16_t depth);

  /// False (the angle untouched) when there is none.
  bool startMiterAngle(double& angle) const;
  bool endMiterAngle(double& angle) const;
  Kymo::ErrorStatus setStartMiterAngle(bool present, double angle);
  Kymo::ErrorStatus setEndMiterAngle(bool present, double angle);

  bool hasCustomBoundary() const { return mFlags & (kBoundaryProfile | kBoundaryRect); }
  bool hasBoundaryProfile() const { return (mFlags & kBoundaryProfile) && mBoundaryProfile; }
  bool hasBoundaryRectangle() const { return mFlags & kBoundaryRect; }
  QorGeProfile* boundaryProfile() const { return mBoundaryProfile.get(); }
  /// 3 without a boundary.
  Kymo::ErrorStatus getBoundaryRectangle(double& minX, double& minY, double& maxX,
                                         double& maxY) const;
  Kymo::ErrorStatus setBoundaryRectangle(double minX, double minY, double maxX, double maxY);
  Kymo::ErrorStatus setBoundaryProfile(std::unique_ptr<QorGeProfile> profile);
  Kymo::ErrorStatus clearBoundary();
  QorGeProfile* customGridProfile() const { return mCustomGridProfile.get(); }

private:
  friend class QorGaLayout;
  enum Array { kCells, kEdges, kArrayCount };
  QorImpArray& array(Array which) const { return *mArrays[which]; }
  QorImpArray& interferencesToChange();
  Kymo::ErrorStatus setMiterAngle(std::uint16_t bit, double& field, bool present, double angle);
  /// The style's clones appended to this object's lists, as the style's.
  Kymo::ErrorStatus takeOverridesOf(const QorDbGridAssemblyStyle& style);
  /// Drops style-flagged overrides and those naming components `set` lacks.
  void dropStyleOverrides(const QorGaComponentSet* set);
  /// The path index of the cells or of the edges, built afresh.
  void indexCells() const;
  void indexEdges() const;
  void indexInfills() const;
  Kymo::ErrorStatus qdfInOptional(KyDbQdfFiler* filer, std::int16_t version);
  Kymo::ErrorStatus dxfInOptional(KyDbDxfFiler* filer, std::int16_t version);

  std::uint16_t mFlags = kOutOfDate;
  KyDbObjectId mStyleId;
  std::unique_ptr<QorGeGridAssemblyDef> mDefinition;
  std::unique_ptr<QorGaComponentSet> mComponents;
  std::unique_ptr<QorImpArray> mArrays[kArrayCount];
  // Few assemblies meet an interference: the list is made for the first.
  QorSparseImpArray mInterferences;
  mutable QorGaOverrideLists mLists{this};
  std::uint32_t mNextCellId = 1;
  std::uint32_t mNextEdgeId = 1;
  std::uint16_t mNextCellAssignmentId = 1;
  std::uint16_t mNextEdgeAssignmentId = 1;
  std::unique_ptr<QorGeProfile> mBoundaryProfile;
  double mBoundaryRect[4] = {0.0, 0.0, 0.0, 0.0}; // minimum X, minimum Y, maximum X, maximum Y
  double mStartMiter = 0.0;
  double mEndMiter = 0.0;
  std::uint16_t mEditDepth = 0;
  std::unique_ptr<QorGeProfile> mCustomGridProfile;
  bool mStyleChanged = false;
  // Cell and edge indices by path, the first of equal paths; made when first
  // asked, which most assemblies of a drawing read from a file never are.
  struct Indices {
    std::unordered_map<QorGeNgPath, int, QorGaPathHash> cellsByPath;
    std::unordered_map<std::uint32_t, int> cellsById;
    std::unordered_map<QorGeNgPath, int, QorGaPathHash> edgesByPath;
  };
  Indices& indices() const;
  mutable std::unique_ptr<Indices> mIndices;
  mutable bool mCellIndexValid = false;
  mutable bool mEdgeIndexValid = false;
  // The cell holding each element. A cell removed leaves its entry behind,
  // so an entry counts once its cell is seen to hold the element still.
  mutable std::unordered_map<KyDbObjectId, int> mCellsByInfill;
  mutable bool mInfillIndexValid = false;
};

class QorDbGridAssembly : public QorDbCellLayoutTool {
public:
  KYRX_DECLARE_MEMBERS(QorDbGridAssembly)
  static constexpr std::int16_t kCurrentVersion = 40;

  QorDbGridAssembly();
  std::int16_t firstVersion() const override { return 30; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  const KyRxClass* impBaseClass() const override { return QorImpGridAssembly::desc(); }
  /// Lays the assembly out when it is out of date and really closing after a change.
  Kymo::ErrorStatus subClose() override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  Kymo::ErrorStatus getClassID(GUID& classId) const override;
  /// A change of the style whose definition is in use puts the layout out of date.
  Kymo::ErrorStatus message(const KyDbObject* sender, int messageKind, int relationKind) override;

  QorImpGridAssembly* assemblyImp() { return static_cast<QorImpGridAssembly*>(imp()); }
  const QorImpGridAssembly* assemblyImp() const
  {
    return static_cast<const QorImpGridAssembly*>(imp());
  }

  virtual bool canHaveOwnDefinition() const { return assemblyImp()->canHaveOwnDefinition(); }
  virtual bool canUseStyleDefinition() const { return assemblyImp()->canUseStyleDefinition(); }
  virtual bool usesStyleDefinition() const { return assemblyImp()->usesStyleDefinition(); }
  virtual Kymo::ErrorStatus setUsesStyleDefinition(bool useStyle)
  {
    return assemblyImp()->setUsesStyleDefinition(useStyle);
  }
  virtual QorGeGridAssemblyDef* gridDefinition() const { return assemblyImp()->gridDefinition(); }
  virtual Kymo::ErrorStatus setGridDefinition(std::unique_ptr<QorGeGridAssemblyDef> definition)
  {
    return assemblyImp()->setGridDefinition(std::move(definition));
  }
  virtual QorGaComponentSet* componentSet() const { return assemblyImp()->componentSet(); }
  virtual Kymo::ErrorStatus setComponentSet(std::unique_ptr<QorGaComponentSet> components)
  {
    return assemblyImp()->setComponentSet(std::move(components));
  }
  virtual double baselineRadius() const { return assemblyImp()->baselineRadius(); }
  virtual double length() const { return assemblyImp()->length(); }
  virtual double height() const { return assemblyImp()->height(); }
  virtual double baseHeight() const { return assemblyImp()->baseHeight(); }
  virtual void setNeedsUpdate(bool outOfDate) { assemblyImp()->setNeedsUpdate(outOfDate); }
  /// Told, open for read, of a change its layout follows (its style's): it is
  /// laid out again at once as a change of its own, so that the step that
  /// made the change takes the new layout and its mark back with it.
  void outdatedByChange();
  virtual Kymo::ErrorStatus updateLayout() { return assemblyImp()->updateLayout(); }
  virtual void thicknessRange(double& front, double& back, const QorGaComponentSet& set) const
  {
    assemblyImp()->thicknessRange(front, back, set);
  }

  using QorDbCellLayoutTool::styleId;
  KyDbObjectId styleId() const { return assemblyImp()->styleId(); }
  Kymo::ErrorStatus setStyleId(KyDbObjectId id) { return assemblyImp()->setStyleId(id); }
  /// The style's component ids and materials of the kind, each replaced by
  /// this object's own material assignment of that kind and component; the
  /// style's open status when it cannot be read.
  Kymo::ErrorStatus getComponentMaterials(QorGaComponentKind kind,
                                          std::vector<std::uint16_t>& componentIds,
                                          KyDbObjectIdArray& materialIds) const;

  /// The laid-out cell or edge of a marker index (graphics marker less its
  /// base); null when there is none.
  QorGridAssemblyCell* findCellByMarker(int index) const { return assemblyImp()->cellAt(index); }
  QorGridAssemblyEdge* findEdgeByMarker(int index) const { return assemblyImp()->edgeAt(index); }

  static Kymo::ErrorStatus open(QorDbGridAssembly*& assembly, KyDbObjectId id, KyDbOpenMode mode,
                                bool openErased = false);
  static Kymo::ErrorStatus openInTransaction(QorDbGridAssembly*& assembly, KyDbObjectId id,
                                             KyDbOpenMode mode, bool openErased = false);

protected:
  /// For derived classes, which supply their own implementation object.
  explicit QorDbGridAssembly(bool noImp) : QorDbCellLayoutTool(noImp) {}
};
