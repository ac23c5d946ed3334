// QorUiDocGaCompRows.cpp - what the rows of the grid-definition editor
// change: a label typed for an assignment or for the grid shown, the type
// of an assignment's index specifier, and the assignments its add commands
// make.
#include "QorUiDocGaCompBase.h"

#include "QorGeCustomGrid.h"
#include "QorGeGridAssemblyDef.h"
#include "QorGeIndexSpecifier.h"
#include "QorGeNestedGridDef.h"
#include "QorGeNgAssignments.h"
#include "QorIndexSpecifierBoundaryEdge.h"
#include "QorUiGaCompServices.h"
#include "QorUiGaCompViews.h"

namespace {

// Carries edits made in the grid-definition editor over to the document's objects and reports the
// outcome to the caller. A typed label is checked against the matching name list before it is set,
// and a new specifier type is built from a template the document keeps, then cloned into the
// assignment. The add methods have the document create the assignment from the object in the
// chosen row, and only then ask the editor for a row to show it. Refusals come back as a status,
// false or -1.
constexpr int kGaRowsImageCell = 12;
constexpr int kGaRowsImageInternal = 16;

/// The name the assignment holds is set; eInvalidInput for any other object.
Kymo::ErrorStatus gaRowsNameAssignment(QorImpObj* node, const std::string& name)
{
  // A null node fails both casts and so ends as eInvalidInput too.
  if (auto* cell = dynamic_cast<QorGeNgCellAssignment*>(node))
    return cell->setName(name.c_str());
  if (auto* edge = dynamic_cast<QorGeNgEdgeAssignment*>(node))
    return edge->setName(name.c_str());
  return Kymo::eInvalidInput;
}

/// The assignment's specifier is replaced; false when it refused the clone.
template <class Assignment>
bool gaRowsGiveSpecifier(Assignment& assignment, const QorIndexSpecifier& templ)
{
  // The assignment receives a clone of its own, so later changes to the document's template do not
  // reach it.
  std::unique_ptr<QorIndexSpecifier> made(QorIndexSpecifier::cast(templ.clone()));
  return made && assignment.setIndexSpecifier(std::move(made)) == Kymo::eOk;
}

} // namespace

// Accepts an assignment or the grid currently shown; any other node, another grid included, is
// refused. The check works on a copy, so a refused name leaves text as typed, while an accepted
// one is written back in the form the check left it.
Kymo::ErrorStatus QorUiDocGaCompBase::commitNodeText(CView* editor, QorImpObj* node,
                                                     std::string& text)
{
  constexpr Kymo::ErrorStatus kRefused = Kymo::eInvalidInput;
  if (!node)
    return kRefused;
  std::string accepted = text;
  Kymo::ErrorStatus status = kRefused;
  const bool isAssignment = dynamic_cast<const QorGeNgCellAssignment*>(node) ||
                            dynamic_cast<const QorGeNgEdgeAssignment*>(node);
  // Read before the renaming, because the name list needs the old name afterwards to find the
  // entry to replace.
  const std::string oldName = displayName(node);
  if (isAssignment) {
    // The assignment's own name is no duplicate of itself.
    mAssignmentNames.setCurrentName(oldName);
    if (!mAssignmentNames.isValid(accepted, true))
      return kRefused;
    status = gaRowsNameAssignment(node, accepted);
    // The list changes only once the assignment has taken the name, so the two stay in step.
    if (status == Kymo::eOk)
      mAssignmentNames.replace(oldName, accepted);
  } else if (node == mCurrentGrid) {
    if (!mGridNames.isValid(accepted, true))
      return kRefused;
    status = renameGrid(editor, mCurrentGrid, accepted);
  } else {
    return kRefused;
  }
  if (text != accepted)
    text = accepted;
  return status;
}

// Each template takes values only from a specifier of its own type. Null or any other type changes
// none of them.
void QorUiDocGaCompBase::copyIntoSpecifierTemplate(const QorIndexSpecifier* specifier)
{
  if (dynamic_cast<const QorIndexSpecifierLocation*>(specifier))
    mLocationTemplate->copyFrom(specifier);
  else if (dynamic_cast<const QorIndexSpecifierExplicit*>(specifier))
    mExplicitTemplate->copyFrom(specifier);
  else if (dynamic_cast<const QorIndexSpecifierBoundaryEdge*>(specifier))
    mBoundaryEdgeTemplate->copyFrom(specifier);
}

