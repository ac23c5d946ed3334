// QorGaEditedDivision.cpp - the changes to the division edited in place.
#include "QorGaEditedDivision.h"

#include <memory>
#include <vector>

#include "QorDbAccessUtils.h"
#include "QorDbGridAssembly.h"
#include "QorDbGridAssemblyGridEditor.h"
#include "QorDocumentData.h"
#include "QorEdUtils.h"
#include "QorGaComponentSet.h"
#include "QorGaEditGrid.h"
#include "QorGeNestedGridDivision.h"
#include "QorUiDlgGaAutoGridEditSlackDistribution.h"
#include "QorVerbixServices.h"

namespace {

/// Runs `change` on the object's edited division when it is a `Division`,
/// the object open for write with its own grid; the layout goes out of date
/// when `change` says so.
template <class Division, class Change> void editedDivisionChange(KyDbObjectId id, Change change)
{
  std::uint16_t divisionId = 0;
  KyDbObjectId editorId;
  // The division to change is known only through the in-place editor running on the object, so
  // without one the assembly is not even opened.
  if (id.isNull() || !qorGetInplaceEditorForObject(id, editorId) ||
      getGridEditorDivisionId(id, divisionId) != Kymo::eOk)
    return;
  KyDbOpenGuard<QorDbGridAssembly> assembly(id, KyDbOpenMode::eForWrite);
  if (!assembly || !assembly->gridDefinition() || !assembly->componentSet())
    return;
  // The cast yields null for a division of another kind, so the change only ever sees the type it
  // was written for.
  auto* division = Division::cast(assembly->componentSet()->divisionById(divisionId));
  if (division && change(*division))
    assembly->setNeedsUpdate(true);
}

/// The command module's bracket of a modal worksheet over the drawing.
class EditedDivisionModalBracket {
public:
  explicit EditedDivisionModalBracket(const KyDbDatabase* drawing)
  {
    const QorVerbixServices* services = QorVerbixServices::existingInstance();
    // Without services or a drawing the pointer stays null and both ends of the bracket do
    // nothing, which keeps the start and end calls paired.
    mData = services && drawing ? services->documentDataOf(drawing) : nullptr;
    if (mData)
      mData->commandStarted();
  }
  ~EditedDivisionModalBracket()
  {
    if (mData)
      mData->commandEnded();
  }
  // A copy would send commandEnded a second time for one commandStarted.
  EditedDivisionModalBracket(const EditedDivisionModalBracket&) = delete;
  EditedDivisionModalBracket& operator=(const EditedDivisionModalBracket&) = delete;

private:
  QorDocumentDataQorVerbix* mData = nullptr;
};

} // namespace

void qorGaAddManualGridline(KyDbObjectId id, double offset)
{
  editedDivisionChange<QorGeNestedGridDivisionManual>(
      id, [offset](QorGeNestedGridDivisionManual& division) {
        auto edge = std::make_unique<QorGeNestedGridDivisionManualEdgeDef>();
        edge->applyObjectDefaults(division.database());
        edge->setReference(QorGeNestedGridDivisionManualEdgeDef::kStart);
        edge->setOffset(offset);
        // Ownership passes to the division here; its status decides whether the layout goes out of
        // date.
        return division.addEdgeDef(std::move(edge)) == Kymo::eOk;
      });
}

void qorGaRemoveManualGridline(KyDbObjectId id, int edgeIndex)
{
  if (edgeIndex < 0)
    return;
  editedDivisionChange<QorGeNestedGridDivisionManual>(
      id, [edgeIndex](QorGeNestedGridDivisionManual& division) {
        return division.removeEdgeDefAt(edgeIndex) == Kymo::eOk;
      });
}

void qorGaSetDivideByCellCount(KyDbObjectId id, std::uint16_t cellCount)
{
  if (cellCount == 0)
    return;
  editedDivisionChange<QorGeNestedGridDivisionDivideBy>(
      id, [cellCount](QorGeNestedGridDivisionDivideBy& division) {
        division.setCellCount(cellCount);
        // The count is not compared with the old one, so setting the same count still has the
        // layout made again.
        return true;
      });
}

