// QorUiCellCompound.cpp - the compound display-property cells: their
// sub-cells loaded from a display component and stored back, and the
// sub-cells a material governs dimmed.
#include "QorUiCellCompound.h"

#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyRxHost.h"
#include "QorDispComp.h"
#include "QorPanelsApp.h"
#include "QorUiArchive.h"

namespace {

// Joins the cells of one group of drawing properties into a compound cell that is archived, copied
// and cloned as one. A host loads the sub-cells from a display component, lets them be edited one
// by one through subCell, and stores them back. The order of the sub-cells serves both as their
// numbering and as their order in the archive, so changing it affects both. Loading also works out
// which sub-cells a material governs and disables those.
enum QorUiCellCompoundText : unsigned {
  kKindKymoProps = 23348,
  kKindPropsEnt = 23364,
  kKindPropsHatch = 23365,
};
constexpr int kScalePrecision = 4;
constexpr int kDecimalUnits = 2;

/// Named plot styles follow the material; colour-dependent ones are the drawing's.
bool usesNamedPlotStyles()
{
  // Without host services or a working database the answer is false, as for a colour-dependent
  // drawing.
  const KyDbHostApplicationServices* services = hostApplicationServices();
  const KyDbDatabase* db = services ? services->workingDatabase() : nullptr;
  return db && !db->plotStyleMode();
}

template <std::size_t N> QorUiCellBase* numbered(const std::array<QorUiCellBase*, N>& cells, int n)
{
  // The range is checked before the cast, so a negative number gives null instead of a huge index.
  return n >= 0 && n < static_cast<int>(N) ? cells[static_cast<std::size_t>(n)] : nullptr;
}

template <std::size_t N>
void archiveEach(QorUiArchive& ar, const std::array<QorUiCellBase*, N>& cells)
{
  // Nothing but the order tells the sub-cells apart here, so a reader must list them just as the
  // writer did. The pointers must not be null.
  for (QorUiCellBase* cell : cells)
    ar.archiveCell(*cell);
}

} // namespace

// ---- entity properties of the host

IMPLEMENT_DYNAMIC(QorUiCellKymoProps, QorUiCellBase)
QOR_UI_CELL_ARCHIVE(QorUiCellKymoProps, QorUiCellBase)

QorUiCellKymoProps::QorUiCellKymoProps(const QorUiCellKymoProps& source) : QorUiCellBase(source)
{
  // Runs in the constructor body because the archive writes into the sub-cells, which must exist
  // by then; true brings their titles along.
  copyFrom(&source, true);
}

std::string QorUiCellKymoProps::kindName() const
{
  return qorPanelsText(kKindKymoProps);
}

QorUiCellBase* QorUiCellKymoProps::subCell(int number)
{
  return numbered(std::array<QorUiCellBase*, 4>{&layer, &color, &linetype, &lineWeight}, number);
}

void QorUiCellKymoProps::archiveOwnFields(QorUiArchive& ar)
{
  // Must list the same cells in the same order as subCell, which has its own copy of this list.
  archiveEach(ar, std::array<QorUiCellBase*, 4>{&layer, &color, &linetype, &lineWeight});
}

std::unique_ptr<QorUiCellBase> QorUiCellKymoProps::clone() const
{
  return std::make_unique<QorUiCellKymoProps>(*this);
}

// ---- entity display component

IMPLEMENT_DYNAMIC(QorUiCellPropsEnt, QorUiCellBase)
QOR_UI_CELL_ARCHIVE(QorUiCellPropsEnt, QorUiCellBase)

QorUiCellPropsEnt::QorUiCellPropsEnt()
{
  // The colour cell is linked to the layer cell of this same object, so the link has to be made
  // anew for each object and can't be taken from a source.
  color.setLayerCell(&layer);
  linetypeScale.setCheckKind(kDistPositive);
  linetypeScale.setPrecision(kScalePrecision);
  linetypeScale.setUnits(kDecimalUnits);
}

// The set-up comes over with the copy's archive.
QorUiCellPropsEnt::QorUiCellPropsEnt(const QorUiCellPropsEnt& source) : QorUiCellBase(source)
{
  copyFrom(&source, true);
}

std::string QorUiCellPropsEnt::kindName() const
{
  return qorPanelsText(kKindPropsEnt);
}

std::array<QorUiCellBase*, 8> QorUiCellPropsEnt::subCells()
{
  // The one list behind both subCell and the archive: number 0 is the visibility, 2 the layer, 7
  // the plot style.
  return {&visibility, &byMaterial, &layer,         &color,
          &linetype,   &lineWeight, &linetypeScale, &plotStyle};
}

QorUiCellBase* QorUiCellPropsEnt::subCell(int number)
{
  return numbered(subCells(), number);
}

void QorUiCellPropsEnt::archiveOwnFields(QorUiArchive& ar)
{
  archiveEach(ar, subCells());
}

void QorUiCellPropsEnt::copyFrom(const QorUiCellBase* source, bool transferNames)
{
  // The copy constructor does not run the default constructor's set-up, so the link is made here.
  // A copy without names goes into a cell that already has its link.
  if (transferNames)
    color.setLayerCell(&layer);
  QorUiCellBase::copyFrom(source, transferNames);
}

bool QorUiCellPropsEnt::refreshStates()
{
  refreshMaterialStates();
  return true;
}

