// QorUiGaCompAssignments.h - the rows of the grid-definition editor: one
// grid definition shown under four categories (the grid, its cell, its
// boundary-edge and its internal-edge assignments), each row with its name,
// its element, the kind of its index specifier and that specifier as text.
// It gives the choices of the element and type cells, reads typed index
// text back into the specifier, edits places and sides in a check list and
// renames grids and assignments from their row labels.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "KyErrorStatus.h"
#include "QorCategoryDataController.h"
#include "QorNamePair.h"
#include "QorRmCString.h"

class CView;
class QorGeGridAssemblyDef;
class QorGeNgCellAssignment;
class QorGeNgEdgeAssignment;
class QorImpObj;
class QorIndexSpecifier;
class QorUiDocGaCompBase;

class QorUiGaCompAssignments : public CCategoryDataController {
public:
  using Pair = QorNamePair<QorImpObj>;
  /// What a row assigns, by the picture of its kind.
  enum RowKind : int {
    kGridRow = 1,
    kCellRow = 12,
    kBoundaryRow = 15,
    kInternalRow = 16,
    kNoRow = 23
  };
  /// The extra cells of a row; the element is the value cell (-1).
  enum Cell : int { kTypeCell = 0, kIndexCell = 1, kObjectCell = 2 };
  /// What `parseSpecifierText` made of a text.
  enum Parse : int {
    kParsed = 0,
    kParsedRepeats = 2,
    kBadNumber = 3,
    kBadPlace = 4,
    kBadSide = 5,
    kNoSpecifier = 6,
  };
  /// The label styles of rows that may be renamed, and of default rows.
  static constexpr std::uint32_t kRenamable = CATF_LIST | CATF_RENAME;
  static constexpr std::uint32_t kFixedName = CATF_LIST | CATF_GRAYNAME;

  QorUiGaCompAssignments();
  ~QorUiGaCompAssignments() override;

  /// Starts over with the grid's rows; false without a document.
  bool setGrid(QorUiDocGaCompBase* doc, QorGeGridAssemblyDef* grid);
  QorUiDocGaCompBase* document() const { return mDoc; }
  // Rows added; each answers the row's index, -1 when refused.
  int addGridRow(QorGeGridAssemblyDef* grid, int measuring);
  int addCellAssignmentRow(QorGeNgCellAssignment* assignment, int measuring, bool isDefault);
  /// `kind` 15 or 16; any other kind adds nothing.
  int addEdgeAssignmentRow(QorGeNgEdgeAssignment* assignment, int kind, int measuring,
                           bool isDefault);
  /// The defaults and the other assignments of each kind, in model order.
  bool addAssignmentRows(QorGeGridAssemblyDef* grid, int measuring);
  /// After the grid's type changed: the grid row stands for `grid`, every
  /// other row is built anew. False without a grid.
  bool rebuildForGrid(QorGeGridAssemblyDef* grid, CCatDisplayItem& gridRow);
  /// A cell row shows its assignment as it is now.
  void refreshCellRow(CCatDisplayItem& row, int image, bool isDefault);
  /// The row's label applied as the name of its grid or assignment; 3 when
  /// refused (the validator says why).
  Kymo::ErrorStatus renameFromLabel(CView* view, CCatDisplayItem& row);

  /// The caption of a category for the grid and the number it counts; 0
  /// and an empty text for another key.
  int categoryCaption(const std::string& key, const QorGeGridAssemblyDef* grid,
                      std::string& out) const;
  /// The kinds of specifier the row may take; the index of the cell's
  /// present text there, or -1.
  int typeChoices(const CCatDisplayItem& row, const CCatDataSubItem& cell,
                  std::vector<std::string>& out) const;
  /// The elements the row may assign, sorted by name, then the entries that
  /// stand for no object; the object assigned now, or null.
  QorImpObj* elementChoices(QorGeGridAssemblyDef* grid, const CCatDisplayItem& row,
                            std::vector<Pair>& out);
  /// The places or sides of the row's specifier ticked in a check list;
  /// `out` the new text. False when cancelled or for no such specifier.
  bool editSpecifierByButton(CWnd* parent, const QorGeGridAssemblyDef* grid, CCatDisplayItem& row,
                             std::string& out);
  /// The index cell's typed text applied to the row's specifier; false
  /// when refused (the cell shows the specifier as it was).
  bool commitSpecifierText(const QorGeGridAssemblyDef* grid, CCatDisplayItem& row);
  /// Parses into the specifier; it is written only for kParsed and kParsedRepeats.
  int parseSpecifierText(QorIndexSpecifier* specifier, int measuring,
                         const std::string& text) const;

