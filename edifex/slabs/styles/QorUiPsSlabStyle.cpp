// QorUiPsSlabStyle.cpp - the slab edge style and slab style sheets and
// their preview slabs.
#include "QorUiPsSlabStyle.h"

#include <vector>

#include "EdifexApp.h"
#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "QorDbAccessUtils.h"
#include "QorLayers.h"
#include "QorSlabStyles.h"
#include "QorUiPpClassificationAssignment.h"
#include "QorUiPpMaterialAssignment.h"
#include "QorUiPpSlabStylePages.h"

// Builds the property sheets for slab edge styles and slab styles, and the square slabs they show
// as previews. Each public constructor looks at the first id to tell roof from plain slab, then
// hands that answer to a private constructor, which picks the caption, help ids and pages. The
// preview path opens the sheet's style object, casts it to the style base and passes it to a free
// function that makes a square slab of the matching kind and puts the style's values on it. The
// two edit functions run a sheet modally for a single id.
IMPLEMENT_DYNAMIC(QorUiPsSlabEdgeStyle, QorUiPsStyleBased)
IMPLEMENT_DYNAMIC(QorUiPsSlabStyle, QorUiPsStyleBased)

namespace {

/// Whether the first id opens as a record of the roof class; a record that
/// can't be opened counts as the slab kind.
template <class RoofClass> bool slabSheetIsRoof(const KyDbObjectIdArray& ids)
{
  // front() needs at least one id, so an empty array is answered first and counts as the slab
  // kind.
  if (ids.empty())
    return false;
  QorDbDictRecord* record = nullptr;
  if (qorOpenDictRecord(record, ids.front(), KyDbOpenMode::eForRead) != Kymo::eOk)
    return false;
  // The answer is kept as a bool before close(), since the record pointer must not be used once
  // the record is closed.
  const bool roof = RoofClass::cast(record) != nullptr;
  record->close();
  return roof;
}

/// The square slab of the kind with the working drawing's defaults, of no
/// style yet.
std::unique_ptr<QorDbSlabBase> slabPreviewSquare(bool roof)
{
  std::unique_ptr<QorDbSlabBase> slab;
  try {
    slab = roof ? std::unique_ptr<QorDbSlabBase>(std::make_unique<QorDbRoofSlab>())
                : std::make_unique<QorDbSlab>();
  } catch (const std::bad_alloc&) {
    // Running out of memory becomes a null result, which both preview functions test for and pass
    // on to their callers.
    return nullptr;
  }
  KyDbDatabase* database = hostApplicationServices()->workingDatabase();
  slab->setDatabaseDefaults(database);
  slab->setObjectDefaults(database);
  qorApplyDefaultLayerKey(slab.get());
  // One closed ring in the z = 0 plane, centred on the origin: the corners run from 30 to -30,
  // which makes 60 a side, and the fifth point repeats the first to close it.
  const std::vector<std::vector<KyGePoint3d>> square = {
      {{30, 30, 0}, {-30, 30, 0}, {-30, -30, 0}, {30, -30, 0}, {30, 30, 0}}};
  if (slab->setOutlineProjected(square, KyGeVector3d::kZAxis) != Kymo::eOk)
    return nullptr;
  return slab;
}

} // namespace

// The kind is worked out in the delegating call because the base class constructor already needs
// it for the caption, before mRoof exists.
QorUiPsSlabEdgeStyle::QorUiPsSlabEdgeStyle(CWnd* parent, const KyDbObjectIdArray& ids)
    : QorUiPsSlabEdgeStyle(parent, ids, slabSheetIsRoof<QorDbRoofSlabEdgeStyle>(ids))
{
}

QorUiPsSlabEdgeStyle::QorUiPsSlabEdgeStyle(CWnd* parent, const KyDbObjectIdArray& ids, bool roof)
    : QorUiPsStyleBased(qorEdifexApp(), roof ? kCaption : kSlabCaption, parent, "SLABEDGESTYLE",
                        ids, 0, 3),
      mRoof(roof)
{
  addGeneralDictPage();
  auto* defaults = new QorUiPpSlabEdgeStyleDefaults;
  defaults->setHelpId(roof ? kRoofDefaultsHelp : kDefaultsHelp);
  addObjectPage(defaults);
  auto* rules = new QorUiPpSlabEdgeStyleDesignRules;
  rules->setHelpId(roof ? kRoofDesignRulesHelp : kDesignRulesHelp);
  addObjectPage(rules);
  addObjectPage(new QorUiPpMaterialAssignment);
  addCustomPages();
}

QorUiPsSlabEdgeStyle::~QorUiPsSlabEdgeStyle() = default;

