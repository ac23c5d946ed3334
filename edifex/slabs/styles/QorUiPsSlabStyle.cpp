// QorUiPsSlabStyle.cpp - the slab edge style and slab style sheets and
// their preview slabs.
#include "QorUiPsSlabStyle.h"

#include <vector>

#include "EdifexApp.h"
#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "QorDbAccessUtils.h"
#include "QorSlabHelpers.h"
#include "QorSlabStyles.h"
#include "QorUiPpClassificationAssignment.h"
#include "QorUiPpMaterialAssignment.h"
#include "QorUiPpSlabStylePages.h"

IMPLEMENT_DYNAMIC(QorUiPsSlabEdgeStyle, QorUiPsStyleBased)
IMPLEMENT_DYNAMIC(QorUiPsSlabStyle, QorUiPsStyleBased)

namespace {

/// Whether the first id opens as a record of the roof class; a record that
/// can't be opened counts as the slab kind.
template <class RoofClass> bool slabSheetIsRoof(const KyDbObjectIdArray& ids)
{
  if (ids.empty())
    return false;
  QorDbDictRecord* record = nullptr;
  if (qorOpenDictRecord(record, ids.front(), KyDbOpenMode::eForRead) != Kymo::eOk)
    return false;
  const bool roof = RoofClass::cast(record) != nullptr;
  record->close();
  return roof;
}

/// The preview of the style the sheet holds open, as its pages have it.
template <class Cast>
KyDbEntity* slabSheetPreview(QorUiPsStyleBased& sheet, Cast cast,
                             std::unique_ptr<QorDbSlabBase> (*preview)(KyDbObjectId))
{
  KyDbObject* object = nullptr;
  if (sheet.getStyleObject(object, KyDbOpenMode::eForRead) != Kymo::eOk || !cast(object))
    return nullptr;
  return preview(object->objectId()).release();
}

/// The square slab of the kind with the working drawing's defaults.
std::unique_ptr<QorDbSlabBase> slabPreviewSquare(bool roof, KyDbObjectId styleId)
{
  std::unique_ptr<QorDbSlabBase> slab;
  try {
    slab = roof ? std::unique_ptr<QorDbSlabBase>(std::make_unique<QorDbRoofSlab>())
                : std::make_unique<QorDbSlab>();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  // The style goes first so that the defaults are its own.
  if (!styleId.isNull() && slab->setStyleId(styleId) != Kymo::eOk)
    return nullptr;
  if (qorApplySlabDefaults(*slab) != Kymo::eOk)
    return nullptr;
  const std::vector<std::vector<KyGePoint3d>> square = {
      {{30, 30, 0}, {-30, 30, 0}, {-30, -30, 0}, {30, -30, 0}, {30, 30, 0}}};
  if (slab->setOutlineProjected(square, KyGeVector3d::kZAxis) != Kymo::eOk)
    return nullptr;
  slab->update();
  return slab;
}

} // namespace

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
  return slabSheetPreview(*this, &qorSlabEdgeStyleCast, &qorSlabEdgeStylePreview);
}

QorUiPsSlabStyle::QorUiPsSlabStyle(CWnd* parent, const KyDbObjectIdArray& ids)
    : QorUiPsSlabStyle(parent, ids, slabSheetIsRoof<QorDbRoofSlabStyle>(ids))
{
}

QorUiPsSlabStyle::QorUiPsSlabStyle(CWnd* parent, const KyDbObjectIdArray& ids, bool roof)
    : QorUiPsStyleBased(qorEdifexApp(), roof ? kCaption : kSlabCaption, parent, "SLABSTYLE", ids,
                        0, 3),
      mRoof(roof)
{
  addGeneralDictPage();
  auto* components = new QorUiPpSlabStyleComponents;
  components->setHelpId(roof ? kRoofComponentsHelp : kComponentsHelp);
  addObjectPage(components);
  addObjectPage(new QorUiPpMaterialAssignment);
  addObjectPage(new QorUiPpClassificationAssignment);
  addCustomPages();
  addDisplayPropsOverridePage(roof ? QorDbRoofSlab::desc() : QorDbSlab::desc());
}

QorUiPsSlabStyle::~QorUiPsSlabStyle() = default;

KyDbEntity* QorUiPsSlabStyle::createPreviewObject()
{
  return slabSheetPreview(*this, &qorSlabStyleCast, &qorSlabStylePreview);
}

bool qorEditSlabEdgeStyle(KyDbObjectId edgeStyleId, CWnd* parent)
{
  QorUiPsSlabEdgeStyle sheet(parent, {edgeStyleId});
  return sheet.DoModal() == IDOK;
}

bool qorEditSlabStyle(KyDbObjectId styleId, CWnd* parent)
{
  QorUiPsSlabStyle sheet(parent, {styleId});
  return sheet.DoModal() == IDOK;
}

std::unique_ptr<QorDbSlabBase> qorSlabStylePreview(KyDbObjectId styleId)
{
  QorSlabStyleBase* style = nullptr;
  if (QorSlabStyleBase::openStyle(style, styleId, KyDbOpenMode::eForRead) != Kymo::eOk)
    return nullptr;
  const bool roof = QorDbRoofSlabStyle::cast(style) != nullptr;
  style->close();
  return slabPreviewSquare(roof, styleId);
}

std::unique_ptr<QorDbSlabBase> qorSlabEdgeStylePreview(KyDbObjectId edgeStyleId)
{
  QorSlabEdgeStyleData defaults;
  bool roof = false;
  {
    KyDbObject* object = nullptr;
    if (kyDbOpenObject(object, edgeStyleId, KyDbOpenMode::eForRead) != Kymo::eOk)
      return nullptr;
    const QorSlabEdgeStyleBase* style = qorSlabEdgeStyleCast(object);
    if (style) {
      defaults = style->data();
      roof = QorDbRoofSlabEdgeStyle::cast(object) != nullptr;
    }
    object->close();
    if (!style)
      return nullptr;
  }
  std::unique_ptr<QorDbSlabBase> slab = slabPreviewSquare(roof, {});
  if (!slab)
    return nullptr;
  // The first edge shows what a new edge of the style looks like.
  slab->changeOutline([&](QorSlabOutline& outline) {
    QorSlabEdge edge = *outline.edgeAt(0, 0);
    edge.edgeStyleId = edgeStyleId;
    if (defaults.useDefaultOverhang)
      edge.overhang = defaults.overhang;
    if (defaults.useDefaultAngle)
      edge.angle = defaults.angle;
    if (defaults.useDefaultOrientation)
      edge.orientation = defaults.orientation;
    return outline.setEdge(0, 0, edge);
  });
  slab->update();
  return slab;
}
