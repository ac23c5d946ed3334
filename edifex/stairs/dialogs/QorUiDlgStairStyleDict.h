// QorUiDlgStairStyleDict.h - the editor of a drawing's stair styles, whose
// viewer shows a straight stair of the selected style and whose Edit opens
// the style's property sheet; and the picker of one winder style.
#pragma once
#include <memory>

#include "QorDbStair.h"
#include "QorEdifexStyles.h"
#include "QorStrObjIdList.h"
#include "QorUiDlgDictEditor.h"
#include "QorUiDlgWorksheet.h"

class QorUiDlgStairStyleDict : public QorUiDlgDictEditor {
public:
  QorUiDlgStairStyleDict(CWnd* parent, QorDictStairStyle* dictionary);

  void defaultSectionName(std::string& out) const override { out = "StairStyleDictEditor"; }
  /// The style on its sheet; null unless a stair style was edited and kept.
  KyDbObjectId editRecord(QorDbDictRecord* record, QorStrListUnsorted& otherNames) override;
  std::unique_ptr<QorDict> createDictionaryAccessor(KyDbDatabase* database) override;
  /// A straight stair of the selected style.
  void drawInViewer(QorStreamKymo* stream) override;

  /// The record when it is a stair style, else null.
  static QorDbStairStyle* asStairStyle(QorDbDictRecord* record);
};

/// A straight stair of the style, a metre long along y and climbing 0.6 m
/// in the working drawing's units, as the style's previews show it; null
/// when the style is not a stair style of a drawing.
std::unique_ptr<QorDbStair> qorStairStylePreview(KyDbObjectId styleId);

/// Every stair of the style, in any block of its drawing, recalculated with
/// its own rules under the style's limits as they are now and laid out
/// again; a stair the new limits can't take keeps its flights.
void qorRecalculateStairsOfStyle(KyDbObjectId styleId);

/// The drawing's winder styles in a list; OK hands back the one chosen.
class QorUiDlgStairWinderStyleSelect : public QorUiDlgWorksheet {
public:
  static constexpr UINT kTemplate = 2000;
  static constexpr int kList = 2385;

  /// `current` is selected when it is one of the drawing's winder styles.
  QorUiDlgStairWinderStyleSelect(CWnd* parent, KyDbObjectId current);

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  /// Null when nothing was chosen.
  KyDbObjectId selectedStyleId() const;
  const QorStrObjIdList& styles() const { return mStyles; }

private:
  CListBox mList;
  QorStrObjIdList mStyles;
  int mChosen = -1;
};
