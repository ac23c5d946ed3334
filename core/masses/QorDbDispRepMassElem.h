// QorDbDispRepMassElem.h - how mass elements draw: the representation base
// that gathers an element's style, display properties and components per
// draw and dispatches by shape kind, the model representation (the body) and
// the schematic one (hatched, outlined footprints).
#pragma once

#include "QorDbDispRep.h"
#include "QorDispComp.h"

class QorDbDispProps;
class QorDbMassElem;
class QorDbMassElemStyle;

/// What one draw of an element gathers; nothing of it outlives the draw.
class QorDispRepTDataMassElem : public QorDispRepTData {
public:
  KYRX_DECLARE_MEMBERS(QorDispRepTDataMassElem)

  QorStreamKymo* stream = nullptr;
  const QorDbMassElem* element = nullptr;
  /// Open for read from `beginDraw` to `endDraw`.
  QorDbMassElemStyle* style = nullptr;
  QorDbDispProps* props = nullptr;
  /// The in-place editing representation's properties while the element is an edit entity.
  QorDbDispProps* editingProps = nullptr;
  /// Owned by `props` or `editingProps`; null when absent.
  QorDispCompEnt* shape = nullptr;
  QorDispCompEnt* boundingBox = nullptr;
  QorDispCompHatch* hatch = nullptr;
  KyDbObjectId materialId;
  /// Whether the material comes from the element's own assignment.
  bool materialOverride = false;
};

class QorDbDispRepMassElem : public QorDbDispRep {
public:
  KYRX_DECLARE_MEMBERS(QorDbDispRepMassElem)

  static constexpr std::int16_t kCurrentVersion = 40;

  std::int16_t firstVersion() const override { return 1; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  const KyRxClass* objectClass() const override;
  const KyRxClass* dispPropsClass() const override;
  Kymo::ErrorStatus getCategoryName(std::string& name) const override;
  /// An element brings its style along; a style stands for itself.
  void collectObject(const KyDbObject* object, KyDbObjectIdArray& ids,
                     std::vector<std::string>& names) const override;
  /// Status 3 (the placeholder) for no element or a style that doesn't open.
  Kymo::ErrorStatus beginDraw(QorStreamKymo* stream, QorDispRepTData* data) override;
  /// The bounding box under its component, then the shape: 1 for a known kind.
  int drawGeometry(QorStreamKymo* stream, QorDispRepTData* data) override;
  /// Closes what `beginDraw` opened.
  void endDraw(QorStreamKymo* stream, QorDispRepTData* data) override;
  const KyRxClass* tDataClass() const override { return QorDispRepTDataMassElem::desc(); }
  /// The element's extents outline and the square marker, in its coordinates.
  void drawPlaceholder(QorStreamKymo* stream) override;

  /// The operation of the kind; false (nothing drawn) for a kind outside 0 to 14.
  virtual bool drawShape(int kind, QorDispRepTDataMassElem& data);
  // One operation per kind; the base draws nothing.
  virtual Kymo::ErrorStatus drawBox(QorDispRepTDataMassElem&) { return Kymo::eOk; }
  virtual Kymo::ErrorStatus drawSphere(QorDispRepTDataMassElem&) { return Kymo::eOk; }
  virtual Kymo::ErrorStatus drawDome(QorDispRepTDataMassElem&) { return Kymo::eOk; }
  virtual Kymo::ErrorStatus drawBarrelVault(QorDispRepTDataMassElem&) { return Kymo::eOk; }
  virtual Kymo::ErrorStatus drawCylinder(QorDispRepTDataMassElem&) { return Kymo::eOk; }
  virtual Kymo::ErrorStatus drawCone(QorDispRepTDataMassElem&) { return Kymo::eOk; }
  virtual Kymo::ErrorStatus drawPyramid(QorDispRepTDataMassElem&) { return Kymo::eOk; }
  virtual Kymo::ErrorStatus drawArch(QorDispRepTDataMassElem&) { return Kymo::eOk; }
  virtual Kymo::ErrorStatus drawExtrusion(QorDispRepTDataMassElem&) { return Kymo::eOk; }
  virtual Kymo::ErrorStatus drawGable(QorDispRepTDataMassElem&) { return Kymo::eOk; }
  virtual Kymo::ErrorStatus drawIsoc(QorDispRepTDataMassElem&) { return Kymo::eOk; }
  virtual Kymo::ErrorStatus drawRightTriangle(QorDispRepTDataMassElem&) { return Kymo::eOk; }
  virtual Kymo::ErrorStatus drawRevolution(QorDispRepTDataMassElem&) { return Kymo::eOk; }
  virtual Kymo::ErrorStatus drawDoric(QorDispRepTDataMassElem&) { return Kymo::eOk; }
  virtual Kymo::ErrorStatus drawFreeForm(QorDispRepTDataMassElem&) { return Kymo::eOk; }
  /// Reached by no kind.
  virtual Kymo::ErrorStatus drawReserved(QorDispRepTDataMassElem&) { return Kymo::eOk; }
  /// The box of the extents; nothing in the base.
  virtual Kymo::ErrorStatus drawExtents(QorDispRepTDataMassElem&) { return Kymo::eOk; }
  /// What the bounding-box component draws: the extents.
  virtual Kymo::ErrorStatus drawBoundingBox(QorDispRepTDataMassElem& data);

  /// The element's world extents as a box.
  Kymo::ErrorStatus drawWorldExtents(QorDispRepTDataMassElem& data) const;
  /// The element's footprint rectangle as a polygon placed in the world.
  Kymo::ErrorStatus drawCentredRectangle(QorDispRepTDataMassElem& data) const;

  static Kymo::ErrorStatus open(QorDbDispRepMassElem*& rep, KyDbObjectId id, KyDbOpenMode mode,
                                bool openErased = false);

protected:
  /// The category `getCategoryName` names.
  virtual int category() const { return 0; }
  /// The class name the level's DXF subclass marker carries.
  virtual const char* dxfClassName() const { return "QorDbDispRepMassElem"; }
  /// The level's own version: the subclasses file one more.
  virtual bool filesOwnLevel() const { return false; }
  /// Pushes the selection marker and the element's coordinate system, draws
  /// the body (the defect sign sized by the extents for none), pops both.
  void drawElementBody(QorDispRepTDataMassElem& data) const;
  /// The element's extents as a box in its coordinate system.
  Kymo::ErrorStatus drawLocalExtents(QorDispRepTDataMassElem& data) const;
};

/// The model view: the body under the shape component, lighter stand-ins
/// while dragging, node snaps.
class QorDbDispRepMassElemModel : public QorDbDispRepMassElem {
public:
  KYRX_DECLARE_MEMBERS(QorDbDispRepMassElemModel)

