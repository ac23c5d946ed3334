// QorUiDlgLayerKeySelect.h - chooses one key of the drawing's layer key
// style from a table of the keys with their layers and descriptions; the key
// may also be typed, which selects its row.
#pragma once
#include <string>
#include <vector>

#include "KyAfxControls.h"
#include "QorUiDlgWorksheet.h"

class QorUiDlgLayerKeySelect : public QorUiDlgWorksheet {
public:
  static constexpr UINT kTemplate = 22870;
  static constexpr int kList = 23780;
  static constexpr int kKeyEdit = 23422;
  static constexpr int kKeyLabel = 23100;

  /// A key, its layer and the description of its definition.
  struct Row {
    std::string key, layer, description;
  };

  /// Without a database the working drawing's style is listed.
  QorUiDlgLayerKeySelect(bool keyEditVisible, KyDbDatabase* database = nullptr,
                         CWnd* parent = nullptr);

  void defaultSectionName(std::string& out) const override { out = "LayerKeySelect"; }
  const std::string& getKey() const { return mKey; }
  void setKey(const std::string& key);
  /// The rows of the style the drawing's set-up names, sorted by key.
  static std::vector<Row> styleRows(KyDbDatabase* database);

  BOOL OnInitDialog() override;

protected:
  void onItemChanged(NMHDR* header, LRESULT* result);
  void onKeyChanged();
  void onKeyFocused();
  DECLARE_MESSAGE_MAP()

private:
  void selectRow(int row);
  std::vector<Row> mRows;
  std::string mKey;
  CListCtrl mList;
  bool mKeyEditVisible;
  /// Set while a row's key is written into the edit, which then selects nothing.
  bool mCopyingKey = false;
};