KyDbEntity* QorUiPsSlabEdgeStyle::createPreviewObject()
{
  KyDbObject* object = nullptr;
  if (getStyleObject(object, KyDbOpenMode::eForRead) != Kymo::eOk)
    return nullptr;
  const QorSlabEdgeStyleBase* style = qorSlabEdgeStyleCast(object);
  // release() hands the slab to the caller as a raw pointer; without it the temporary unique_ptr
  // would delete the slab on return.
  return style ? qorSlabEdgeStylePreview(*style).release() : nullptr;
}

QorUiPsSlabStyle::QorUiPsSlabStyle(CWnd* parent, const KyDbObjectIdArray& ids)
    : QorUiPsSlabStyle(parent, ids, slabSheetIsRoof<QorDbRoofSlabStyle>(ids))
{
}

QorUiPsSlabStyle::QorUiPsSlabStyle(CWnd* parent, const KyDbObjectIdArray& ids, bool roof)
    : QorUiPsStyleBased(qorEdifexApp(), roof ? kCaption : kSlabCaption, parent, "SLABSTYLE", ids, 0,
                        3),
      mRoof(roof)
{
  addGeneralDictPage();
  auto* components = new QorUiPpSlabStyleComponents;
  components->setHelpId(roof ? kRoofComponentsHelp : kComponentsHelp);
  addObjectPage(components);
  addObjectPage(new QorUiPpMaterialAssignment);
  addObjectPage(new QorUiPpClassificationAssignment);
  addCustomPages();
  // The display overrides are tied to the class of the slab element, not of the style, so this too
  // depends on the kind.
  addDisplayPropsOverridePage(roof ? QorDbRoofSlab::desc() : QorDbSlab::desc());
}

QorUiPsSlabStyle::~QorUiPsSlabStyle() = default;

KyDbEntity* QorUiPsSlabStyle::createPreviewObject()
{
  KyDbObject* object = nullptr;
  if (getStyleObject(object, KyDbOpenMode::eForRead) != Kymo::eOk)
    return nullptr;
  const QorSlabStyleBase* style = qorSlabStyleCast(object);
  return style ? qorSlabStylePreview(*style).release() : nullptr;
}

bool qorEditSlabEdgeStyle(KyDbObjectId edgeStyleId, CWnd* parent)
{
  // The braces make a one-id array, so the sheet's public constructor finds the kind from this
  // very style.
  QorUiPsSlabEdgeStyle sheet(parent, {edgeStyleId});
  return sheet.DoModal() == IDOK;
}

bool qorEditSlabStyle(KyDbObjectId styleId, CWnd* parent)
{
  QorUiPsSlabStyle sheet(parent, {styleId});
  return sheet.DoModal() == IDOK;
}

std::unique_ptr<QorDbSlabBase> qorSlabStylePreview(const QorSlabStyleBase& style)
{
  // The cast gives a pointer that is non-null for a roof style; as a bool it selects the roof
  // slab.
  std::unique_ptr<QorDbSlabBase> slab = slabPreviewSquare(QorDbRoofSlabStyle::cast(&style));
  if (!slab)
    return nullptr;
  // A style the sheet is changing can't be opened by the slab: it takes
  // the style's values all the same.
  slab->setStyleId(style.objectId());
  slab->setThickness(style.thicknessFor(style.defaultThickness()));
  slab->setSlope(style.defaultSlope());
  slab->update();
  return slab;
}

std::unique_ptr<QorDbSlabBase> qorSlabEdgeStylePreview(const QorSlabEdgeStyleBase& style)
{
  std::unique_ptr<QorDbSlabBase> slab = slabPreviewSquare(QorDbRoofSlabEdgeStyle::cast(&style));
  if (!slab)
    return nullptr;
  const QorSlabEdgeStyleData& defaults = style.data();
  // The first edge shows what a new edge of the style looks like.
  slab->changeOutline([&](QorSlabOutline& outline) {
    // The edge is copied, changed and written back with setEdge. Edge 0 of ring 0 exists because
    // the square has just been given its outline. A value whose use flag is off stays as the new
    // slab had it: with useDefaultOverhang on and useDefaultAngle off, the edge takes the style's
    // overhang and keeps its own angle.
    QorSlabEdge edge = *outline.edgeAt(0, 0);
    edge.edgeStyleId = style.objectId();
    if (defaults.useDefaultOverhang)
      edge.overhang = defaults.overhang;
    if (defaults.useDefaultAngle)
      edge.angle = defaults.angle;
    if (defaults.useDefaultOrientation)
      edge.orientation = defaults.orientation;
    return outline.setEdge(0, 0, edge);
  });
  // The update comes after the outline change, so that it works from the edited edge.
  slab->update();
  return slab;
}
