// QorDbDispRepMassElem.cpp - the mass-element representation base: what a
// draw gathers, the dispatch by shape kind, the placeholder and the filing.
#include "QorDbDispRepMassElem.h"

#include "FormixBody.h"
#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreServices.h"
#include "QorCoreTexts.h"
#include "QorDbDispPropsMass.h"
#include "QorDbDispRepEditInPlaceProfile.h"
#include "QorDbMassElem.h"
#include "QorDbMassElemStyle.h"
#include "QorDbProfileDef.h"
#include "QorDispComp.h"
#include "QorDispRepMgr.h"
#include "QorDrawShape.h"
#include "QorFilingConvention.h"
#include "QorInplaceEditor.h"
#include "QorStreamKymo.h"
#include "QorTextUtils.h"

KYRX_DEFINE_MEMBERS(QorDispRepTDataMassElem, QorDispRepTData, 0,
                    []() -> KyRxObject* { return new QorDispRepTDataMassElem; })
QOR_CLASS_INFO(QorDispRepTDataMassElem, QorDispRepTData, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS_DXF(
    QorDbDispRepMassElem, QorDbDispRep, 21, 0, 129,
    []() -> KyRxObject* { return new QorDbDispRepMassElem; }, "QOR_DISP_REP_MASS_ELEM",
    kQorCoreAppDescription)
QOR_CLASS_INFO(QorDbDispRepMassElem, QorDbDispRep, gQorCoreModule, -1, -1);

namespace {

// One number serves both filing levels: the base level, and the class's own level where
// filesOwnLevel() is true.
constexpr std::int16_t kMassElemRepVersion = QorDbDispRepMassElem::kCurrentVersion;
// The base level is written and read in DXF under this name, so the two sides must use the same
// one; a class's own level goes by dxfClassName() instead.
constexpr const char* kBaseLevel = "QorDbDispRepMassElem";
/// What visualisation traits name an element without a description.
constexpr unsigned kUnnamedBlockName = 13531;

/// The element's own data when the stream draws one.
const QorDbMassElem* currentElement(const QorStreamKymo* stream)
{
  // Null both without a stream and when the object being drawn is not a mass element; callers must
  // test for it.
  return stream ? QorDbMassElem::cast(stream->currentObject()) : nullptr;
}

/// The box's base point and edges, as it gives them.
struct BoxEdges {
  // The corners of the box are the base point plus sums of the edges: base + x + y lies diagonally
  // opposite the base point within the base face.
  KyGePoint3d base;
  KyGeVector3d x, y, z;
};

BoxEdges edgesOf(const KyGeBoundBlock3d& box)
{
  BoxEdges edges;
  box.get(edges.base, edges.x, edges.y, edges.z);
  return edges;
}

} // namespace

Kymo::ErrorStatus QorDbDispRepMassElem::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorDbDispRep::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  // The order is base level first, then the class's own level if it files one. qdfInFields reads
  // under the same condition, so filesOwnLevel() must give the same answer on both sides, or every
  // later field is read from the wrong place.
  filer->writeInt16(kMassElemRepVersion);
  if (filesOwnLevel())
    filer->writeInt16(kMassElemRepVersion);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorDbDispRepMassElem::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, isA());
  if (auto es = QorDbDispRep::qdfInFields(filer); es != Kymo::eOk)
    return es;
  // Both reads share this variable and nothing here depends on its value afterwards. They move the
  // filer past the numbers and pass on an error from the version check.
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kMassElemRepVersion, version); es != Kymo::eOk)
    return es;
  if (filesOwnLevel())
    if (auto es = qorQdfInClassVersion(filer, kMassElemRepVersion, version); es != Kymo::eOk)
      return es;
  return filer->filerStatus();
}

