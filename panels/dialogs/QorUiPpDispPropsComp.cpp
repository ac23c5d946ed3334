// QorUiPpDispPropsComp.cpp - the entity- and hatch-component pages.
#include "QorUiPpDispPropsComp.h"

#include <algorithm>

#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyWinPaint.h"
#include "QorDbDispProps.h"
#include "QorDbDispPropsMaterial.h"
#include "QorDispComp.h"
#include "QorPanelsApp.h"
#include "QorUiCellCompound.h"

IMPLEMENT_DYNAMIC(QorUiPpDispPropsGrid, QorUiPpObject)
IMPLEMENT_DYNAMIC(QorUiPpDispPropsEnt, QorUiPpDispPropsGrid)
IMPLEMENT_DYNAMIC(QorUiPpDispPropsHatch, QorUiPpDispPropsGrid)

namespace {

enum DispPropsCompText : unsigned {
  kEntName = 23596,
  kEntVisible = 23600,
  kEntByMaterial = 23386,
  kEntLayer = 23597,
  kEntColor = 23595,
  kEntLinetype = 23598,
  kEntLineweight = 23599,
  kEntLinetypeScale = 23269,
  kEntPlotStyle = 23270,
  kHatchName = 23602,
  kHatchPattern = 23604,
  kHatchScale = 23605,
  kHatchAngle = 23601,
  kHatchOrientation = 23603,
  kHatchOffsetX = 23387,
  kHatchOffsetY = 23388,
};

} // namespace

// --- the grid of components ----------------------------------------------------

QorUiPpDispPropsGrid::QorUiPpDispPropsGrid(UINT templateId)
    : QorUiPpObject(qorPanelsApp(), templateId, 0)
{
  mGrid.setTable(&mCellTable);
  // The record's components are fixed: none is added, removed or renamed here.
  mGrid.setAllowInsert(false);
  mGrid.setAllowDelete(false);
}

QorUiPpDispPropsGrid::~QorUiPpDispPropsGrid() = default;

void QorUiPpDispPropsGrid::loadFromObject(KyDbObject* object)
{
  auto* props = QorDbDispProps::cast(object);
  if (!props)
    return;
  mDispProps = props;
  if (mLoadCalls++ == 0)
    collectComponents();
}

void QorUiPpDispPropsGrid::collectComponents()
{
  mNames.clear();
  mComponents.clear();
  if (!mDispProps)
    return;
  std::vector<std::string> names;
  std::vector<QorDispComp*> components;
  mDispProps->getListedDispComponents(names, components);
  for (std::size_t i = 0; i < components.size(); ++i)
    if (components[i] && components[i]->isKindOf(componentClass())) {
      mNames.push_back(names[i]);
      mComponents.push_back(components[i]);
    }
}

void QorUiPpDispPropsGrid::fillRows()
{
  mCellTable.removeAllRows();
  for (std::size_t i = 0; i < mComponents.size(); ++i) {
    readComponent(*mComponents[i]);
    mCellTable.insertRow(mCellTable.rowCount(), mNames[i]);
  }
}

void QorUiPpDispPropsGrid::DoDataExchange(CDataExchange* dx)
{
  QorUiPpObject::DoDataExchange(dx);
  DDX_Control(dx, kGrid, mGrid);
}

BOOL QorUiPpDispPropsGrid::OnInitDialog()
{
  const BOOL result = QorUiPpObject::OnInitDialog();
  mRowTemplate = createRowTemplate();
  mCellTable.addColumnReference(mRowTemplate.get());
  mCellTable.setColumnLocked(0, true);
  RECT client{};
  GetClientRect(&client);
  const int width = client.right - client.left;
  int index = 0;
  for (const Column& column : columns())
    mGrid.addColumn(index++, qorPanelsText(column.heading), column.cell,
                    static_cast<int>(column.share * width));
  onColumnsAdded();
  fillRows();
  if (window())
    addDynamicControl(&mGrid, 0, 100, 0, 100);
  return result;
}

BOOL QorUiPpDispPropsGrid::OnSetActive()
{
  collectComponents();
  if (mRowTemplate) {
    fillRows();
    mGrid.refresh();
    if (mGrid.m_hWnd)
      ::InvalidateRect(mGrid.m_hWnd, nullptr, TRUE);
  }
  return QorUiPp::OnSetActive();
}