void qorGaEditSlackDistribution()
{
  const KyDbObjectId id = qorGaEditedObject();
  editedDivisionChange<QorGeNestedGridDivisionRepeat>(
      id, [&id](QorGeNestedGridDivisionRepeat& division) {
        // Declared before the sheet, so it is destroyed after it and the command ends only once
        // the worksheet is gone. The assembly stays open for write all that time, since the sheet
        // works on its division.
        EditedDivisionModalBracket bracket(id.database());
        QorUiDlgGaAutoGridEditSlackDistribution sheet(nullptr, &division);
        if (sheet.DoModal() != IDOK)
          return false;
        sheet.applyTo(division);
        return true;
      });
}

void qorGaConvertToManualCommand()
{
  const KyDbObjectId id = qorGaEditedObject();
  std::uint16_t divisionId = 0;
  QorImpGridAssemblyGridEditor::Extents extents{};
  KyDbObjectId editorId;
  if (id.isNull() || !qorGetInplaceEditorForObject(id, editorId))
    return;
  // The editor's values are copied out and the editor is closed before the assembly is opened for
  // write below.
  if (KyDbOpenGuard<QorDbGridAssemblyGridEditor> editor(editorId, KyDbOpenMode::eForRead); editor) {
    divisionId = editor->divisionId();
    extents = editor->extents();
  } else {
    return;
  }
  {
    // This block closes the assembly before the object is selected again at the end, so the new
    // grips find the finished change.
    KyDbOpenGuard<QorDbGridAssembly> assembly(id, KyDbOpenMode::eForWrite);
    QorGaComponentSet* set =
        assembly && assembly->gridDefinition() ? assembly->componentSet() : nullptr;
    const QorGeNestedGridDivision* old = set ? set->divisionById(divisionId) : nullptr;
    // A manual division holds its gridlines already: converting it again
    // would hold each of them twice.
    if (!old || QorGeNestedGridDivisionManual::cast(old))
      return;
    // The extents hold the two minima, then the two maxima: with {0, 0, 10, 3} a division measured
    // along the curve has length 3, any other has length 10.
    const double length =
        old->measuresAlongCurve() ? extents[3] - extents[1] : extents[2] - extents[0];
    const double start = old->startOffset();
    // Offsets that meet or overlap leave nothing to divide: length 10 with a start offset of 4 and
    // an end offset of 6 stops here.
    if (start + old->endOffset() >= length)
      return;
    std::vector<double> positions;
    if (old->computeEdgePositions(start, length - old->endOffset(), positions, 0.0,
                                  assembly.get()) != Kymo::eOk)
      return;
    auto manual = std::make_unique<QorGeNestedGridDivisionManual>();
    // The copy brings over what the old division shares with the new one. The id is then set to
    // the old one, so that a grid naming the division by id still finds it.
    if (manual->copyFrom(old) != Kymo::eOk)
      return;
    manual->setId(old->id());
    // Positions count from the grid's edge but manual offsets from the start of the range:
    // position 3 with a start offset of 1 becomes 2. A position at the start itself gives 0 and is
    // left out.
    for (const double position : positions)
      if (const double offset = position - start; offset > 0.0) {
        auto edge = std::make_unique<QorGeNestedGridDivisionManualEdgeDef>();
        edge->setReference(QorGeNestedGridDivisionManualEdgeDef::kStart);
        edge->setOffset(offset);
        manual->addEdgeDef(std::move(edge));
      }
    // Replacing needs an index, so the division is searched for by address. The old pointer is not
    // used again after the replacement.
    int at = -1;
    for (int i = 0; i < set->divisionCount() && at < 0; ++i)
      if (set->divisionAt(i) == old)
        at = i;
    if (at < 0 || set->replaceDivisionAt(at, std::move(manual)) != Kymo::eOk)
      return;
    assembly->setNeedsUpdate(true);
  }
  // The grips are made again for the manual division.
  qorSetPickfirst(id);
}
