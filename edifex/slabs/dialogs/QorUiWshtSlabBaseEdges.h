// QorUiWshtSlabBaseEdges.h - every edge of one slab or roof slab in the edge
// list beside the slab in a viewer that highlights the edges selected in the
// list. The list writes each edit into the slab, which the worksheet holds
// open for write in its transaction: OK keeps the edits, Cancel takes them
// back. For other modules: nothing in this one opens it.
#pragma once
#include <string>
#include <vector>

#include "QorSlabEdgesPane.h"
#include "QorUiDlgWorksheet.h"

class QorDbSlabBase;
class QorSlabStyleBase;

class QorUiWshtSlabBaseEdges : public QorUiDlgWorksheetObject {
public:
  static constexpr UINT kTemplate = 7107;

  QorUiWshtSlabBaseEdges(CWnd* parent, KyDbObject* object);
  QorUiWshtSlabBaseEdges(CWnd* parent, const std::vector<KyDbObjectId>& ids);

  BOOL OnInitDialog() override;
  /// The list's layout and the viewer's settings kept, then closed with OK.
  void OnOK() override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  /// Also where the viewer's settings are kept, by the slab's kind.
  void sectionName(std::string& out) const override { out = worksheetName(); }
  void defaultSectionName(std::string& out) const override { out = worksheetName(); }
  std::string worksheetName() const;

  /// The first slab or roof slab loaded; the others are left alone.
  void loadFromObject(KyDbObject* object) override;
  /// Nothing: the list has written every edit into the slab already.
  void applyToObject(KyDbObject*) override {}

  /// The slab's edges take the edge styles the slab style assigns (a
  /// roof-slab style gives the first edge its own); true when an edge
  /// changed, or, with the list open, as the list answers.
  bool applyStyleEdgeDefaults(const QorSlabStyleBase& style);

  QorDbSlabBase* slab() const { return mSlab; }
  QorSlabEdgesPane& pane() { return mPane; }

private:
  QorDbSlabBase* mSlab = nullptr;
  QorSlabEdgesPane mPane{QorSlabEdgesListCtrl::kWorksheet};
};