Kymo::ErrorStatus QorDbDispRepMassElem::dxfOutFields(KyDbDxfFiler* filer) const
{
  // Tested before the base class runs, so a file filer gets no fields at all, not even those of
  // the base.
  if (qorIsDxfFileFiler(filer))
    return Kymo::eNotImplemented;
  if (auto es = QorDbDispRep::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  qorDxfOutVersion(filer, kBaseLevel, kMassElemRepVersion);
  if (filesOwnLevel())
    qorDxfOutVersion(filer, dxfClassName(), kMassElemRepVersion);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorDbDispRepMassElem::dxfInFields(KyDbDxfFiler* filer)
{
  if (qorIsDxfFileFiler(filer))
    return qorDxfRefuseFileFiler(filer);
  if (auto es = QorDbDispRep::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kMassElemRepVersion;
  if (auto es = qorDxfInVersion(filer, kBaseLevel, kMassElemRepVersion, version); es != Kymo::eOk)
    return es;
  if (filesOwnLevel())
    return qorDxfInVersion(filer, dxfClassName(), kMassElemRepVersion, version);
  return Kymo::eOk;
}

const KyRxClass* QorDbDispRepMassElem::objectClass() const
{
  return QorDbMassElem::desc();
}

// beginDraw takes the shape, bounding box and hatch components only from a record that casts to
// this class. A subclass naming an unrelated class here would draw without them.
const KyRxClass* QorDbDispRepMassElem::dispPropsClass() const
{
  return QorDbDispPropsMassElem::desc();
}

Kymo::ErrorStatus QorDbDispRepMassElem::getCategoryName(std::string& name) const
{
  return qorDispRepCategoryName(category(), name);
}

// The two lists grow in step, so an id and its name share an index. An element adds two entries,
// itself and then its style; a style passed in directly adds one; other objects add nothing.
void QorDbDispRepMassElem::collectObject(const KyDbObject* object, KyDbObjectIdArray& ids,
                                         std::vector<std::string>& names) const
{
  std::string name;
  if (const auto* element = QorDbMassElem::cast(object)) {
    ids.push_back(element->objectId());
    names.push_back(qorGetClassDisplayName(QorDbMassElem::desc(), name));
    ids.push_back(element->styleId());
    names.push_back(qorGetClassDisplayName(QorDbMassElemStyle::desc(), name));
  } else if (QorDbMassElemStyle::cast(object)) {
    ids.push_back(object->objectId());
    names.push_back(qorGetClassDisplayName(QorDbMassElemStyle::desc(), name));
  }
}

namespace {
/// The default properties of the in-place editing representation, open for
/// read, while an editor's component edits the element; else null.
QorDbDispProps* openEditingProps(const QorDbMassElem& element)
{
  // Three things must hold before any record is opened: a representation manager for the element's
  // database, an in-place editor containing the element, and an id for the editing representation.
  KyDbObjectId editorId, repId;
  const QorCoreServices* services = QorCoreServices::existingInstance();
  QorDispRepMgr* manager = services ? services->dispRepMgr(element.database()) : nullptr;
  if (!manager || !qorFindInplaceEditorContaining(element.objectId(), editorId) ||
      manager->getDispRepId(QorDbDispRepEditInPlaceProfile::desc(), repId) != Kymo::eOk)
    return nullptr;
  KyDbObjectId propsId;
  // The representation is held open only long enough to copy the id of its properties. The
  // properties opened below stay open on return, and the caller has to close them.
  if (KyDbOpenGuard<QorDbDispRep> rep(repId, KyDbOpenMode::eForRead); rep)
    propsId = rep->dispPropsId();
  QorDbDispProps* props = nullptr;
  return QorDbDispProps::open(props, propsId, KyDbOpenMode::eForRead) == Kymo::eOk ? props
                                                                                   : nullptr;
}
} // namespace

// Gathers what the draw methods read from the data: element, style, components and material. The
// style and property records stay open until endDraw. The eInvalidInput returns come before any
// properties are opened, so only the style needs undoing on those paths.
Kymo::ErrorStatus QorDbDispRepMassElem::beginDraw(QorStreamKymo* stream, QorDispRepTData* base)
{
  if (auto es = QorDbDispRep::beginDraw(stream, base); es != Kymo::eOk)
    return es;
  // The cast is unchecked: the data passed in must be a QorDispRepTDataMassElem or derived from
  // it.
  auto& data = static_cast<QorDispRepTDataMassElem&>(*base);
  data.element = currentElement(stream);
  if (!data.element)
    return Kymo::eInvalidInput;
  if (QorDbMassElemStyle::open(data.style, data.element->styleId(), KyDbOpenMode::eForRead) !=
      Kymo::eOk) {
    // endDraw closes whatever style is not null, so a failed open must leave null here.
    data.style = nullptr;
    return Kymo::eInvalidInput;
  }
  // An element on a definition that is gone shows its placeholder.
  if (data.element->profileSource() == 1 &&
      !KyDbOpenGuard<QorDbProfileDef>(data.element->profileDefIdOrNull(), KyDbOpenMode::eForRead)) {
    // Closed and cleared together, so that a later endDraw does not close the style a second time.
    data.style->close();
    data.style = nullptr;
    return Kymo::eInvalidInput;
  }
  data.stream = stream;
  // Cleared first because the branches below may set only some of them, or none, and pointers from
  // an earlier draw must not survive.
  data.shape = data.boundingBox = nullptr;
  data.hatch = nullptr;
  data.editingProps = openEditingProps(*data.element);
  // While the element is being edited in place, the editing properties replace the usual ones. No
  // bounding box component is set in this case, so drawGeometry leaves the box out.
  if (const auto* editing = QorDbDispPropsEditInPlaceProfile::cast(data.editingProps)) {
    data.shape = editing->component(0);
    data.hatch = editing->hatchComponent();
  } else {
    // Failing to open the properties does not fail the draw; the components just stay null.
    if (openDispPropsForPath({data.element, data.style}, data.props) != Kymo::eOk)
      data.props = nullptr;
    if (const auto* props = QorDbDispPropsMassElem::cast(data.props)) {
      // These components belong to the open record, so the pointers are good only until endDraw
      // closes it.
      data.shape = props->shapeComponent();
      data.boundingBox = props->boundingBoxComponent();
      data.hatch = props->hatchComponent();
    }
  }
  data.materialId = data.element->componentMaterial(1, data.materialOverride);
  return Kymo::eOk;
}

// Returns 1 when the shape kind has a draw method and 0 otherwise, or when no element was
// gathered. The status of the draw method itself is not reported.
int QorDbDispRepMassElem::drawGeometry(QorStreamKymo* stream, QorDispRepTData* base)
{
  auto& data = static_cast<QorDispRepTDataMassElem&>(*base);
  if (!data.element)
    return 0;
  // endDispComp is called only after beginDispComp has agreed to draw the component, which keeps
  // the two paired.
  if (data.boundingBox && beginDispComp(stream, data.boundingBox)) {
    drawBoundingBox(data);
    endDispComp(stream, data.boundingBox);
  }
  if (stream->hasRenderTraits()) {
    stream->setRenderTraitsOwnerName(data.style->recordName().c_str(), "0");
    const std::string& text = data.element->text();
    // An element without a description takes the resource text, with "Material" as the fallback.
    // The second argument below is "1" or "0" according to the material override flag.
    const std::string name = text.empty() ? qorCoreLabel(kUnnamedBlockName, "Material") : text;
    stream->setRenderTraitsBlockName(name.c_str(), data.materialOverride ? "1" : "0");
  }
  return drawShape(data.element->shapeType(), data) ? 1 : 0;
}

void QorDbDispRepMassElem::endDraw(QorStreamKymo* stream, QorDispRepTData* base)
{
  auto& data = static_cast<QorDispRepTDataMassElem&>(*base);
  if (data.style)
    data.style->close();
  // Both records can be open at once, when the editing properties were opened but are not of the
  // class beginDraw expects, so each is tested by itself.
  for (QorDbDispProps* props : {data.props, data.editingProps})
    if (props)
      props->close();
  // Clearing the pointers makes a repeated call harmless to the records: nothing is left to close.
  data.style = nullptr;
  data.props = data.editingProps = nullptr;
  data.element = nullptr;
  data.shape = data.boundingBox = nullptr;
  data.hatch = nullptr;
  data.materialId = KyDbObjectId();
  data.materialOverride = false;
  QorDbDispRep::endDraw(stream, base);
}

// Asks the stream for the element instead of using the draw data, so it also works when beginDraw
// has failed.
void QorDbDispRepMassElem::drawPlaceholder(QorStreamKymo* stream)
{
  const QorDbMassElem* element = currentElement(stream);
  if (!element) {
    QorDbDispRep::drawPlaceholder(stream);
    return;
  }
  stream->pushModelTransform(*element->ecsMatrix());
  // Without extents the outline is skipped, but the base placeholder is still drawn, inside the
  // element's own coordinate system.
  if (KyGeBoundBlock3d box; element->getLocalExtents(box) == Kymo::eOk) {
    const BoxEdges e = edgesOf(box);
    // The first corner is repeated to close the line. With base (0,0,0), x (4,0,0) and y (0,3,0)
    // it runs (0,0), (4,0), (4,3), (0,3), (0,0); the z edge is not used.
    const KyGePoint3d outline[5] = {e.base, e.base + e.x, e.base + e.x + e.y, e.base + e.y, e.base};
    stream->polyline3d(outline, 5, false, 0, nullptr);
  }
  QorDbDispRep::drawPlaceholder(stream);
  stream->popModelTransform();
}

bool QorDbDispRepMassElem::drawShape(int kind, QorDispRepTDataMassElem& data)
{
  using Draw = Kymo::ErrorStatus (QorDbDispRepMassElem::*)(QorDispRepTDataMassElem&);
  // In the order of the shape kinds.
  static constexpr Draw kDraws[] = {
      &QorDbDispRepMassElem::drawBox,         &QorDbDispRepMassElem::drawArch,
      &QorDbDispRepMassElem::drawBarrelVault, &QorDbDispRepMassElem::drawDoric,
      &QorDbDispRepMassElem::drawCone,        &QorDbDispRepMassElem::drawCylinder,
      &QorDbDispRepMassElem::drawDome,        &QorDbDispRepMassElem::drawGable,
      &QorDbDispRepMassElem::drawIsoc,        &QorDbDispRepMassElem::drawRightTriangle,
      &QorDbDispRepMassElem::drawPyramid,     &QorDbDispRepMassElem::drawSphere,
      &QorDbDispRepMassElem::drawExtrusion,   &QorDbDispRepMassElem::drawRevolution,
      &QorDbDispRepMassElem::drawFreeForm};
  // The table has 15 entries, so kinds 0 (box) to 14 (free form) are drawn; -1 or 15 returns
  // false. A new shape kind needs its entry at the matching position.
  if (kind < 0 || kind >= static_cast<int>(std::size(kDraws)))
    return false;
  (this->*kDraws[kind])(data);
  // True means that a method was found for the kind, even if that method returned an error.
  return true;
}

Kymo::ErrorStatus QorDbDispRepMassElem::drawBoundingBox(QorDispRepTDataMassElem& data)
{
  return drawExtents(data);
}

// The box is already in world coordinates, so no transform is pushed, unlike in drawLocalExtents.
Kymo::ErrorStatus QorDbDispRepMassElem::drawWorldExtents(QorDispRepTDataMassElem& data) const
{
  KyGeBoundBlock3d box;
  if (auto es = data.element->getWorldExtents(box); es != Kymo::eOk)
    return es;
  data.stream->boundBlock(box);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbDispRepMassElem::drawLocalExtents(QorDispRepTDataMassElem& data) const
{
  KyGeBoundBlock3d box;
  if (auto es = data.element->getLocalExtents(box); es != Kymo::eOk)
    return es;
  // Pushed only after the extents have succeeded, so the early return above leaves the transform
  // stack balanced.
  data.stream->pushModelTransform(*data.element->ecsMatrix());
  data.stream->boundBlock(box);
  data.stream->popModelTransform();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbDispRepMassElem::drawCentredRectangle(QorDispRepTDataMassElem& data) const
{
  double w = 0.0, d = 0.0;
  if (auto es = data.element->getWidth(w); es != Kymo::eOk)
    return es;
  if (auto es = data.element->getDepth(d); es != Kymo::eOk)
    return es;
  // The rectangle lies at z = 0, centred on the element's origin: width 4 and depth 2 give
  // (-2,-1), (2,-1), (2,1), (-2,1).
  KyGePoint3d corners[4] = {
      {-w / 2, -d / 2, 0}, {w / 2, -d / 2, 0}, {w / 2, d / 2, 0}, {-w / 2, d / 2, 0}};
  // The corners themselves are moved into place, so the polygon is issued without a pushed
  // transform.
  for (KyGePoint3d& corner : corners)
    corner.transformBy(*data.element->ecsMatrix());
  data.stream->polygon(4, corners);
  return Kymo::eOk;
}

// The selection marker encloses the transform, and the two are popped in reverse order on the
// single way out.
void QorDbDispRepMassElem::drawElementBody(QorDispRepTDataMassElem& data) const
{
  QorStreamKymo& stream = *data.stream;
  stream.pushSelectionMarker(selectionMarker());
  stream.pushModelTransform(*data.element->ecsMatrix());
  const Formix::Body* body = data.element->body();
  // A missing or null body is drawn as a defect sign sized from the element's extents, so the
  // element still shows something.
  if (!body || body->isNull()) {
    KyGeBoundBlock3d box;
    double size = 0.0;
    if (data.element->getLocalExtents(box) == Kymo::eOk)
      size = edgesOf(box).x.length();
    // An x edge of 1e25 or longer is not a usable size and becomes 1, giving radius 0.5. An edge
    // of 6 gives radius 3, and failed extents leave size and radius at 0.
    if (size >= 1e25)
      size = 1.0;
    QorDrawShapeDefectSign sign;
    sign.radius = size / 2;
    stream.draw(&sign);
  } else {
    stream.body(*body, nullptr);
  }
  stream.popModelTransform();
  stream.popSelectionMarker();
}

Kymo::ErrorStatus QorDbDispRepMassElem::open(QorDbDispRepMassElem*& rep, KyDbObjectId id,
                                             KyDbOpenMode mode, bool openErased)
{
  return qorOpenFamilyObject(rep, id, mode, openErased);
}
