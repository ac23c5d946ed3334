// KyDbLayout.h - layouts: each drawing space as a named tab, tied to its block
// record, and kept in the drawing's layout dictionary ("KYMO_LAYOUT" of the
// named-objects dictionary).
#pragma once
#include <string>
#include <vector>

#include "KyDbObject.h"

class KyDbBlockTableRecord;
class KyDbDictionary;

/// A layout: its name, its place among the tabs and the block record of its
/// space. The host plots nothing, so the plot settings and view values of a
/// layout stay as a file gave them (new layouts get the usual defaults).
class KyDbLayout : public KyDbObject {
public:
  KYRX_DECLARE_MEMBERS(KyDbLayout)
  /// A layout of the usual plot settings for model space or for paper.
  explicit KyDbLayout(bool model = false);
  const std::string& getLayoutName() const { return mName; }
  /// An empty name is refused (eInvalidInput).
  Kymo::ErrorStatus setLayoutName(const std::string& name);
  int getTabOrder() const { return mTabOrder; }
  Kymo::ErrorStatus setTabOrder(int order);
  KyDbObjectId getBlockTableRecordId() const;
  Kymo::ErrorStatus setBlockTableRecordId(KyDbObjectId id);
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

private:
  std::string mName;
  std::int16_t mTabOrder = 0;
  std::uint64_t mBlock = 0;
  /// The groups of the plot settings and of the layout's own subclass as
  /// filed (or the usual ones of a new layout), the latter with its name, tab
  /// order and block in their places.
  std::vector<KyDbDxfItem> mPlotSettings, mLayoutGroups;
};

/// The drawing's layout dictionary; null when it has none.
KyDbObjectId kydbLayoutDictionaryId(const KyDbDatabase* db);
/// The layout of a block record of the drawing; null when none names it.
KyDbObjectId kydbLayoutOf(const KyDbBlockTableRecord& block);
/// Gives the model space and the paper space a layout each when no layout
/// names them ("Model" and the first free "Layout<n>"), the dictionary first
/// when the drawing has none. The named-objects dictionary is write-open.
void kydbEnsureLayouts(KyDbDatabase& db, KyDbDictionary& named);
