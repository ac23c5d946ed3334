// QorUiDlgDimStyleDict.h - the editor of a drawing's dimension styles, whose
// viewer shows a sample dimension group of the selected style and whose Edit
// opens the style's property sheet; and the sample group itself.
#pragma once
#include <memory>

#include "QorDbDimensionStyle.h"
#include "QorUiDlgDictEditor.h"

class QorDbDimensionGroup;

class QorUiDlgDimStyleDict : public QorUiDlgDictEditor {
public:
  /// The accessor stays the caller's.
  QorUiDlgDimStyleDict(CWnd* parent, QorDictDimensionStyle* dictionary);

  void defaultSectionName(std::string& out) const override { out = "DimStyleDictEditor"; }
  /// The style on its sheet; null unless a dimension style was edited and kept.
  KyDbObjectId editRecord(QorDbDictRecord* record, QorStrListUnsorted& otherNames) override;
  std::unique_ptr<QorDict> createDictionaryAccessor(KyDbDatabase* database) override;
  /// The sample of the selected style; nothing without a selection.
  void drawInViewer(QorStreamKymo* stream) override;
  /// A sample of the record drawn into the stream, with the current
  /// document locked while it draws; nothing (status 3 traced) for a record
  /// that is not a dimension style.
  void drawRecordPreview(QorStreamKymo* stream, KyDbObject* record);
};

/// Makes the group, in no drawing, a sample of the style: the style's
/// chains, each measuring the same few points, as its editor and sheet
/// show it. A style held open for write elsewhere is not kept as the group's.
Kymo::ErrorStatus qorDimStyleSample(QorDbDimensionGroup& group, const QorDbDimensionStyle& style);