  /// The base's report, always eOk.
  Kymo::ErrorStatus audit(KyDbAuditInfo* info) override;
  /// Node (4) snaps of the element's kind; 1 for other modes, 3 for no element.
  Kymo::ErrorStatus getOsnapPoints(QorDbEntity* entity, int snapMode, std::intptr_t marker,
                                   const KyGePoint3d& pickPoint, const KyGePoint3d& lastPoint,
                                   const KyGeMatrix3d& viewTransform,
                                   std::vector<KyGePoint3d>& points,
                                   std::vector<int>& geometryIds) override;
  /// The model view offers no hatch among the components of its defaults.
  void prepareDispProps(QorDbDispProps* props) override;

  Kymo::ErrorStatus drawBox(QorDispRepTDataMassElem& data) override;
  Kymo::ErrorStatus drawSphere(QorDispRepTDataMassElem& data) override;
  Kymo::ErrorStatus drawDome(QorDispRepTDataMassElem& data) override;
  Kymo::ErrorStatus drawBarrelVault(QorDispRepTDataMassElem& data) override;
  Kymo::ErrorStatus drawCylinder(QorDispRepTDataMassElem& data) override;
  Kymo::ErrorStatus drawCone(QorDispRepTDataMassElem& data) override;
  Kymo::ErrorStatus drawPyramid(QorDispRepTDataMassElem& data) override;
  Kymo::ErrorStatus drawArch(QorDispRepTDataMassElem& data) override;
  Kymo::ErrorStatus drawExtrusion(QorDispRepTDataMassElem& data) override;
  Kymo::ErrorStatus drawGable(QorDispRepTDataMassElem& data) override;
  Kymo::ErrorStatus drawIsoc(QorDispRepTDataMassElem& data) override;
  Kymo::ErrorStatus drawRightTriangle(QorDispRepTDataMassElem& data) override;
  Kymo::ErrorStatus drawRevolution(QorDispRepTDataMassElem& data) override;
  Kymo::ErrorStatus drawDoric(QorDispRepTDataMassElem& data) override;
  Kymo::ErrorStatus drawFreeForm(QorDispRepTDataMassElem& data) override;
  Kymo::ErrorStatus drawReserved(QorDispRepTDataMassElem& data) override;
  /// The local extents box.
  Kymo::ErrorStatus drawExtents(QorDispRepTDataMassElem& data) override;
  /// Only in wireframe.
  Kymo::ErrorStatus drawBoundingBox(QorDispRepTDataMassElem& data) override;
  /// The body: the shape drawn in the model view.
  virtual Kymo::ErrorStatus drawBody(QorDispRepTDataMassElem& data);