// Works for a cell assignment, or for an edge assignment whose image is the internal one (16).
// False means that the assignment was not given a new specifier.
bool QorUiDocGaCompBase::applyIndexSpecifierChoice(CView*, QorUiFvGridDefinitionEditor* gridView,
                                                   QorImpObj* node, const std::string& value)
{
  auto* cell = dynamic_cast<QorGeNgCellAssignment*>(node);
  auto* edge = dynamic_cast<QorGeNgEdgeAssignment*>(node);
  // Boundary edges choose sides, which this choice does not offer.
  if (!gridView ||
      (!cell && !(edge && edgeAssignmentImage(mCurrentGrid, edge) == kGaRowsImageInternal)))
    return false;
  // Past the check above one of the two is set, so without a cell the edge can be used. The
  // specifier itself may be null.
  const QorIndexSpecifier* old = cell ? cell->indexSpecifier() : edge->indexSpecifier();
  // Runs before the value is examined, so the template of the current type is updated even when
  // the choice is then refused.
  copyIntoSpecifierTemplate(old);
  QorIndexSpecifier* templ = nullptr;
  switch (QorUiFvGridDefinitionEditor::specifierChoice(value, kGaRowsImageCell)) {
  case QorUiFvGridDefinitionEditor::kLocation:
    templ = mLocationTemplate.get();
    break;
  case QorUiFvGridDefinitionEditor::kExplicit:
    templ = mExplicitTemplate.get();
    break;
  default:
    return false;
  }
  if (old)
    templ->copyFrom(old);
  if (!(cell ? gaRowsGiveSpecifier(*cell, *templ) : gaRowsGiveSpecifier(*edge, *templ)))
    return false;
  // The specifier is read again from the assignment, since old was replaced and may no longer
  // exist.
  gridView->refreshSpecifierRow(node, cell ? cell->indexSpecifier() : edge->indexSpecifier());
  return true;
}

QorGeGridAssemblyDef* QorUiDocGaCompBase::customGrid() const
{
  return mTopGrid.get();
}

// Returns the index of the new row, or -1 without an editor or when no assignment was made. The
// int between editor and row is not used.
int QorUiDocGaCompBase::addCellAssignmentRow(QorUiFvGridDefinitionEditor* editor, int, int row)
{
  QorGeNgCellAssignment* made =
      editor ? addCellAssignment(editor->grid(), editor->rowObjectAt(row)) : nullptr;
  if (!made)
    return -1;
  QorUiGaCompAssignments& rows = editor->assignments();
  const int index = rows.addCellAssignmentRow(made, rows.measuringOf(editor->grid()), false);
  // A cell may bring a nested grid with it; its addition is announced after the row is in place,
  // together with the grid that owns the assignment.
  if (QorGeNestedGridDef* nested = made->nestedGrid())
    notifyGridStatusChange(editor, nested, made->ownerGridDef(), CGridStatusChange::kAdded);
  return index;
}

// The boundary flag decides both the kind of assignment made and the kind of row that shows it, so
// the two cannot disagree. Unlike the cell version, it sends no grid notification.
int QorUiDocGaCompBase::addEdgeAssignmentRow(QorUiFvGridDefinitionEditor* editor, int row,
                                             bool boundary)
{
  QorImpObj* source = editor ? editor->rowObjectAt(row) : nullptr;
  QorGeNgEdgeAssignment* made =
      editor ? addEdgeAssignment(editor->grid(), source, boundary) : nullptr;
  if (!made)
    return -1;
  QorUiGaCompAssignments& rows = editor->assignments();
  return rows.addEdgeAssignmentRow(
      made, boundary ? QorUiGaCompAssignments::kBoundaryRow : QorUiGaCompAssignments::kInternalRow,
      rows.measuringOf(editor->grid()), false);
}

int QorUiDocGaCompBase::addBoundaryEdgeAssignmentRow(QorUiFvGridDefinitionEditor* editor, int,
                                                     int row)
{
  return addEdgeAssignmentRow(editor, row, true);
}

int QorUiDocGaCompBase::addInternalEdgeAssignmentRow(QorUiFvGridDefinitionEditor* editor, int,
                                                     int row)
{
  return addEdgeAssignmentRow(editor, row, false);
}
