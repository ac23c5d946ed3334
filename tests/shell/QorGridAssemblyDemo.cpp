// QorGridAssemblyDemo.cpp - a demonstration module for grid assemblies until
// the building-element module brings curtain walls: GRIDASSEMBLYADD places a
// plain rectangular assembly of a given length and height with a named style
// (made with three framed columns of two rows when the drawing has none of
// that name, whose infill puts objects anchored to a cell at its lower
// corner), laid out as it is placed.
#include <memory>
#include <string>

#include "KyDbDictionary.h"
#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "QorClassInfoRecord.h"
#include "QorDbGridAssembly.h"
#include "QorDbGridAssemblyStyle.h"
#include "QorGaComponentSet.h"
#include "QorGeGridAssemblyDef.h"
#include "QorGeNestedGridComponents.h"
#include "QorGeNestedGridDef.h"
#include "QorGeNestedGridDivision.h"
#include "QorGeNgAssignments.h"
#include "QorIndexSpecifierBoundaryEdge.h"
#include "QorTestFamilyModule.h"
#include "QorTestPlacingInfill.h"

namespace {
KyModuleHandle gModule = nullptr;
} // namespace

/// A rectangular assembly: the sizes the base leaves at 0.
class QorImpGridAssemblyDemo : public QorImpGridAssembly {
public:
  KYRX_DECLARE_MEMBERS(QorImpGridAssemblyDemo)
  double length() const override { return mLength; }
  double height() const override { return mHeight; }
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override
  {
    if (auto es = QorImpGridAssembly::copyFrom(other); es != Kymo::eOk)
      return es;
    if (const auto* source = QorImpGridAssemblyDemo::cast(other)) {
      mLength = source->mLength;
      mHeight = source->mHeight;
    }
    return Kymo::eOk;
  }
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override
  {
    if (auto es = QorImpGridAssembly::qdfOutFields(filer); es != Kymo::eOk)
      return es;
    filer->writeDouble(mLength);
    return filer->writeDouble(mHeight);
  }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override
  {
    if (auto es = QorImpGridAssembly::qdfInFields(filer); es != Kymo::eOk)
      return es;
    filer->readDouble(&mLength);
    filer->readDouble(&mHeight);
    return filer->filerStatus();
  }
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override
  {
    if (auto es = QorImpGridAssembly::dxfOutFields(filer); es != Kymo::eOk)
      return es;
    filer->writeDouble(40, mLength);
    return filer->writeDouble(41, mHeight);
  }
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override
  {
    if (auto es = QorImpGridAssembly::dxfInFields(filer); es != Kymo::eOk)
      return es;
    if (auto es = qorGridDxfInDouble(filer, 40, mLength); es != Kymo::eOk)
      return es;
    return qorGridDxfInDouble(filer, 41, mHeight);
  }
  double mLength = 0.0;
  double mHeight = 0.0;
};

class QorDbGridAssemblyDemo : public QorDbGridAssembly {
public:
  KYRX_DECLARE_MEMBERS(QorDbGridAssemblyDemo)
  QorDbGridAssemblyDemo() : QorDbGridAssembly(true)
  {
    setImp(std::make_unique<QorImpGridAssemblyDemo>());
  }
  const KyRxClass* impBaseClass() const override { return QorImpGridAssemblyDemo::desc(); }
  QorImpGridAssemblyDemo* demoImp() { return static_cast<QorImpGridAssemblyDemo*>(imp()); }
};

KYRX_DEFINE_MEMBERS(QorImpGridAssemblyDemo, QorImpGridAssembly, 40,
                    []() -> KyRxObject* { return new QorImpGridAssemblyDemo; })
KYRX_DEFINE_MEMBERS_DXF(
    QorDbGridAssemblyDemo, QorDbGridAssembly, 23, 3, 893,
    []() -> KyRxObject* { return new QorDbGridAssemblyDemo; }, "QOR_GRID_ASSEMBLY_DEMO",
    "QorGridAssemblyDemo|Grid assembly demonstration")
KYRX_DEFINE_MEMBERS(QorTestPlacingInfill, QorGeNestedGridInfillDef, 40,
                    []() -> KyRxObject* { return new QorTestPlacingInfill; })
QOR_CLASS_INFO(QorImpGridAssemblyDemo, QorImpGridAssembly, gModule, -1, -1);
QOR_CLASS_INFO(QorTestPlacingInfill, QorGeNestedGridInfillDef, gModule, -1, -1);
QOR_CLASS_INFO(QorDbGridAssemblyDemo, QorDbGridAssembly, gModule, -1, -1);

