// QorSlabEdgesListCtrl.h - the edges of one slab or roof slab in a list, a row
// an edge: overhang, edge style, orientation and angle in degrees. An edit
// goes to every selected row at once and straight into the slab, which its
// owner holds open for write; an edge already holding the value is not
// written. The selected edges can go back to their edge style's defaults.
#pragma once
#include <string>
#include <vector>

#include "QorSlabOutline.h"
#include "QorStrObjIdList.h"
#include "QorUiGroupedListCtrl.h"

class QorDbSlabBase;
class QorSlabStyleBase;

class QorSlabEdgesListCtrl : public QorUiGroupedListCtrl {
public:
  /// The value columns' keys.
  enum Column : int { kOverhang = 0, kEdgeStyle = 1, kOrientation = 2, kAngle = 3 };
  /// Who shows the list; each keeps its own column layout.
  enum Owner : int { kEditEdgesDialog = 0, kPropertyPage = 1, kWorksheet = 2 };
  /// The context menu's command that puts the selected edges back to their
  /// style's defaults.
  static constexpr UINT kResetToStyleCommand = 2448;
  /// Sent to the parent (as a grouped-list notification) once the edges an
  /// edit changed are in the slab: the slab may be made again.
  static constexpr UINT kEdgesWrittenCode = 0x2030;
  /// Posted to itself after the first row of an edit changed.
  static constexpr UINT kFlushMessage = WM_APP + 0x236;

  QorSlabEdgesListCtrl();
  ~QorSlabEdgesListCtrl() override;

  void setOwnerKind(int owner) { mOwner = owner; }
  int ownerKind() const { return mOwner; }
  /// The registry section of the column layout of the owner.
  std::string layoutSection() const;

  /// Rows of the slab's edges whose ids are listed, in the slab's order.
  void loadEdges(QorDbSlabBase* slab, const std::vector<int>& ids);
  /// Rows of all the slab's edges.
  void loadAllEdges(QorDbSlabBase* slab);
  void setupColumns();

  /// The ids of the edges in row order.
  const std::vector<int>& edgeIds() const { return mEdgeIds; }
  /// The ids of the selected rows' edges, in row order.
  void getSelectedEdgeIds(std::vector<int>& ids) const;
  /// The edge record a row shows; null outside the rows.
  const QorSlabEdge* edgeOfRow(int row) const;

  /// The listed edges take the edge styles the slab style assigns (a roof-slab
  /// style gives the first edge its own); false when it assigns none.
  bool applyStyleEdgeDefaults(QorDbSlabBase* slab, const QorSlabStyleBase& style);
  /// Whether the selected edges share one edge style, can read its
  /// defaults, and some of them differs from those.
  bool canResetSelectedToStyle() const;
  /// The selected edges that differ take their style's defaults.
  void resetSelectedToStyle();

  /// The edges changed since the last call go into the slab in one change;
  /// false when there were none or the slab refused them (the rows then show
  /// its own again). An edit does this itself once it is done; an owner
  /// closing calls it first.
  bool flushEdges();

  /// The text of a cell, by row and column key.
  std::string cellText(int row, int key) const;

  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
  int checkDistanceValue(CListGroup* column, int row, CLgcData* value,
                         const ColumnRecord& record) override;
  int checkChoiceValue(CListGroup* column, int row, CLgcData* value,
                       const ColumnRecord& record) override;
  int checkTextValue(CListGroup* column, int row, CLgcData* value,
                     const ColumnRecord& record) override;

private:
  void fill(QorDbSlabBase* slab, const std::vector<int>* ids);
  void fillStyleNames();
  void addRow(const QorSlabEdge& edge, int index);
  void showRow(int row);
  void setCell(int row, int key, const std::string& text);
  std::string styleName(KyDbObjectId id) const;
  /// The row takes the record, to go into the slab with the edit's others;
  /// false for a record no edge takes.
  bool writeRow(int row, const QorSlabEdge& record);
  /// The choices of a column and the one a row holds.
  int choicesOf(int key, int row, std::vector<std::string>& entries) const;
  void showContextMenu(int row, POINT at);
  /// Every selected row takes the other orientation than the clicked row's.
  void toggleOrientation(int row);

  QorDbSlabBase* mSlab = nullptr;
  QorStrObjIdList mStyleNames;
  int mOwner = kEditEdgesDialog;
  std::vector<int> mEdgeIds;
  /// The records the rows show, in row order.
  std::vector<QorSlabEdge> mEdges;
  /// The rows changed and not yet in the slab.
  std::vector<int> mPending;
};