void QorUiCellPropsEnt::refreshMaterialStates()
{
  byMaterial.setDisabled(!byMaterial.isMaterialAvailable());
  // Both conditions are needed: a cell set to by-material on a component without an available
  // material leaves the others enabled. Visibility is never disabled here.
  const bool governed = byMaterial.isMaterialAvailable() && byMaterial.byMaterial();
  for (QorUiCellBase* cell :
       std::array<QorUiCellBase*, 5>{&layer, &color, &linetype, &lineWeight, &linetypeScale})
    cell->setDisabled(governed);
  // With colour-dependent plot styles the plot style cell keeps whatever disabled state it had.
  if (usesNamedPlotStyles())
    plotStyle.setDisabled(governed);
}

void QorUiCellPropsEnt::loadFromComponent(const QorDispCompEnt& component)
{
  layer.setObjectId(component.layerId());
  color.setColor(component.color());
  linetype.setObjectId(component.linetypeId());
  visibility.setVisible(component.isVisible());
  // The names cross over: useMaterialComponent is the user's choice, useMaterial tells whether the
  // choice is available at all.
  byMaterial.setByMaterial(component.useMaterialComponent());
  byMaterial.setMaterialAvailable(component.useMaterial());
  lineWeight.setValue(component.lineWeight());
  // A scale that is not positive is refused; the cell keeps its own.
  linetypeScale.setDistance(component.linetypeScale());
  plotStyle.setPlotStyle(component.plotStyleNameType(), component.plotStyleNameId());
  // Has to come after the two by-material values are set, since it reads them back from the cell.
  refreshMaterialStates();
}

void QorUiCellPropsEnt::storeToComponent(QorDispCompEnt& component) const
{
  // Each setter refuses what the component can't hold (colour none, a
  // lineweight the host doesn't know) and keeps its value.
  component.setLayerId(layer.objectId());
  component.setColor(color.color());
  component.setLinetypeId(linetype.objectId());
  component.setVisible(visibility.isVisible());
  component.setUseMaterialComponent(byMaterial.byMaterial());
  component.setLineWeight(lineWeight.value());
  component.setLinetypeScale(linetypeScale.distance());
  KyDbObjectId styleId;
  // The call returns the type and hands the id back through its argument, so it must run before
  // the id is used below.
  const int type = plotStyle.plotStyle(styleId);
  component.setPlotStyleName(type, styleId);
}

std::unique_ptr<QorUiCellBase> QorUiCellPropsEnt::clone() const
{
  return std::make_unique<QorUiCellPropsEnt>(*this);
}

// ---- hatch display component

IMPLEMENT_DYNAMIC(QorUiCellPropsHatch, QorUiCellBase)
QOR_UI_CELL_ARCHIVE(QorUiCellPropsHatch, QorUiCellBase)

QorUiCellPropsHatch::QorUiCellPropsHatch()
{
  scaleOrSpacing.setCheckKind(kDistPositive);
  offsetX.setCheckKind(kDistAny);
  offsetY.setCheckKind(kDistAny);
}

QorUiCellPropsHatch::QorUiCellPropsHatch(const QorUiCellPropsHatch& source) : QorUiCellBase(source)
{
  copyFrom(&source, true);
}

std::string QorUiCellPropsHatch::kindName() const
{
  return qorPanelsText(kKindPropsHatch);
}

QorUiCellBase* QorUiCellPropsHatch::subCell(int number)
{
  return numbered(std::array<QorUiCellBase*, 6>{&pattern, &orientation, &scaleOrSpacing, &angle,
                                                &offsetX, &offsetY},
                  number);
}

void QorUiCellPropsHatch::archiveOwnFields(QorUiArchive& ar)
{
  archiveEach(ar, std::array<QorUiCellBase*, 6>{&pattern, &orientation, &scaleOrSpacing, &angle,
                                                &offsetX, &offsetY});
}

void QorUiCellPropsHatch::loadFromComponent(const QorDispCompHatch& component)
{
  pattern.loadFromComponent(component);
  // One cell shows either number: a user-defined pattern with spacing 0.5 and scale 2 shows 0.5,
  // any other type shows 2.
  scaleOrSpacing.setDistance(component.patternType() == QorDispCompHatch::kUserDefined
                                 ? component.spacing()
                                 : component.scale());
  angle.setAngle(component.angle());
  // Any non-zero orientation reads as true and is stored back as 1.
  orientation.setValue(component.orientation() != 0);
  // Worked out only while loading, as this kind has no refreshStates of its own. The two offsets
  // are left out and stay as they are.
  const bool governed = component.useMaterialComponent() && component.useMaterial();
  for (QorUiCellBase* cell :
       std::array<QorUiCellBase*, 4>{&pattern, &angle, &scaleOrSpacing, &orientation})
    cell->setDisabled(governed);
  offsetX.setDistance(component.offsetX());
  offsetY.setDistance(component.offsetY());
}

void QorUiCellPropsHatch::storeToComponent(QorDispCompHatch& component) const
{
  // The pattern goes first because the test below asks the component, not the cell, for the
  // pattern type that decides between scale and spacing.
  pattern.storeToComponent(component);
  // The component refuses a value that is not positive and keeps its own.
  if (component.patternType() != QorDispCompHatch::kUserDefined)
    component.setScale(scaleOrSpacing.distance());
  else
    component.setSpacing(scaleOrSpacing.distance());
  component.setAngle(angle.angle());
  component.setOrientation(orientation.value() ? 1 : 0);
  component.setOffsetX(offsetX.distance());
  component.setOffsetY(offsetY.distance());
}

std::unique_ptr<QorUiCellBase> QorUiCellPropsHatch::clone() const
{
  // Builds exactly this class, so a kind derived from it needs its own clone to keep its added
  // fields.
  return std::make_unique<QorUiCellPropsHatch>(*this);
}