  /// The object a row stands for; null for a category row.
  static QorImpObj* rowObject(const CCategoryData& row);
  /// The row shows the label (its name, as the validators know it).
  void relabelRow(CCatDisplayItem& row, const std::string& label);
  /// The row of the object; -1 when none shows it.
  int rowOf(const QorImpObj* object) const;
  /// The type text (string 3649, 3650 or 3648) and the category keys.
  const std::string& explicitTypeText() const { return mExplicitType; }
  const std::string& locationTypeText() const { return mLocationType; }
  const std::string& gridCategory() const { return mGridCategory; }
  const std::string& cellCategory() const { return mCellCategory; }
  const std::string& boundaryEdgeCategory() const { return mBoundaryCategory; }
  const std::string& internalEdgeCategory() const { return mInternalCategory; }
  const std::string& nestedGridText() const { return mNestedGridText; }
  /// The type and index cells' texts for a specifier, with their styles.
  std::string specifierTypeText(const QorIndexSpecifier* specifier, int image,
                                std::uint32_t& style) const;
  std::string specifierText(const QorIndexSpecifier* specifier, int image, int measuring,
                            std::uint32_t& style) const;
  /// The row's index cell shows the specifier.
  void showSpecifier(CCatDisplayItem& row, const QorIndexSpecifier* specifier, int image,
                     int measuring);
  /// The measuring choice of the grid in the document's components.
  int measuringOf(const QorGeGridAssemblyDef* grid) const;
  /// The grid's division text and picture.
  int gridDivisionText(const QorGeGridAssemblyDef* grid, std::string& out) const;

private:
  void reset();
  int addAssignmentRow(const std::string& category, const std::string& label,
                       const std::string& value, int image, int measuring, const QorImpObj* object,
                       const QorIndexSpecifier* specifier, bool isDefault);
  /// The generator's name, which then steps on.
  static std::string takeName(QorRmNameSequence& names);
  std::string locationText(std::uint16_t flags, int measuring) const;
  std::string sidesText(std::uint16_t sides) const;
  /// The three place words of the measuring choice: start, middle, end.
  std::vector<std::string> placeWords(int measuring) const;
  /// The edge the assignment names: the boundary edges first.
  const QorImpObj* edgeOfAssignment(const QorGeNgEdgeAssignment* assignment) const;
  /// The assignment's kind of row: 12, 15, 16 or 23.
  int rowKindOf(const QorImpObj* object) const;

  QorUiDocGaCompBase* mDoc = nullptr;
  std::string mBoundaryNameBase, mBoundaryCategory, mCellNameBase, mCellCategory, mDefaultCellName,
      mDefaultBoundaryName, mDefaultInternalName, mGridCategory, mGridTypeText;
  QorRmNameSequence mCellNames, mBoundaryNames, mInternalNames;
  std::string mInternalNameBase, mInternalCategory, mNestedGridText, mNoSpecifier, mExplicitType,
      mLocationType, mTypeColumnKey, mIndexColumnKey;
  /// Bit 1, bit 3, bit 0 and bit 2 of a boundary-edge specifier.
  std::vector<std::string> mSideWords;
  /// The grid the rows show, for the nested-grid and default tests.
  const QorGeGridAssemblyDef* mGrid = nullptr;
};