namespace {

/// Three columns of two rows each, in a frame, with mullions and transoms between.
std::unique_ptr<QorDbGridAssemblyStyle> plainStyle()
{
  auto set = std::make_unique<QorGaComponentSet>();
  set->addInfill(std::make_unique<QorTestPlacingInfill>());
  for (const auto& [count, alongY] : {std::pair{3, false}, std::pair{2, true}}) {
    auto division = std::make_unique<QorGeNestedGridDivisionDivideBy>();
    division->setCellCount(static_cast<std::uint16_t>(count));
    division->setMeasuresAlongCurve(alongY);
    set->addDivision(std::move(division));
  }
  set->addBoundaryEdge(std::make_unique<QorGeNestedGridEdgeDef>());
  set->addInternalEdge(std::make_unique<QorGeNestedGridEdgeDef>());
  const auto member = [](std::uint16_t edge, bool allSides) {
    auto assignment = std::make_unique<QorGeNgEdgeAssignment>();
    assignment->setEdgeDefId(edge);
    if (allSides) {
      auto sides = std::make_unique<QorIndexSpecifierBoundaryEdge>();
      sides->setSides(15);
      assignment->setIndexSpecifier(std::move(sides));
    }
    return assignment;
  };
  auto rows = std::make_unique<QorGeNestedGridDef>();
  rows->setDivisionId(set->divisionAt(1)->id());
  auto cell = std::make_unique<QorGeNgCellAssignment>();
  cell->setId(2);
  cell->setInfillId(set->infillAt(0)->id());
  rows->setDefaultCellAssignment(std::move(cell));
  rows->setDefaultInternalEdgeAssignment(member(set->internalEdgeAt(0)->id(), false));
  auto definition = std::make_unique<QorGeNestedGridDef>();
  definition->setDivisionId(set->divisionAt(0)->id());
  auto column = std::make_unique<QorGeNgCellAssignment>();
  column->setId(1);
  column->setNestedGrid(std::move(rows));
  definition->setDefaultCellAssignment(std::move(column));
  definition->setDefaultBoundaryEdgeAssignment(member(set->boundaryEdgeAt(0)->id(), true));
  definition->setDefaultInternalEdgeAssignment(member(set->internalEdgeAt(0)->id(), false));
  auto style = std::make_unique<QorDbGridAssemblyStyle>();
  style->setGridDefinition(std::move(definition));
  style->setComponentSet(std::move(set));
  return style;
}

/// The style of that name in the named-objects dictionary, made when missing.
KyDbObjectId styleNamed(KyDbDatabase* db, const std::string& name)
{
  KyDbOpenGuard<KyDbDictionary> named(db->namedObjectsDictionaryId(), KyDbOpenMode::eForWrite);
  KyDbObjectId id;
  if (!named || named->getAt(name.c_str(), id) == Kymo::eOk)
    return id;
  named->setAt(name.c_str(), plainStyle(), id);
  return id;
}

void gridAssemblyAdd()
{
  double length = 0.0, height = 0.0;
  std::string name;
  if (kyedGetReal("\nLength: ", length) != kKyEdNormal ||
      kyedGetReal("\nHeight: ", height) != kKyEdNormal ||
      kyedGetString(0, "\nStyle name: ", name) != kKyEdNormal)
    return;
  if (!(length > 0.0) || !(height > 0.0) || name.empty()) {
    kyutPrintf("\nLength and height must be above 0 and the style needs a name.");
    return;
  }
  KyDbDatabase* db = qorTestWorking();
  const KyDbObjectId style = styleNamed(db, name);
  if (style.isNull() || !QorDbGridAssemblyStyle::desc() ||
      KyDbOpenGuard<QorDbGridAssemblyStyle>(style, KyDbOpenMode::eForRead).status() != Kymo::eOk) {
    kyutPrintf("\n\"%s\" names no grid assembly style.", name.c_str());
    return;
  }
  auto assembly = std::make_unique<QorDbGridAssemblyDemo>();
  assembly->demoImp()->mLength = length;
  assembly->demoImp()->mHeight = height;
  assembly->setStyleId(style);
  KyDbObjectId id;
  KyDbOpenGuard<KyDbBlockTableRecord> space(db->modelSpaceId(), KyDbOpenMode::eForWrite);
  if (!space || space->appendKyDbEntity(id, std::move(assembly)) != Kymo::eOk)
    return;
  if (KyDbOpenGuard<QorDbGridAssembly> placed(id, KyDbOpenMode::eForWrite);
      !placed || placed->updateLayout() != Kymo::eOk)
    kyutPrintf("\nThe grid assembly could not be laid out.");
  kyutPrintf("\nGrid assembly %s of style \"%s\".", id.handle().text().c_str(), name.c_str());
}

} // namespace

QOR_TEST_FAMILY_MODULE("QorGridAssemblyDemo", "QORGRIDASSEMBLYDEMO",
                       (std::vector<QorTestCommand>{{"GRIDASSEMBLYADD", gridAssemblyAdd}}),
                       (std::vector<QorTestRep>{}), nullptr)