BOOL QorUiPpDispPropsGrid::OnKillActive()
{
  // Rows and components correspond only while both come from the last collection.
  const int rows = std::min(mCellTable.rowCount(), static_cast<int>(mComponents.size()));
  for (int row = 0; row < rows; ++row) {
    mCellTable.loadRow(row);
    writeComponent(*mComponents[static_cast<std::size_t>(row)]);
  }
  return CPropertyPage::OnKillActive();
}

// --- entity components ------------------------------------------------------------

QorUiPpDispPropsEnt::QorUiPpDispPropsEnt() : QorUiPpDispPropsGrid(kTemplate) {}

const KyRxClass* QorUiPpDispPropsEnt::componentClass() const
{
  return QorDispCompEnt::desc();
}

std::unique_ptr<QorUiCellBase> QorUiPpDispPropsEnt::createRowTemplate() const
{
  return std::make_unique<QorUiCellPropsEnt>();
}

QorUiCellPropsEnt& QorUiPpDispPropsEnt::row() const
{
  return static_cast<QorUiCellPropsEnt&>(*rowTemplate());
}

std::vector<QorUiPpDispPropsGrid::Column> QorUiPpDispPropsEnt::columns() const
{
  const QorUiCellPropsEnt& cells = row();
  std::vector<Column> shown = {{kEntName, 0.15, nullptr}, {kEntVisible, 0.10, &cells.visibility}};
  // A material's own display properties can't take their values from a material.
  if (!QorDbDispPropsMaterial::cast(dispProps()))
    shown.push_back({kEntByMaterial, 0.10, &cells.byMaterial});
  shown.insert(shown.end(), {{kEntLayer, 0.15, &cells.layer},
                             {kEntColor, 0.15, &cells.color},
                             {kEntLinetype, 0.15, &cells.linetype},
                             {kEntLineweight, 0.11, &cells.lineWeight},
                             {kEntLinetypeScale, 0.11, &cells.linetypeScale},
                             {kEntPlotStyle, 0.11, &cells.plotStyle}});
  return shown;
}

void QorUiPpDispPropsEnt::onColumnsAdded()
{
  // Colour-dependent plot styles follow the colour: there is nothing to pick.
  const KyDbDatabase* database = hostApplicationServices()->workingDatabase();
  if (database && database->plotStyleMode())
    cellTable().setColumnDisabled(cellTable().columnIndexOf(&row().plotStyle), true);
}

void QorUiPpDispPropsEnt::readComponent(const QorDispComp& component)
{
  row().loadFromComponent(static_cast<const QorDispCompEnt&>(component));
}

void QorUiPpDispPropsEnt::writeComponent(QorDispComp& component) const
{
  row().storeToComponent(static_cast<QorDispCompEnt&>(component));
}

// --- hatch components ---------------------------------------------------------------

QorUiPpDispPropsHatch::QorUiPpDispPropsHatch() : QorUiPpDispPropsGrid(kTemplate) {}

const KyRxClass* QorUiPpDispPropsHatch::componentClass() const
{
  return QorDispCompHatch::desc();
}

std::unique_ptr<QorUiCellBase> QorUiPpDispPropsHatch::createRowTemplate() const
{
  return std::make_unique<QorUiCellPropsHatch>();
}

QorUiCellPropsHatch& QorUiPpDispPropsHatch::row() const
{
  return static_cast<QorUiCellPropsHatch&>(*rowTemplate());
}

std::vector<QorUiPpDispPropsGrid::Column> QorUiPpDispPropsHatch::columns() const
{
  const QorUiCellPropsHatch& cells = row();
  return {{kHatchName, 0.25, nullptr},
          {kHatchPattern, 0.25, &cells.pattern},
          {kHatchScale, 0.10, &cells.scaleOrSpacing},
          {kHatchAngle, 0.10, &cells.angle},
          {kHatchOrientation, 0.10, &cells.orientation},
          {kHatchOffsetX, 0.10, &cells.offsetX},
          {kHatchOffsetY, 0.10, &cells.offsetY}};
}

void QorUiPpDispPropsHatch::readComponent(const QorDispComp& component)
{
  row().loadFromComponent(static_cast<const QorDispCompHatch&>(component));
}

void QorUiPpDispPropsHatch::writeComponent(QorDispComp& component) const
{
  row().storeToComponent(static_cast<QorDispCompHatch&>(component));
}