  /// The location, and for kinds with an axis its top too; 3 for a mode
  /// other than node.
  Kymo::ErrorStatus getNodeOsnapPoints(const QorDbMassElem& element, int snapMode,
                                       std::vector<KyGePoint3d>& points) const;

protected:
  int category() const override { return 2; }
  const char* dxfClassName() const override { return "QorDbDispRepMassElemModel"; }
  bool filesOwnLevel() const override { return true; }

private:
  /// Under the shape component: the drag stand-in while dragging, else the body.
  template <class Drag>
  Kymo::ErrorStatus withShapeComponent(QorDispRepTDataMassElem& data, Drag drag);
};

/// The plan view: footprints, hatched then outlined; free forms by their body.
class QorDbDispRepMassElemSchem : public QorDbDispRepMassElem {
public:
  KYRX_DECLARE_MEMBERS(QorDbDispRepMassElemSchem)

  Kymo::ErrorStatus drawBox(QorDispRepTDataMassElem& data) override;
  Kymo::ErrorStatus drawSphere(QorDispRepTDataMassElem& data) override;
  Kymo::ErrorStatus drawDome(QorDispRepTDataMassElem& data) override;
  Kymo::ErrorStatus drawBarrelVault(QorDispRepTDataMassElem& data) override;
  Kymo::ErrorStatus drawCylinder(QorDispRepTDataMassElem& data) override;
  Kymo::ErrorStatus drawCone(QorDispRepTDataMassElem& data) override;
  Kymo::ErrorStatus drawPyramid(QorDispRepTDataMassElem& data) override;
  Kymo::ErrorStatus drawArch(QorDispRepTDataMassElem& data) override;
  Kymo::ErrorStatus drawGable(QorDispRepTDataMassElem& data) override;
  Kymo::ErrorStatus drawIsoc(QorDispRepTDataMassElem& data) override;
  Kymo::ErrorStatus drawRightTriangle(QorDispRepTDataMassElem& data) override;
  Kymo::ErrorStatus drawRevolution(QorDispRepTDataMassElem& data) override;
  Kymo::ErrorStatus drawDoric(QorDispRepTDataMassElem& data) override;
  Kymo::ErrorStatus drawFreeForm(QorDispRepTDataMassElem& data) override;
  /// The profile fitted to width by depth and centred; nothing when its
  /// definition can't be read.
  Kymo::ErrorStatus drawExtrusion(QorDispRepTDataMassElem& data) override;
  /// The world extents box.
  Kymo::ErrorStatus drawExtents(QorDispRepTDataMassElem& data) override;

protected:
  int category() const override { return 3; }
  const char* dxfClassName() const override { return "QorDbDispRepMassElemSchem"; }
  bool filesOwnLevel() const override { return true; }

private:
  /// Hatched with the hatch component, then outlined with the shape component.
  Kymo::ErrorStatus drawOutline(QorDispRepTDataMassElem& data, const KyGePoint3d* corners,
                                int count, bool hatched) const;
  /// The hatch of an outline in the element's coordinates.
  void hatchOutline(QorDispRepTDataMassElem& data, const KyGePoint3d* points, const double* bulges,
                    int count) const;
  /// The outline placed in the world: one closed polyline when shaded, else lines.
  void strokeOutline(QorDispRepTDataMassElem& data, const KyGePoint3d* corners, int count) const;
  Kymo::ErrorStatus drawRectangle(QorDispRepTDataMassElem& data, double width, double depth) const;
  Kymo::ErrorStatus drawFootprintRectangle(QorDispRepTDataMassElem& data) const;
  Kymo::ErrorStatus drawFootprintCircle(QorDispRepTDataMassElem& data) const;
};
